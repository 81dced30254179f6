// levelgen: builds the game's 300 level files and its tutorial list from a
// seed. The same command always writes the same bytes.
//
//   levelgen --out content/levels/json [--seed S] [--levels A-B]
//            [--tutorials content/TutorialList.json] [--tuning FILE]
//   levelgen --print-tuning [--levels A-B]   the shots and stars in use
//   levelgen --summary [--levels A-B]        one line per level
//   levelgen --describe N                    a level's board, drawn
//   levelgen --measure DIR                   shape and colour measures of the level files in DIR
//   levelgen --sheet FILE.png --from DIR     every board of DIR on one picture
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "LevelBuilder.h"
#include "LevelMeasures.h"
#ifdef LEVELGEN_HAVE_SHEET
#include "ContactSheet.h"
#endif
#include "LevelWriter.h"
#include "Mechanics.h"
#include "TutorialListBuilder.h"
#include "Tuning.h"
#include "board/BubbleCatalogue.h"

namespace {

using namespace levelgen;

constexpr std::uint64_t kDefaultSeed = 20240611;
constexpr int kLevelCount = 300;

// What the command line asked for. For the jobs, an empty path, an unset optional, a false flag or
// a describe of 0 means that the job was not requested.
struct Options {
    std::filesystem::path out;
    std::optional<std::filesystem::path> tutorials;
    // Both macros come from the build, so the tool finds its tuning table and board folder when
    // neither is named.
    std::filesystem::path tuning = LEVELGEN_DEFAULT_TUNING;
    std::filesystem::path boards = LEVELGEN_DEFAULT_BOARDS;
    std::filesystem::path measure;
    std::filesystem::path sheet;
    int board = 0;
    std::filesystem::path from;
    std::uint64_t seed = kDefaultSeed;
    int first = 1;
    int last = kLevelCount;
    bool printTuning = false;
    bool summary = false;
    int describe = 0;
};

int Usage(const std::string& why) {
    std::cerr << "levelgen: " << why << "\n"
              << "usage: levelgen --out DIR [--seed S] [--levels A-B] [--tutorials FILE] [--tuning FILE] [--boards DIR]\n"
              << "                [--board V]   (V: the board variant of levels the tuning table gives none)\n"
              << "       levelgen --print-tuning | --summary | --describe N  [--levels A-B] [--seed S]\n"
              << "       levelgen --measure DIR [--levels A-B]\n"
              << "       levelgen --sheet FILE.png --from DIR\n";
    return 2;
}

// Reads a whole string as a number. from_chars stops quietly at the first character it cannot use,
// so the end is compared as well: "12x" and an empty string are refused, and so is a minus sign
// when T is unsigned, as for the seed.
template <class T>
bool Number(std::string_view s, T& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size();
}

// Walks the arguments once and fills the options. It stops at the first mistake with error set and
// no result; options are checked against each other only after the walk, so --from may come before
// or after --sheet.
std::optional<Options> Parse(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option
        // of its own.
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        if (a == "--print-tuning") o.printTuning = true;
        else if (a == "--summary") o.summary = true;
        else if (a == "--out" || a == "--tutorials" || a == "--tuning" || a == "--seed" || a == "--levels" ||
                 a == "--describe" || a == "--boards" || a == "--measure" || a == "--sheet" || a == "--from" || a == "--board") {
            const auto v = value();
            if (!v) {
                error = std::string(a) + " needs a value";
                return std::nullopt;
            }
            // The number options are parsed inside their conditions. Number has stored a good
            // value by the time the test comes out false, and the remaining branches then match
            // nothing.
            if (a == "--out") o.out = std::string(*v);
            else if (a == "--tutorials") o.tutorials = std::string(*v);
            else if (a == "--tuning") o.tuning = std::string(*v);
            else if (a == "--boards") o.boards = std::string(*v);
            else if (a == "--measure") o.measure = std::string(*v);
            else if (a == "--sheet") o.sheet = std::string(*v);
            else if (a == "--from") o.from = std::string(*v);
            else if (a == "--board" && (!Number(*v, o.board) || o.board < 0 || o.board > 99)) error = "bad board variant";
            else if (a == "--seed" && !Number(*v, o.seed)) error = "bad seed";
            else if (a == "--describe" && (!Number(*v, o.describe) || o.describe < 1 || o.describe > kLevelCount))
                error = "bad level to describe";
            else if (a == "--levels") {
                // For "41-50" the dash is at 2, giving 41 and 50. A lone "41" has no dash and is
                // refused, as is "-5", whose left part is empty.
                const auto dash = v->find('-');
                const bool ok = dash != std::string_view::npos && Number(v->substr(0, dash), o.first) &&
                                Number(v->substr(dash + 1), o.last);
                if (!ok || o.first < 1 || o.last > kLevelCount || o.first > o.last) error = "bad level range";
            }
            if (!error.empty()) return std::nullopt;
        } else {
            error = "unknown argument " + std::string(a);
            return std::nullopt;
        }
    }
    if (!o.sheet.empty() && o.from.empty()) {
        error = "--sheet needs --from DIR, the level files to draw";
        return std::nullopt;
    }
    if (o.out.empty() && !o.printTuning && !o.summary && !o.describe && !o.tutorials && o.measure.empty() &&
        o.sheet.empty()) {
        error = "nothing to do";
        return std::nullopt;
    }
    return o;
}

