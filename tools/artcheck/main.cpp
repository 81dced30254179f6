// artcheck: loads every SVG of the art folder with SDL_image, the way the game
// does, and fails when one does not render, grows too big, or uses a feature
// that the embedded rasteriser silently drops (the file would then look wrong
// in game with no error anywhere). Bubble colours are checked against the
// palette table of the folder's README, since the renderer and the tests pick
// colours by sampling the bubble centre. With --sheet it also lays the files
// out on a contact sheet PNG, so the art can be looked at as a whole.
//
// Usage: artcheck ART_DIR [--sheet OUT.png] [--filter TEXT] [--under FILE]
//                         [--cell PIXELS] [--zoom FACTOR] [--scene OUT.png]
// --scene lays a made-up game screen out of the files.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The limit itself is already too big: a file passes with at most 20479 bytes.
constexpr std::uintmax_t kMaxFileBytes = 20 * 1024;
constexpr int kLabelHeight = 16;

// Elements and attributes the rasteriser does not draw, or that would pull in
// something from outside the file.
constexpr std::array<const char*, 12> kForbidden = {
    "<text", "<filter", "<mask", "<clipPath", "<pattern", "<style",
    "<image", "<use", "<script", "<foreignObject", "href", "url(http"};

// Settings from the command line. An empty sheet or scene path means that picture isn't made, an
// empty filter lets every file through, and under names a file inside the art folder.
struct Options {
  fs::path dir;
  fs::path sheet;
  fs::path scene;
  std::string filter;
  std::string under;
  int cell = 160;
  float zoom = 1.0f;
};

struct PaletteEntry {
  std::string colour;
  std::string file;
  std::array<int, 3> body{};
};

// A file that can't be opened gives an empty string and no error. For the README this ends as an
// empty palette, which main reports.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Backticks are stripped along with blanks because table cells may hold code marks: " `#1a2b3c` "
// becomes "#1a2b3c".
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t`");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t`");
  return s.substr(first, last - first + 1);
}

// Accepts exactly '#' and six digits, two for each channel: "#1a2b3c" gives 26, 43, 60. On false,
// rgb may already be partly overwritten, so callers must drop it.
bool ParseHex(const std::string& text, std::array<int, 3>& rgb) {
  if (text.size() != 7 || text[0] != '#') return false;
  for (int i = 0; i < 3; ++i) {
    char* end = nullptr;
    const std::string part = text.substr(1 + 2 * i, 2);
    rgb[i] = static_cast<int>(std::strtol(part.c_str(), &end, 16));
    // strtol stops at the first character that is no hex digit, so a pair like "1g" ends early and
    // is refused here.
    if (end != part.c_str() + 2) return false;
  }
  return true;
}

// The palette lives between <!-- palette --> and <!-- /palette --> as rows
// "| colour | id | file | body hex | symbol | symbol hex |".
std::vector<PaletteEntry> ReadPalette(const fs::path& readme) {
  std::vector<PaletteEntry> palette;
  std::istringstream lines(ReadFile(readme));
  std::string line;
  bool inside = false;
  while (std::getline(lines, line)) {
    if (line.find("<!-- palette -->") != std::string::npos) inside = true;
    if (line.find("<!-- /palette -->") != std::string::npos) inside = false;
    // Only table rows between the markers count; the marker lines themselves don't start with a
    // bar and drop out here as well.
    if (!inside || line.empty() || line[0] != '|') continue;
    std::vector<std::string> cells;
    // The leading bar is cut off first; otherwise the split would give an empty cell 0 and shift
    // the columns.
    std::istringstream row(line.substr(1));
    std::string cell;
    while (std::getline(row, cell, '|')) cells.push_back(Trim(cell));
    PaletteEntry entry;
    // This also drops the heading row and the dashed row below it, whose fourth cell is no hex
    // colour.
    if (cells.size() < 4 || !ParseHex(cells[3], entry.body)) continue;
    entry.colour = cells[0];
    entry.file = cells[2];
    palette.push_back(entry);
  }
  return palette;
}

// Takes over the surface passed in and frees it, even when the conversion fails and null comes
// back. The result is the caller's to free. RGBA32 puts the bytes in the order R, G, B, A on every
// machine, which PixelAt's callers count on.
SDL_Surface* ToRgba(SDL_Surface* surface) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  return rgba;
}

// Steps by pitch, the length of a row in bytes, which may be more than 4 * w. The surface must
// have come through ToRgba, and x and y must lie inside it.
const Uint8* PixelAt(const SDL_Surface* s, int x, int y) {
  return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
}

