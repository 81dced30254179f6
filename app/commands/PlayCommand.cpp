// play: the game in a window on the desktop, from its boot scene (or straight
// into one level, for testing).
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandRegistry.h"
#include "app/platform/GamePlatform.h"
#include "app/platform/ServiceObjects.h"
#include "app/run/PopupWatch.h"
#include "app/scenes/GameScenes.h"
#include "app/sim/ShopEventLog.h"
#include "app/view/GameArt.h"
#include "app/view/GamePointerTargets.h"
#include "app/view/SaveNotice.h"
#include "board/GameEvents.h"
#include "board/GlobalData.h"
#include "board/LevelDataError.h"
#include "board/LevelProgress.h"
#include "board/MapData.h"
#include "board/PlayerPrefs.h"
#include "engine/DataFolder.h"
#include "engine/GameLoop.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "services/desktop/DesktopPlatform.h"
#include "meta/GameAudioSetting.h"
#include "meta/SceneNames.h"
#ifdef BL_HAVE_SDL
#include "engine/sdl/SdlBackend.h"
#endif

namespace {

// Opens the game in an SDL window and runs it until the player quits. Run turns the arguments into
// PlayOptions, and Play loads a level if one is asked for, builds the backend and the world,
// connects the optional events log, runs the loop and then takes everything down again. The log is
// fed from three sides: GameEvents handlers, the shop log and SceneLog, which looks for changes
// after the late update. Many of these hooks hold references to Play's locals, so they are removed
// before Play returns. Without SDL the options are still checked, but the command ends with an
// error.
constexpr const char* kUsage =
    "play [--level N | --level-file PATH [--as N]] [--seed S] [--events-log FILE] [--sounds DIR] [--window-height H]\n"
    "     [--renderer auto|software|opengl|opengles2]";

// Here the caller picks the status: 2 for bad arguments, levels or log paths, 1 when the window or
// the saving of preferences fails.
int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "play: %s\n", message.c_str());
    return code;
}