// The protective booster the last hazard of the board calls for: the board
// switches the bar's slot as it creates each hazard, in file order.
std::string HazardOf(const Level& lv) {
    // A later hazard overwrites an earlier one: a death bubble followed by a bandit ends as
    // "AntiBandit". A board without hazards leaves the string empty.
    std::string sui;
    for (const LevelBubble& b : lv.bubbles) {
        if (b.typeID == BubbleCatalogue::ID_DEATH) sui = "AntiDeath";
        else if (b.typeID == BubbleCatalogue::ID_LANTERN_DRAIN) sui = "AntiLanternDrain";
        else if (b.subType == BubbleCatalogue::SUBTYPE_BANDIT) sui = "AntiBandit";
    }
    return sui;
}

void Describe(const BuiltLevel& b, std::ostream& os) {
    os << "level " << b.plan.level << " (" << b.plan.world << "-" << b.plan.index << ") difficulty "
       << b.plan.difficulty << " attempt " << b.attempt << "\n";
    for (int y = b.grid.TopRow(); y >= 0; --y) {
        // Odd rows start two characters further in, half of a four-character cell, so the printed
        // rows interlock like those of the board.
        os << (y % 2 ? "   " : " ");
        for (int x = 0; x < Grid::Width(y); ++x) {
            const Cell& c = b.grid.At({x, y});
            // A cell takes four characters: "." when empty, otherwise the ID with "k" for a kid or
            // "s" for another subtype, so a kid in colour 3 prints as "3k" and two spaces.
            std::string s = c.Empty() ? "." : std::to_string(c.id);
            if (c.sub == BubbleCatalogue::SUBTYPE_KID) s += "k";
            else if (c.sub) s += "s";
            while (s.size() < 4) s += ' ';
            os << s;
        }
        os << "\n";
    }
    if (const auto win = board::OneShotWin(b.grid, b.plan.palette)) os << "a single shot of colour " << win->colour << " wins it at (" << win->landing.x << ", " << win->landing.y << ")\n";
}

// Prints a level as one line with tabs between the fields, so the output can be cut into columns.
// Shots and stars come from the finished level, colours and motif from its plan.
void Summary(const BuiltLevel& b, std::ostream& os) {
    const Level& lv = b.level;
    os << lv.number << "\t" << b.plan.world << "-" << b.plan.index << "\trows " << b.grid.Rows() << "\tcells "
       << b.facts.cells << "\tcolours " << b.plan.palette.size() << "\tkids " << b.facts.kids << "\tshots "
       << lv.moves << "\tstars " << lv.stars[0] << "/" << lv.stars[1] << "/" << lv.stars[2] << "\tfills "
       << LevelWriter::Decimal(lv.fillHundredths[0]) << "," << LevelWriter::Decimal(lv.fillHundredths[1]) << ","
       << LevelWriter::Decimal(lv.fillHundredths[2]) << "," << LevelWriter::Decimal(lv.fillHundredths[3]) << "\t";
    os << (b.picture.empty() ? std::string(MotifName(b.plan.motif)) : "picture: " + b.picture) << ", "
       << SchemeName(b.plan.scheme) << "\t";
    for (const auto& [m, count] : b.plan.features) os << Info(m).name << " " << count << "; ";
    os << "\n";
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    // A folder that cannot be made is not reported on its own; the open below then fails, and the
    // stream's state tells it.
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the last buffered bytes, so a full disk shows in the stream's state before
    // it is tested.
    out.close();
    if (!out) std::cerr << "levelgen: cannot write " << path.string() << "\n";
    return static_cast<bool>(out);
}

}  // namespace