// Counts pixels with an alpha of at least 8 out of 255, so a faint haze alone doesn't make a file
// count as drawn.
int CountVisible(const SDL_Surface* s) {
  int visible = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (PixelAt(s, x, y)[3] >= 8) ++visible;
  return visible;
}

// Mean colour of the disc whose diameter is 20% of the image width.
std::array<double, 4> CentreDiscMean(const SDL_Surface* s) {
  const double cx = s->w / 2.0, cy = s->h / 2.0, r = s->w * 0.1;
  std::array<double, 4> sum{};
  int n = 0;
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      // Measures from the middle of each pixel, hence the half, so the disc sits evenly around the
      // centre for odd and even sizes.
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy > r * r) continue;
      const Uint8* p = PixelAt(s, x, y);
      for (int c = 0; c < 4; ++c) sum[c] += p[c];
      ++n;
    }
  }
  // An image so small that no pixel centre falls in the disc gives zeros instead of a division by
  // zero.
  for (double& v : sum) v /= std::max(n, 1);
  return sum;
}

// Straight-line distance over red, green and blue. The alpha mean in a[3] is left out, and
// CheckPalette tests it separately.
double Distance(const std::array<double, 4>& a, const std::array<int, 3>& b) {
  double d = 0;
  for (int c = 0; c < 3; ++c) d += (a[c] - b[c]) * (a[c] - b[c]);
  return std::sqrt(d);
}

// Compares the centre of every palette file with its own body colour and with all the others. It
// goes on after a failure, so one run reports every bad entry.
bool CheckPalette(const std::vector<PaletteEntry>& palette, const fs::path& dir) {
  bool ok = true;
  for (const PaletteEntry& entry : palette) {
    SDL_Surface* raw = IMG_Load((dir / entry.file).string().c_str());
    if (!raw) {
      std::printf("FAIL %s: palette file does not load\n", entry.file.c_str());
      ok = false;
      continue;
    }
    SDL_Surface* s = ToRgba(raw);
    const auto mean = CentreDiscMean(s);
    SDL_FreeSurface(s);
    const double own = Distance(mean, entry.body);
    std::string nearest = entry.colour;
    // Starts from the entry's own distance and replaces it only when another is strictly nearer,
    // so two entries with the same body colour don't fail each other.
    double best = own;
    for (const PaletteEntry& other : palette) {
      const double d = Distance(mean, other.body);
      if (d < best) {
        best = d;
        nearest = other.colour;
      }
    }
    std::printf("palette %-7s centre (%.0f, %.0f, %.0f) is %.1f from its body colour\n", entry.colour.c_str(),
                mean[0], mean[1], mean[2], own);
    // The centre must be within 30 of its body colour, practically opaque, and nearer to it than
    // to any other palette colour. The last test catches two colours that lie so close that
    // sampling would confuse them.
    if (own > 30.0 || mean[3] < 250.0 || nearest != entry.colour) {
      std::printf("FAIL %s: centre reads (%.0f, %.0f, %.0f, %.0f), %.1f away from %s, nearest %s\n",
                  entry.file.c_str(), mean[0], mean[1], mean[2], mean[3], own, entry.colour.c_str(),
                  nearest.c_str());
      ok = false;
    }
  }
  return ok;
}

// Runs the size, feature and rendering checks on one file and reports each problem it finds. Only
// a file that doesn't load ends the check early, since there are no pixels left to look at.
bool CheckFile(const fs::path& path) {
  const std::string name = path.filename().string();
  bool ok = true;
  const auto bytes = fs::file_size(path);
  if (bytes >= kMaxFileBytes) {
    std::printf("FAIL %s: %ju bytes, the limit is %ju\n", name.c_str(), bytes, kMaxFileBytes);
    ok = false;
  }
  const std::string text = ReadFile(path);
  // A plain text search over the source, so a token inside an XML comment fails the file as well.
  for (const char* token : kForbidden) {
    if (text.find(token) != std::string::npos) {
      std::printf("FAIL %s: uses %s\n", name.c_str(), token);
      ok = false;
    }
  }
  SDL_Surface* raw = IMG_Load(path.string().c_str());
  if (!raw) {
    std::printf("FAIL %s: %s\n", name.c_str(), IMG_GetError());
    return false;
  }
  SDL_Surface* s = ToRgba(raw);
  // The null test stands first because ToRgba returns null when the conversion fails. The release
  // below accepts null too.
  if (!s || s->w <= 0 || s->h <= 0) {
    std::printf("FAIL %s: empty image\n", name.c_str());
    ok = false;
  } else if (CountVisible(s) == 0) {
    std::printf("FAIL %s: %dx%d but fully transparent\n", name.c_str(), s->w, s->h);
    ok = false;
  }
  SDL_FreeSurface(s);
  return ok;
}

