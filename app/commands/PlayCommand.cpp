// play: the game in a window on the desktop, on the game scene of one level.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandRegistry.h"
#include "app/scenes/GameSceneBuilder.h"
#include "app/view/GameArt.h"
#include "app/view/GamePointerTargets.h"
#include "board/GameEvents.h"
#include "board/GlobalData.h"
#include "board/LevelDataError.h"
#include "board/LevelProgress.h"
#include "board/MapData.h"
#include "board/PlayerPrefs.h"
#include "engine/GameLoop.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/World.h"
#ifdef BL_HAVE_SDL
#include "engine/sdl/SdlBackend.h"
#endif

namespace {

constexpr const char* kUsage =
    "play [--level N | --level-file PATH [--as N]] [--seed S] [--events-log FILE] [--sounds DIR] [--window-height H]\n"
    "     [--renderer auto|software|opengl|opengles2]";

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "play: %s\n", message.c_str());
    return code;
}

bool ParseInt(const std::string& text, long long& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

struct PlayOptions {
    std::optional<int> level;
    std::filesystem::path levelFile;
    int as = 1;
    std::optional<std::uint64_t> seed;
    std::filesystem::path eventsLog;
    std::filesystem::path soundsDir;
    int windowHeight = 0;
    std::string renderer = "auto";
};

#ifdef BL_HAVE_SDL
// The furthest level the saves have unlocked (level 1 always is). Read
// without the defaults a plain read would store.
int HighestUnlockedLevel() {
    for (int n = LevelProgress::LEVEL_COUNT; n > 1; --n) {
        const std::string key = LevelProgress::UnlockedKey(n);
        if (Utilities::PlayerPrefs::HasKey(key) && Utilities::PlayerPrefs::GetBool(key, false)) return n;
    }
    return 1;
}

// The generated sounds: --sounds, $BL_SOUNDS_DIR, the build's own folder
// (generated/sounds beside app/ of the build tree), else none.
std::filesystem::path SoundsFolder(const std::filesystem::path& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("BL_SOUNDS_DIR"); env && *env) return env;
#ifdef BL_DEFAULT_SOUNDS_DIR
    return BL_DEFAULT_SOUNDS_DIR;
#else
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path beside = exe.parent_path().parent_path() / "generated" / "sounds";
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
    return {};
#endif
}

// One JSON object a line, flushed at once: a test or a tool watches it live.
class EventsLog {
public:
    explicit EventsLog(const std::filesystem::path& path) : out_(path, std::ios::trunc) {}
    bool ok() const { return static_cast<bool>(out_); }
    void Write(const engine::World& world, const char* name, nlohmann::ordered_json extra = {}) {
        nlohmann::ordered_json e;
        e["event"] = name;
        e["frame"] = world.frameCount();
        if (extra.is_object()) e.update(extra);
        out_ << e.dump() << '\n';
        out_.flush();
    }

private:
    std::ofstream out_;
};