// Runs the jobs in a fixed precedence: --measure, then --sheet, then --describe, each of which
// ends the run, and after those the loop over the levels and the tutorial list. A bad command line
// exits with 2, an exception with 1.
int main(int argc, char** argv) {
    std::string error;
    const auto opts = Parse(argc, argv, error);
    if (!opts) return Usage(error);
    try {
        if (!opts->measure.empty()) return LevelMeasures::Report(opts->measure, opts->first, opts->last, std::cout);
        if (!opts->sheet.empty()) {
#ifdef LEVELGEN_HAVE_SHEET
            // A sheet is made of whole worlds, so the level range only picks which worlds appear.
            ContactSheet::Draw(opts->from, LEVELGEN_DEFAULT_ART, opts->sheet, WorldOf(opts->first), WorldOf(opts->last));
            return 0;
#else
            std::cerr << "levelgen: built without SDL, no contact sheet\n";
            return 1;
#endif
        }
        Tuning tuning = Tuning::Load(opts->tuning);
        tuning.SetDefaultBoard(opts->board);
        const LevelBuilder builder(opts->seed, tuning, opts->boards);
        if (opts->describe) {
            Describe(builder.Build(opts->describe), std::cout);
            return 0;
        }
        // Levels built by the loop, kept so that the tutorial list need not build them again.
        std::map<int, Level> built;
        int failed = 0;
        for (int n = opts->first; n <= opts->last; ++n) {
            if (opts->summary && opts->out.empty()) {
                // A summary goes on past a level that cannot be built, so
                // every such level shows at once.
                try {
                    Summary(builder.Build(n), std::cout);
                } catch (const std::exception& e) {
                    std::cout << n << "\tFAILED\t" << e.what() << "\n";
                    ++failed;
                }
                // Nothing is kept in this mode, so a tutorial list asked for as well builds its
                // levels anew.
                continue;
            }
            // Here a level that cannot be built throws to the outer catch and ends the run; files
            // of earlier levels stay on disk.
            const BuiltLevel b = builder.Build(n);
            if (opts->printTuning) std::cout << Tuning::Line(n, {b.level.moves, b.level.stars}, tuning.BoardOf(n)) << "\n";
            if (opts->summary) Summary(b, std::cout);
            // A level that brings its own text is written with that text; the others go through
            // the writer.
            const std::string text = b.text.empty() ? LevelWriter::Text(b.level) : b.text;
            if (!opts->out.empty() && !WriteFile(opts->out / LevelWriter::FileName(n), text)) return 1;
            built.emplace(n, b.level);
        }
        if (opts->tutorials) {
            // The list may ask for a level outside --levels; such a level is built at the first
            // request and then kept. Past the last level there is no hazard, so the answer is
            // empty.
            const auto hazardOf = [&](int level) -> std::string {
                if (level < 1 || level > kLevelCount) return "";
                auto it = built.find(level);
                if (it == built.end()) it = built.emplace(level, builder.Build(level).level).first;
                return HazardOf(it->second);
            };
            if (!WriteFile(*opts->tutorials, TutorialListBuilder::Text(hazardOf))) return 1;
        }
        // Failed levels were already printed line by line; the exit code still has to tell the
        // caller.
        if (failed) return 1;
    } catch (const std::exception& e) {
        std::cerr << "levelgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