// Loads the file twice: once to learn its natural size, then again drawn at the wanted size, so
// the shapes stay sharp instead of being stretched as pixels. Returns null on failure; otherwise
// the caller frees the surface.
SDL_Surface* LoadFitted(const fs::path& path, int box, float zoom) {
  SDL_Surface* native = IMG_Load(path.string().c_str());
  if (!native) return nullptr;
  // Zoom is an upper limit beside the two fits. With a box of 160 and zoom 1, a 200x100 file gets
  // min(0.8, 1.6, 1) = 0.8 and becomes 160x80, while a 40x40 file stays 40x40.
  const float scale = std::min({static_cast<float>(box) / native->w,
                                static_cast<float>(box) / native->h, zoom});
  // A very long, thin file could round down to zero on one side; at least one pixel is kept.
  const int w = std::max(1, static_cast<int>(native->w * scale));
  const int h = std::max(1, static_cast<int>(native->h * scale));
  SDL_FreeSurface(native);
  SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
  if (!rw) return nullptr;
  SDL_Surface* sized = IMG_LoadSizedSVG_RW(rw, w, h);
  // The sized loader leaves the stream open, so it is closed here whether or not the drawing
  // worked.
  SDL_RWclose(rw);
  return sized;
}

// Lays a grey checkerboard under a cell so that see-through parts of the art show. Tiles at the
// right and bottom are cut to the area: a cell of 100 ends in tiles 4 pixels wide.
void FillChecker(SDL_Surface* sheet, const SDL_Rect& area) {
  const Uint32 dark = SDL_MapRGBA(sheet->format, 86, 92, 104, 255);
  const Uint32 light = SDL_MapRGBA(sheet->format, 112, 118, 130, 255);
  for (int y = 0; y < area.h; y += 8) {
    for (int x = 0; x < area.w; x += 8) {
      SDL_Rect tile{area.x + x, area.y + y, std::min(8, area.w - x), std::min(8, area.h - y)};
      SDL_FillRect(sheet, &tile, ((x + y) / 8) % 2 ? dark : light);
    }
  }
}

void DrawLabel(SDL_Surface* sheet, TTF_Font* font, const std::string& text, int x, int y) {
  if (!font) return;
  SDL_Surface* label = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{235, 235, 235, 255});
  if (!label) return;
  SDL_Rect at{x, y, label->w, label->h};
  SDL_BlitSurface(label, nullptr, sheet, &at);
  SDL_FreeSurface(label);
}

bool WriteSheet(const std::vector<fs::path>& files, const Options& opt) {
  // The factor makes the sheet wider than tall. 50 files give the root of 65, about 8.06, so 9
  // columns and 6 rows. With no files there is one column and no row, and the height below is
  // raised to one row.
  const int columns = std::clamp(static_cast<int>(std::ceil(std::sqrt(files.size() * 1.3))), 1, 10);
  const int rows = static_cast<int>((files.size() + columns - 1) / columns);
  const int pad = 6;
  const int cw = opt.cell + 2 * pad, ch = opt.cell + 2 * pad + kLabelHeight;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * cw, std::max(rows, 1) * ch, 32,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!sheet) return false;
  SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 30, 32, 40, 255));
  // The font is optional: if it isn't installed, DrawLabel does nothing and the sheet is written
  // without names.
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 10);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const int cx = static_cast<int>(i % columns) * cw, cy = static_cast<int>(i / columns) * ch;
    FillChecker(sheet, SDL_Rect{cx + pad, cy + pad, opt.cell, opt.cell});
    SDL_Surface* item = LoadFitted(files[i], opt.cell, opt.zoom);
    // A file that can't be drawn leaves its checkerboard empty but still gets its label, so the
    // gap can be traced.
    if (item) {
      SDL_Rect at{cx + pad + (opt.cell - item->w) / 2, cy + pad + (opt.cell - item->h) / 2, item->w,
                  item->h};
      // Draws the base file first and at the item's own size, so an overlay can be judged on top
      // of what it is meant to cover.
      if (!opt.under.empty()) {
        SDL_RWops* rw = SDL_RWFromFile((opt.dir / opt.under).string().c_str(), "rb");
        SDL_Surface* base = rw ? IMG_LoadSizedSVG_RW(rw, item->w, item->h) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (base) {
          // A blit writes the clipped rectangle back into the one it is given, so the base gets a
          // copy and the item keeps its own position.
          SDL_Rect base_at = at;
          SDL_BlitSurface(base, nullptr, sheet, &base_at);
          SDL_FreeSurface(base);
        }
      }
      SDL_BlitSurface(item, nullptr, sheet, &at);
      SDL_FreeSurface(item);
    }
    std::string label = files[i].stem().string();
    if (label.size() > 28) label = label.substr(0, 28);
    DrawLabel(sheet, font, label, cx + pad, cy + pad + opt.cell + 1);
  }
  if (font) TTF_CloseFont(font);
  const bool saved = IMG_SavePNG(sheet, opt.sheet.string().c_str()) == 0;
  SDL_FreeSurface(sheet);
  if (!saved) std::printf("FAIL could not write %s: %s\n", opt.sheet.string().c_str(), IMG_GetError());
  return saved;
}