// Digits only, so a sign or a space is refused, and so is a number too large for long long. The
// range is left to the caller.
bool ParseInt(const std::string& text, long long& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// Empty paths and optionals mean "not given". as is the level number a --level-file is loaded
// under and has no effect without one; a windowHeight of 0 leaves the size to the remembered
// window.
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
// The window's size and mode, kept in the engine's store between runs.
constexpr std::string_view kWindowWidthKey = "WindowWidth";
constexpr std::string_view kWindowHeightKey = "WindowHeight";
constexpr std::string_view kWindowFullscreenKey = "WindowFullscreen";

// Keys not yet stored read as 0, so a first run takes the same way as a bad size: both sides
// become 0 together, never just one. The fullscreen flag is kept even then.
engine::WindowState RememberedWindow() {
    engine::WindowState w;
    w.width = engine::PreferenceStore::GetInt(kWindowWidthKey, 0);
    w.height = engine::PreferenceStore::GetInt(kWindowHeightKey, 0);
    w.fullscreen = engine::PreferenceStore::GetInt(kWindowFullscreenKey, 0) == 1;
    // Nonsense in the store opens the default window.
    if (w.width <= 0 || w.height <= 0 || w.width > 16384 || w.height > 16384) w.width = w.height = 0;
    return w;
}

// A state without a real size leaves the last stored one in place; only the mode is updated. This
// sets values in the store, and Play saves them afterwards.
void RememberWindow(const engine::WindowState& w) {
    if (w.width > 0 && w.height > 0) {
        engine::PreferenceStore::SetInt(kWindowWidthKey, w.width);
        engine::PreferenceStore::SetInt(kWindowHeightKey, w.height);
    }
    engine::PreferenceStore::SetInt(kWindowFullscreenKey, w.fullscreen ? 1 : 0);
}

// The generated sounds: --sounds, $BL_SOUNDS_DIR, the build's own folder
// (generated/sounds beside app/ of the build tree), else none.
std::filesystem::path SoundsFolder(const std::filesystem::path& given) {
    // The option and the variable are taken as given, without a look at whether the folder exists.
    // An empty variable counts as unset.
    if (!given.empty()) return given;
    if (const char* env = std::getenv("BL_SOUNDS_DIR"); env && *env) return env;
#ifdef BL_DEFAULT_SOUNDS_DIR
    return BL_DEFAULT_SOUNDS_DIR;
#else
    std::error_code ec;
    // Two steps up from the program file: /build/app/game leads to /build/generated/sounds. The
    // link is Linux's own; where it cannot be read, the error code is set and the result is an
    // empty path.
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
    // Starts the file afresh, so each session's log holds that session alone. ok() has to be asked
    // after this, as a failed open does not throw.
    explicit EventsLog(const std::filesystem::path& path) : out_(path, std::ios::trunc) {}
    bool ok() const { return static_cast<bool>(out_); }
    void Write(const engine::World& world, const char* name, nlohmann::ordered_json extra = {}) {
        nlohmann::ordered_json e = Event(world, name);
        // The default extra is a JSON null, not an object, and is left out. Fields in extra follow
        // "event" and "frame", and would replace them if they had the same name.
        if (extra.is_object()) e.update(extra);
        WriteLine(e);
    }
    static nlohmann::ordered_json Event(const engine::World& world, const char* name) {
        nlohmann::ordered_json e;
        e["event"] = name;
        e["frame"] = world.frameCount();
        return e;
    }
    void WriteLine(const nlohmann::ordered_json& e) {
        out_ << e.dump() << '\n';
        out_.flush();
    }

private:
    std::ofstream out_;
};

// Writes a line when a scene starts (and the level, when it is the game's),
// when a menu or popup opens or closes, and when the coin balance changed.
class SceneLog : public engine::WorldSystem {
public:
    // Both pointers are borrowed and may be null; Play sets them after the system is made. Without
    // a log the update returns at once, and the shop is not polled either.
    explicit SceneLog(EventsLog* log = nullptr) : log_(log) {}
    void AfterLateUpdate(engine::World& world) override {
        if (!log_) return;
        const PopupWatch::Report popup = [&](const std::string& name, bool open) {
            log_->Write(world, "popup", {{"name", name}, {"open", open}});
        };
        const std::string& now = world.scenes().activeSceneName();
        // scene_ starts empty, so the first scene is reported as a change too. Open popups are
        // closed in the log before the new scene's line, so that they count to the scene they
        // belonged to.
        if (now != scene_) {
            popups_.CloseAll(popup);
            scene_ = now;
            log_->Write(world, "scene", {{"name", now}});
            if (now == SceneNames::kGame) log_->Write(world, "start", {{"level", GlobalData::GetCurrentLevel()}});
        }
        popups_.Follow(world, popup);
        if (shop_) shop_->Poll();
    }
    EventsLog* log_ = nullptr;
    ShopEventLog* shop_ = nullptr;

private:
    std::string scene_;
    PopupWatch popups_;
};

// Locals are destroyed in reverse order, so the declarations matter: backend and log come before
// world and outlive it, while targets comes after and must be unregistered by hand.
int Play(CommandContext& ctx, const PlayOptions& o) {
    // Straight into a level when asked for one; otherwise the whole game,
    // whose home screen loads the levels.
    const bool direct = o.level || !o.levelFile.empty();
    // A level file is loaded after the regular levels and under the number in as, so it is the one
    // played there. Errors are found here, before a window opens.
    if (direct) {
        try {
            GlobalData::LoadLevelData();
            if (!o.levelFile.empty()) GlobalData::LoadSingleLevel(o.levelFile, o.as);
        } catch (const LevelDataError& e) {
            return Fail(2, e.what());
        }
        const int level = !o.levelFile.empty() ? o.as : *o.level;
        // Loading can end without a throw and still lack this level, so its presence is tested
        // before it becomes the current one.
        if (!GlobalData::PreloadedMapData.count(level)) return Fail(2, "level " + std::to_string(level) + " could not be loaded");
        GlobalData::SetCurrentLevel(level);
        GlobalData::gameMode = GlobalData::PUZZLE_MODE;
        // The boot scene applies the stored switches; here there is none.
        GameAudioSetting::ApplyStoredSwitches();
    }
    // A new deal of random colours each time the game is opened, unless asked otherwise.
    engine::Random::Seed(o.seed ? *o.seed
                                : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    GameScenes::Register();

    engine::SdlBackend::Options bo;
    bo.artDir = std::filesystem::path(ctx.assetsDir) / "art";
    bo.soundsDir = SoundsFolder(o.soundsDir);
    bo.style = GameArt::Style();
    bo.iconSprite = "bubble_yellow";
    bo.snapshotDir = ctx.dataDir;
    bo.windowHeight = o.windowHeight;
    // The window opens as the player left it, unless a height is asked for.
    if (o.windowHeight == 0) bo.window = RememberedWindow();
    bo.renderer = o.renderer;
    std::unique_ptr<engine::SdlBackend> backend;
    // Creating the backend can throw, and it happens before the platform is installed or any hook
    // is set, so returning here leaves nothing to undo.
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
    // The desktop's platform: sdk.json of the data folder, no third-party ads.
    GamePlatform::Install(std::make_shared<Velmora::Desktop::DesktopPlatform>(ctx.dataDir));
    engine::World world;
    ServiceObjects::Ensure(world);
    GameEvents& events = GameEvents::Current();
    // The events object is not Play's own, so old handlers are cleared before the new ones go in.
    // These capture log and world by reference and are cleared again after the loop.
    events.Clear();
    if (log) {
        events.onReady = [&] { log->Write(world, "ready"); };
        events.onShot = [&](float angle, int id, int effectID, int shotsLeft) {
            log->Write(world, "shot", {{"angle", angle}, {"ID", id}, {"effectID", effectID}, {"shotsLeft", shotsLeft}});
        };
        events.onVictory = [&] { log->Write(world, "victory"); };
        events.onDefeat = [&] { log->Write(world, "defeat"); };
        events.onTutorial = [&](const std::string& key, const std::string& text, bool shown) {
            nlohmann::ordered_json e{{"key", key}};
            // The text is written only for a tutorial that appears; the line for one that goes has
            // just its key and shown set to false.
            if (shown) e["text"] = text;
            e["shown"] = shown;
            log->Write(world, "tutorial", e);
        };
        world.focusChanged.AddListener([&](bool back) { log->Write(world, back ? "resumed" : "paused"); });
    }
    // The shop's purchases, boosters and popups go to the same log.
    std::unique_ptr<ShopEventLog> shopLog;
    if (log) {
        // Its popups are reported with the other menus, by the scene log.
        shopLog = std::make_unique<ShopEventLog>([&world](const char* name) { return EventsLog::Event(world, name); },
                                                 [&log](const nlohmann::ordered_json& e) { log->WriteLine(e); }, false);
        shopLog->Install();
    }
    backend->Attach(world);
    // get() passes null when there is no --events-log, which turns SceneLog off. The pointers are
    // set before the first scene is loaded.
    world.System<SceneLog>().log_ = log.get();
    world.System<SceneLog>().shop_ = shopLog.get();
    world.scenes().LoadSceneImmediately(std::string(direct ? SceneNames::kGame : SceneNames::kBoot));
    GameArt::Watch(world);
    GamePointerTargets targets;
    // Registered only if the world has no pointer targets yet, so ones already in place are not
    // replaced.
    if (!engine::PointerTargets::Of(world)) engine::PointerTargets::Register(world, &targets);

    // A save that fails shows at once; the player must not believe in
    // progress that is not kept.
    engine::DataFolder::SetSaveFailureListener([&world](const std::string& m) { SaveNotice::Show(world, m); });
    // The listener hears only of failures from now on; a block that was already there has to be
    // asked for.
    if (engine::DataFolder::SavesBlocked()) SaveNotice::Show(world, engine::DataFolder::BlockedReason());

    engine::GameLoop loop(world, *backend);
    loop.RunWindowed();
    GamePlatform::Quitting();
    // The listener refers to world, so it goes before world does. The log is still open at this
    // point and takes "quit" as its last line.
    engine::DataFolder::SetSaveFailureListener(nullptr);
    if (log) log->Write(world, "quit");

    world.onRender = nullptr;
    engine::PointerTargets::Unregister(world, &targets);
    events.Clear();
    shopLog.reset();
    // Has to come before the save below, which is what carries the window's size and mode to the
    // next run.
    RememberWindow(backend->windowState());
    const bool saved = engine::PreferenceStore::Save() && Utilities::PlayerPrefs::Flush();
    GamePlatform::Uninstall();
    // Reported only after the platform is uninstalled, so both endings leave it in the same state.
    if (!saved) return Fail(1, "could not save the game's preferences");
    return 0;
}
#endif

// Each option takes a value, so a lone last word brings up the usage before its name is even
// looked at. A repeated option overwrites the earlier value.
int Run(CommandContext& ctx) {
    engine::Log::SetEcho(true);
    PlayOptions o;
    const auto& a = ctx.args;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string& k = a[i];
        if (i + 1 >= a.size()) return Fail(2, std::string("usage: bubble-lanterns ") + kUsage);
        const std::string& v = a[++i];
        long long n = 0;
        // Both options name a level and share one range; the conditional below picks which field
        // receives the number.
        if (k == "--level" || k == "--as") {
            if (!ParseInt(v, n) || n < 1 || n > GlobalData::LEVEL_COUNT)
                return Fail(2, k + " needs a level number from 1 to " + std::to_string(GlobalData::LEVEL_COUNT));
            (k == "--level" ? o.level.emplace() : o.as) = static_cast<int>(n);
        } else if (k == "--seed") {
            if (!ParseInt(v, n)) return Fail(2, "--seed needs a whole number");
            // Kept as an optional, so --seed 0 is a real seed and differs from giving none, which
            // seeds from the clock.
            o.seed = static_cast<std::uint64_t>(n);
        } else if (k == "--window-height") {
            // The lower limit also keeps 0 out, the value that means no height was asked for.
            if (!ParseInt(v, n) || n < 200 || n > 8000) return Fail(2, "--window-height needs a height in points");
            o.windowHeight = static_cast<int>(n);
        } else if (k == "--level-file") {
            o.levelFile = v;
        } else if (k == "--events-log") {
            o.eventsLog = v;
        } else if (k == "--sounds") {
            o.soundsDir = v;
        } else if (k == "--renderer") {
            // Checked here by name, so a misspelt renderer is reported as a usage error before any
            // level is loaded or window opened.
            if (v != "auto" && v != "software" && v != "opengl" && v != "opengles2")
                return Fail(2, "--renderer needs auto, software, opengl or opengles2");
            o.renderer = v;
        } else {
            return Fail(2, "unknown option " + k + "\nusage: bubble-lanterns " + kUsage);
        }
    }
    // Only --level-file goes with --as; a level number and a file together would leave two answers
    // to which level to play.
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