int Play(CommandContext& ctx, const PlayOptions& o) {
    const int level = !o.levelFile.empty() ? o.as : o.level ? *o.level : HighestUnlockedLevel();
    // Only the level played is read before the window opens: the window
    // shows nothing that needs the others.
    try {
        if (!o.levelFile.empty()) {
            GlobalData::LoadSingleLevel(o.levelFile, o.as);
        } else {
            MapData data;
            data.LoadData(level);
            GlobalData::PreloadedMapData.insert_or_assign(level, std::move(data));
        }
    } catch (const LevelDataError& e) {
        return Fail(2, e.what());
    }
    if (!GlobalData::PreloadedMapData.count(level)) return Fail(2, "level " + std::to_string(level) + " could not be loaded");
    GlobalData::SetCurrentLevel(level);
    GlobalData::gameMode = GlobalData::PUZZLE_MODE;
    // A new deal of random colours each time the game is opened, unless asked otherwise.
    engine::Random::Seed(o.seed ? *o.seed
                                : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    GameSceneBuilder::Register();

    engine::SdlBackend::Options bo;
    bo.artDir = std::filesystem::path(ctx.assetsDir) / "art";
    bo.soundsDir = SoundsFolder(o.soundsDir);
    bo.style = GameArt::Style();
    bo.iconSprite = "bubble_yellow";
    bo.snapshotDir = ctx.dataDir;
    bo.windowHeight = o.windowHeight;
    bo.renderer = o.renderer;
    std::unique_ptr<engine::SdlBackend> backend;
    try {
        backend = std::make_unique<engine::SdlBackend>(bo);
    } catch (const std::exception& e) {
        return Fail(1, e.what());
    }

    std::unique_ptr<EventsLog> log;
    if (!o.eventsLog.empty()) {
        log = std::make_unique<EventsLog>(o.eventsLog);
        if (!log->ok()) return Fail(2, "cannot write " + o.eventsLog.string());
    }
    engine::World world;
    GameEvents& events = GameEvents::Current();
    events.Clear();
    if (log) {
        events.onReady = [&] { log->Write(world, "ready"); };
        events.onShot = [&](float angle, int id, int effectID, int shotsLeft) {
            log->Write(world, "shot", {{"angle", angle}, {"ID", id}, {"effectID", effectID}, {"shotsLeft", shotsLeft}});
        };
        events.onVictory = [&] { log->Write(world, "victory"); };
        events.onDefeat = [&] { log->Write(world, "defeat"); };
    }
    backend->Attach(world);
    if (log) log->Write(world, "start", {{"level", level}});
    world.scenes().LoadSceneImmediately(std::string(GameSceneBuilder::kSceneName));
    GameArt::Watch(world);
    GamePointerTargets targets;
    if (!engine::PointerTargets::Of(world)) engine::PointerTargets::Register(world, &targets);

    engine::GameLoop loop(world, *backend);
    loop.RunWindowed();
    if (log) log->Write(world, "quit");

    world.onRender = nullptr;
    engine::PointerTargets::Unregister(world, &targets);
    events.Clear();
    const bool saved = engine::PreferenceStore::Save() && Utilities::PlayerPrefs::Flush();
    if (!saved) return Fail(1, "could not save the game's preferences");
    return 0;
}
#endif

int Run(CommandContext& ctx) {
    engine::Log::SetEcho(true);
    PlayOptions o;
    const auto& a = ctx.args;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string& k = a[i];
        if (i + 1 >= a.size()) return Fail(2, std::string("usage: bubble-lanterns ") + kUsage);
        const std::string& v = a[++i];
        long long n = 0;
        if (k == "--level" || k == "--as") {
            if (!ParseInt(v, n) || n < 1 || n > GlobalData::LEVEL_COUNT)
                return Fail(2, k + " needs a level number from 1 to " + std::to_string(GlobalData::LEVEL_COUNT));
            (k == "--level" ? o.level.emplace() : o.as) = static_cast<int>(n);
        } else if (k == "--seed") {
            if (!ParseInt(v, n)) return Fail(2, "--seed needs a whole number");
            o.seed = static_cast<std::uint64_t>(n);
        } else if (k == "--window-height") {
            if (!ParseInt(v, n) || n < 200 || n > 8000) return Fail(2, "--window-height needs a height in points");
            o.windowHeight = static_cast<int>(n);
        } else if (k == "--level-file") {
            o.levelFile = v;
        } else if (k == "--events-log") {
            o.eventsLog = v;
        } else if (k == "--sounds") {
            o.soundsDir = v;
        } else if (k == "--renderer") {
            if (v != "auto" && v != "software" && v != "opengl" && v != "opengles2")
                return Fail(2, "--renderer needs auto, software, opengl or opengles2");
            o.renderer = v;
        } else {
            return Fail(2, "unknown option " + k + "\nusage: bubble-lanterns " + kUsage);
        }
    }
    if (o.level && !o.levelFile.empty()) return Fail(2, "give --level or --level-file, not both");
#ifdef BL_HAVE_SDL
    return Play(ctx, o);
#else
    (void)ctx;
    return Fail(1, "this build has no window (SDL2 was not found)");
#endif
}

const CommandRegistration kPlay("play", kUsage, Run);

}  // namespace