// Draws one file into the scene at the given place. A file that is absent or doesn't render just
// leaves a gap, so the scene can be made from an unfinished folder. Later calls cover earlier
// ones, which makes the order of the calls the stacking order.
void Place(SDL_Surface* screen, const fs::path& dir, const std::string& file, int x, int y, int w, int h) {
  SDL_RWops* rw = SDL_RWFromFile((dir / file).string().c_str(), "rb");
  if (!rw) return;
  SDL_Surface* img = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  if (!img) return;
  SDL_Rect at{x, y, img->w, img->h};
  SDL_BlitSurface(img, nullptr, screen, &at);
  SDL_FreeSurface(img);
}

// A made-up game screen at the 480x800 reference size, to judge how the
// pieces read together (bubble size, calm board area, HUD and tray).
bool WriteScene(const fs::path& dir, const fs::path& out) {
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGBA32);
  if (!screen) return false;
  Place(screen, dir, "bg_game.svg", 0, 0, 480, 800);
  const char* colours[] = {"blue", "red", "yellow", "green", "purple", "pink"};
  const int d = 40;
  for (int row = 0; row < 8; ++row) {
    // Odd rows move right by half a bubble and hold 11 instead of 12, so they run from 20 to 460
    // inside the 480 width.
    const int offset = (row % 2) * d / 2;
    for (int col = 0; col < 12 - row % 2; ++col) {
      // Rows are 35 apart for bubbles 40 wide, close to the 34.6 of tightly packed circles. The
      // first starts at 96, just under the top bar.
      const int x = col * d + offset, y = 96 + row * 35;
      // A fixed mix of row and column, so the scene is the same on every run. Row 1, column 4
      // gives 2 + 5 + 4 = 11, and 11 % 6 = 5 picks pink.
      const int pick = (col / 2 + row * 5 + col * row) % 6;
      std::string file = std::string("bubble_") + colours[pick] + ".svg";
      if (row == 1 && col == 5) file = "bubble_metal.svg";
      if (row == 3 && col == 2) file = "bubble_fire.svg";
      if (row == 4 && col == 8) file = "bubble_death.svg";
      if (row == 5 && col == 4) file = "bubble_cloud.svg";
      if (row == 2 && col == 9) file = "bubble_spike.svg";
      Place(screen, dir, file, x, y, d, d);
      // Overlays follow the bubble in the same cell or they would be hidden under it. The lock at
      // column 6 has a chain on each side.
      if (row == 6 && col % 4 == 1) Place(screen, dir, "overlay_frozen.svg", x, y, d, d);
      if (row == 3 && col == 6) Place(screen, dir, "overlay_lock_1.svg", x, y, d, d);
      if (row == 3 && (col == 5 || col == 7)) Place(screen, dir, "overlay_chain_1.svg", x, y, d, d);
      if (row == 7 && col % 3 == 0) Place(screen, dir, "acc_kid.svg", x, y, d, d);
    }
  }
  Place(screen, dir, "ui_hud_top_bar.svg", 0, 0, 480, 96);
  Place(screen, dir, "ui_bottom_tray.svg", 0, 640, 480, 160);
  Place(screen, dir, "launcher.svg", 240 - 72, 672, 144, 120);
  Place(screen, dir, "bubble_red.svg", 240 - 20, 672 + 52 - 20, d, d);
  const char* lanterns[] = {"red", "blue", "green", "yellow"};
  // The positions mirror around the middle: 24 from the left matches 408 + 48 = 456, which is 24
  // from the right.
  const int lantern_x[] = {24, 94, 338, 408};
  for (int i = 0; i < 4; ++i) {
    const std::string base = std::string("lantern_") + lanterns[i];
    // Only the first lantern is lit. Its glow is 96 wide around a 48 wide lantern, so it starts 24
    // further left, and it is drawn first to lie behind the fill and frame.
    if (i == 0) Place(screen, dir, base + "_glow.svg", lantern_x[i] - 24, 676, 96, 96);
    Place(screen, dir, base + "_fill.svg", lantern_x[i], 684, 48, 80);
    Place(screen, dir, base + "_frame.svg", lantern_x[i], 684, 48, 80);
  }
  Place(screen, dir, "character_idle.svg", 160, 690, 80, 96);
  for (int i = 0; i < 8; ++i) Place(screen, dir, "aim_dot_red.svg", 236 + i * 6, 640 - i * 40, 12, 12);
  const bool saved = IMG_SavePNG(screen, out.string().c_str()) == 0;
  SDL_FreeSurface(screen);
  return saved;
}

// Reads the command line into opt and returns false for anything it can't place. An option without
// its value at the end, an unknown option and a second folder all reach the last branch. The
// folder may stand before or after the options.
bool ParseArgs(int argc, char** argv, Options& opt) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--sheet" && has_value) {
      opt.sheet = argv[++i];
    } else if (arg == "--scene" && has_value) {
      opt.scene = argv[++i];
    } else if (arg == "--filter" && has_value) {
      opt.filter = argv[++i];
    } else if (arg == "--under" && has_value) {
      opt.under = argv[++i];
    } else if (arg == "--cell" && has_value) {
      // Text that is no number reads as 0 and is raised to 32, so a cell always has some size.
      // Zoom is held at 0.1 or more in the same way.
      opt.cell = std::max(32, std::atoi(argv[++i]));
    } else if (arg == "--zoom" && has_value) {
      opt.zoom = std::max(0.1f, static_cast<float>(std::atof(argv[++i])));
    } else if (opt.dir.empty() && arg.rfind("--", 0) != 0) {
      opt.dir = arg;
    } else {
      return false;
    }
  }
  return !opt.dir.empty();
}

}  // namespace

// Returns 2 for wrong usage, 1 when anything failed and 0 when all is well, so a build step can
// tell them apart. The checks always run; the sheet and the scene are made only on request, even
// after failures, so that the faulty art can be looked at.
int main(int argc, char** argv) {
  Options opt;
  if (!ParseArgs(argc, argv, opt)) {
    std::fprintf(stderr,
                 "usage: artcheck ART_DIR [--sheet OUT.png] [--filter TEXT] [--under FILE] "
                 "[--cell PIXELS] [--zoom FACTOR] [--scene OUT.png]\n");
    return 2;
  }
  if (!fs::is_directory(opt.dir)) {
    std::printf("FAIL %s is not a folder\n", opt.dir.string().c_str());
    return 1;
  }
  // With no subsystem asked for, SDL needs no display; surfaces and image loading work without
  // one.
  if (SDL_Init(0) != 0 || TTF_Init() != 0) {
    std::printf("FAIL SDL start-up: %s\n", SDL_GetError());
    return 1;
  }

  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(opt.dir))
    if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
  // Folder order is unspecified, so sorting keeps the report and the sheet the same from run to
  // run.
  std::sort(files.begin(), files.end());

  int failed = 0;
  for (const fs::path& file : files)
    if (!CheckFile(file)) ++failed;
  if (files.empty()) {
    std::printf("FAIL no .svg files in %s\n", opt.dir.string().c_str());
    ++failed;
  }

  const std::vector<PaletteEntry> palette = ReadPalette(opt.dir / "README.md");
  if (palette.empty()) {
    std::printf("FAIL README.md has no palette table\n");
    ++failed;
  } else if (!CheckPalette(palette, opt.dir)) {
    ++failed;
  }

  if (!opt.sheet.empty()) {
    // The filter narrows the sheet only; every file has been checked by now. An empty filter is
    // found in any name, so all files are shown.
    std::vector<fs::path> shown;
    for (const fs::path& file : files)
      if (file.filename().string().find(opt.filter) != std::string::npos) shown.push_back(file);
    if (!WriteSheet(shown, opt)) ++failed;
    std::printf("sheet: %zu files -> %s\n", shown.size(), opt.sheet.string().c_str());
  }

  if (!opt.scene.empty()) {
    if (!WriteScene(opt.dir, opt.scene)) {
      std::printf("FAIL could not write %s\n", opt.scene.string().c_str());
      ++failed;
    }
  }

  // The failed count also takes in the palette, the sheet and the scene, so it can be higher than
  // the number of files: an empty folder gives 0 checked and 2 failed.
  std::printf("%zu files checked, %d failed, palette of %zu colours\n", files.size(), failed,
              palette.size());
  TTF_Quit();
  SDL_Quit();
  return failed == 0 ? 0 : 1;
}
