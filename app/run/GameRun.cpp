/*
 * Plays a script against a game world and turns what happens into JSON events. Run resets the
 * process-wide state, registers the scenes and then loops: Drive queues input for the coming
 * frame, the loop advances one step, and the Follow methods compare the world with what they last
 * saw and emit the difference. Other events arrive through callbacks that Install hooks up before
 * the boot scene loads. Drive and the command methods share `next`, `resumeAt`, `pressSince` and
 * `failure`: a command that cannot act yet returns false and is tried again before a later step,
 * and a failure text ends the run.
 */
#include "app/run/GameRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <thread>
#include <string_view>
#include <vector>

#include "app/platform/GamePlatform.h"
#include "app/platform/ServiceObjects.h"
#include "app/run/PopupWatch.h"
#include "app/scenes/GameSceneBuilder.h"
#include "app/scenes/GameSceneLayout.h"
#include "app/scenes/GameScenes.h"
#include "app/sim/LevelEvents.h"
#include "app/sim/ShopEventLog.h"
#include "app/sim/ShopScript.h"
#include "board/BubbleBoard.h"
#include "board/GameEvents.h"
#include "board/GlobalData.h"
#include "board/IGameplayController.h"
#include "board/LevelProgress.h"
#include "board/PlayerPrefs.h"
#include "engine/Application.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/GameLoop.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/UiPointer.h"
#include "engine/World.h"
#include "meta/CartController.h"
#include "meta/MetaEvents.h"
#include "meta/MetaStatics.h"
#include "meta/SceneNames.h"
#include "meta/TutorialController.h"
#include "play/Bottle.h"
#include "play/GameplayController.h"
#include "board/LevelStatics.h"
#include "services/ads/AdsController.h"
#include "services/desktop/DesktopPlatform.h"
#include "services/promotion/KorbLib.h"
#include "services/promotion/PromotionImages.h"

namespace {

using Json = nlohmann::ordered_json;
constexpr std::uint64_t kAudioLogClearEvery = 1024;
// Real milliseconds a step waits while a promotion picture downloads.
constexpr int kDownloadPace = 2;
// FromScript subtracts a script's y from this height, so y = 100 from the top becomes 700 from the
// bottom.
constexpr float kReferenceHeight = 800;

// Rounds to the nearest step: 0.5 s gives 30, 0.01 s gives 1 and 0.005 s gives 0. The clamp to one
// day comes before the cast, because converting a negative or far too large double to an unsigned
// integer is undefined.
std::uint64_t StepsFor(double seconds) {
    const double steps = std::round(seconds * GameRun::kStepsPerSecond);
    constexpr double kCap = 86400.0 * GameRun::kStepsPerSecond;
    return static_cast<std::uint64_t>(std::clamp(steps, 0.0, kCap));
}

// A point of a script (reference pixels, y down) on the screen (y up).
engine::Vector2 FromScript(engine::Vector2 p) { return {p.x, kReferenceHeight - p.y}; }

// A button a tap at its centre would reach now: active, interactable, on
// the screen and not covered.
bool Pressable(const engine::World& w, engine::Button& b, engine::Vector2& centre) {
    if (!b.interactable || !b.isActiveAndEnabled()) return false;
    const auto* rect = b.GetComponent<engine::RectTransform>();
    if (!rect) return false;
    // Written before the last two checks, so `centre` means something to the caller only when the
    // result is true.
    centre = rect->ScreenRect().center();
    const engine::Vector2 screen = w.screenSize();
    if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) return false;
    // The hit test must return this very object. A button whose centre lies under another control
    // counts as covered, even if its edges still show.
    return engine::UiPointer::ControlAt(w, centre) == &b.gameObject();
}

}  // namespace

// The state of a single run. It keeps references to the options and the sink, so both must outlive
// it. `world` and `backend` must stay declared above `loop`, which is constructed from them, since
// members are initialised in declaration order.
struct GameRun::Impl {
    Impl(const RunOptions& o, const Sink& s)
        : options(o),
          sink(s),
          loop(world, backend),
          // The shop's popups are focus scopes: `popups` reports them.
          shopLog([this](const char* name) { return Event(name); }, [this](const Json& e) { Emit(e); }, false) {}

    const RunOptions& options;
    const Sink& sink;
    engine::World world;
    engine::HeadlessBackend backend;
    engine::UiPointer pointer;
    engine::GameLoop loop;

    // The last scene reported; empty at first, so the boot scene counts as a change.
    std::string scene;
    PopupWatch popups;
    ShopEventLog shopLog;
    // Set once the board of the game scene has loaded and cleared on a scene change; level moves
    // and boosters wait for it.
    bool levelStarted = false;
    // Index of the current command. It moves on only when that command is done or skipped.
    std::size_t next = 0;
    // Drive does nothing while the frame count is below this.
    std::uint64_t resumeAt = 0;
    // Frame count plus one at which the current command began to wait. Zero means the clock is not
    // running, and the added one keeps a wait begun at frame 0 apart from that.
    std::uint64_t pressSince = 0;
    bool scriptOver = false;
    std::string failure;

    void Emit(const Json& e) const {
        if (sink) sink(e);
    }
    Json Event(const char* name) const { return LevelEvents::Event(world, name); }

    void Install();
    void FollowScene();
    void FollowPopups();
    PopupWatch::Report PopupReport();
    void FollowLevel();
    void Drive();
    bool LevelMove(const SimCommand& cmd, std::uint64_t now);
    bool ShopCommand(const SimCommand& cmd, std::uint64_t now);
    // True once `seconds` have passed since the command began to wait
    // (the first call starts the clock).
    bool WaitedTooLong(std::uint64_t now, double seconds);
    bool Press(const std::string& name, std::uint64_t now);
    std::vector<std::string> PressableNames() const;
    Json End(const char* reason) const;
};

// The callbacks capture this object, so they must not be called once it is gone.
void GameRun::Impl::Install() {
    backend.ui = &pointer;
    pointer.onClick = [this](engine::GameObject& control) {
        Json e = Event("button");
        e["name"] = control.name();
        Emit(e);
    };
    LevelEvents::Install(world, [this](const Json& e) { Emit(e); }, {}, {});
    shopLog.Install();
    MetaEvents& meta = MetaEvents::Current();
    meta.onDialog = [this](int level, int stars, const std::vector<int>& offers) {
        Json e = Event("dialog");
        e["level"] = level;
        e["stars"] = stars;
        e["offers"] = offers;
        Emit(e);
    };
    meta.onWalk = [this](int from, int to) {
        Json e = Event("walk");
        e["from"] = from;
        e["to"] = to;
        Emit(e);
    };
    meta.onStars = [this](int total) {
        Json e = Event("stars");
        e["total"] = total;
        Emit(e);
    };
    meta.onBack = [this](const std::string& rule) {
        Json e = Event("back");
        e["rule"] = rule;
        Emit(e);
    };
    // The ads controller and the promotion library are looked up once, here. One that did not
    // exist yet would be passed over for the whole run, which is why Run makes the service objects
    // first.
    if (Velmora::Utils::AdsController* ads = Velmora::Utils::AdsController::Instance())
        ads->OnShowAsked.AddListener([this](std::string_view format, bool shown) {
            Json e = Event("ad");
            e["format"] = std::string(format);
            e["shown"] = shown;
            Emit(e);
        });
    if (Korb::KorbLib* korb = Korb::KorbLib::korbLib)
        korb->OnEvent.AddListener([this](const std::string& label, const std::string& category, const std::string& action) {
            Json e = Event("usage");
            e["label"] = label;
            e["category"] = category;
            e["action"] = action;
            Emit(e);
        });
}

void GameRun::Impl::FollowScene() {
    const std::string& now = world.scenes().activeSceneName();
    if (now == scene) return;
    // Must come before the scene event, so that a reader sees the old scene's popups close before
    // the new scene starts.
    popups.CloseAll(PopupReport());
    scene = now;
    levelStarted = false;
    Json e = Event("scene");
    e["name"] = scene;
    Emit(e);
}

PopupWatch::Report GameRun::Impl::PopupReport() {
    return [this](const std::string& name, bool open) {
        Json e = Event("popup");
        e["name"] = name;
        e["open"] = open;
        Emit(e);
    };
}

void GameRun::Impl::FollowPopups() { popups.Follow(world, PopupReport()); }

// Emits the start event once per entry into the game scene, and only when the board has finished
// loading. Until then each step simply looks again.
void GameRun::Impl::FollowLevel() {
    if (levelStarted || scene != SceneNames::kGame) return;
    GameplayController* c = GameplayController::Instance;
    auto* board = c ? dynamic_cast<BubbleBoard*>(c->GetBoard()) : nullptr;
    if (!board || !board->isDoneLoading()) return;
    levelStarted = true;
    Emit(LevelEvents::Start(world, *c, *board, GlobalData::GetCurrentLevel(), options.seed));
}

// Returns true when the command is used up, whether played or skipped, and false when it must be
// tried again. Waiting for the level or the shooter runs no clock of its own, so the limit there
// is the run's maxSeconds.
bool GameRun::Impl::LevelMove(const SimCommand& cmd, std::uint64_t now) {
    GameplayController* c = scene == SceneNames::kGame ? GameplayController::Instance : nullptr;
    if (!c || !levelStarted) return false;
    // A move after the level has ended has nothing to act on.
    if (c->gameEnded) return true;
    if (!LevelEvents::ShooterReady(*c)) return false;
    if (cmd.kind == SimCommand::Kind::Shoot || cmd.kind == SimCommand::Kind::Swap) {
        const bool aims = cmd.kind == SimCommand::Kind::Shoot;
        switch (LevelEvents::BeforeMove(aims)) {
            case LevelEvents::HintStep::Wait: return false;
            case LevelEvents::HintStep::Tap:
                // The hint goes first, as a player taps it away; the move follows.
                backend.Tap(now + 1, LevelEvents::ScreenPoint(LevelEvents::AimPoint(*c, aims ? cmd.angle : 90.0f)));
                // Returning false keeps the move current. Drive tries it again at now + 2, after
                // the tap at now + 1 has been handled.
                resumeAt = now + 2;
                return false;
            case LevelEvents::HintStep::Go: break;
        }
    }
    switch (cmd.kind) {
        case SimCommand::Kind::Shoot:
            backend.Tap(now + 1, LevelEvents::ScreenPoint(LevelEvents::AimPoint(*c, cmd.angle, cmd.distance)));
            break;
        case SimCommand::Kind::Swap:
            if (c->swapBubbleArea) backend.Tap(now + 1, LevelEvents::ScreenPoint(c->swapBubbleArea->transform().position()));
            break;
        // The lantern is used by a direct call, at once, where shoot and swap queue a tap for the
        // next frame. Without a bottle, or without a swap area above, nothing happens but the move
        // still counts as played.
        case SimCommand::Kind::Lantern:
            if (Bottle* bottle = c->GetBottle()) bottle->UseBottle(cmd.lantern);
            break;
        default: break;
    }
    // Input is queued for now + 1, so the next command looks at the world only after that frame: a
    // shot sent at frame 100 lands its tap at 101, and the script goes on at 102.
    resumeAt = now + 2;
    return true;
}

// With 10 seconds the limit is 600 steps: a wait first asked about at frame 100 stores 101, is
// still in time at frame 700 (701 - 101 = 600) and is too long at 701. Callers set `pressSince`
// back to 0 on success, or the next command would inherit the running clock.
bool GameRun::Impl::WaitedTooLong(std::uint64_t now, double seconds) {
    if (pressSince == 0) pressSince = now + 1;
    return now + 1 - pressSince > StepsFor(seconds);
}

bool GameRun::Impl::ShopCommand(const SimCommand& cmd, std::uint64_t now) {
    // A booster is a move of the level: it waits for the shooter, and one
    // after the level has ended is skipped.
    if (ShopScript::NeedsShooter(cmd)) {
        GameplayController* c = scene == SceneNames::kGame ? GameplayController::Instance : nullptr;
        if (!c || !levelStarted) return false;
        if (c->gameEnded) return true;
        if (!LevelEvents::ShooterReady(*c)) return false;
    } else if (!CartController::cartcontroller) {
        // Between scenes there is no shop for a while.
        if (WaitedTooLong(now, kPressWaitSeconds)) failure = cmd.verb + " " + cmd.target + ": no shop in " + scene;
        return false;
    }
    std::string error;
    // A false from Try means that the command cannot be carried out yet, and it is repeated until
    // the time limit. A true with an error text is a final answer, and it fails the run below
    // without any further wait.
    if (!ShopScript::Try(cmd, world, error)) {
        if (WaitedTooLong(now, kPressWaitSeconds)) failure = cmd.verb + " " + cmd.target + ": nothing to do it with in " + scene;
        return false;
    }
    pressSince = 0;
    if (!error.empty()) failure = cmd.verb + " " + cmd.target + ": " + error;
    resumeAt = now + 2;
    return error.empty();
}

std::vector<std::string> GameRun::Impl::PressableNames() const {
    // The set sorts the names and drops duplicates, so the failure message lists each name once
    // and in a stable order.
    std::set<std::string> names;
    engine::Vector2 centre;
    for (engine::Button* b : world.FindObjectsOfType<engine::Button>())
        if (Pressable(world, *b, centre)) names.insert(b->gameObject().name());
    return {names.begin(), names.end()};
}

bool GameRun::Impl::Press(const std::string& name, std::uint64_t now) {
    engine::Vector2 centre;
    // Several objects may share a name; the first one that can be pressed is taken, and hidden or
    // covered ones are passed over.
    for (engine::Button* b : world.FindObjectsOfType<engine::Button>())
        if (b->gameObject().name() == name && Pressable(world, *b, centre)) {
            backend.Tap(now + 1, centre);
            resumeAt = now + 2;
            pressSince = 0;
            return true;
        }
    if (WaitedTooLong(now, kPressWaitSeconds)) {
        std::string list;
        for (const std::string& n : PressableNames()) list += (list.empty() ? "" : ", ") + n;
        failure = "no button '" + name + "' to press in " + scene + " (there are: " + (list.empty() ? "none" : list) + ")";
    }
    return false;
}

// Runs commands until one needs the world to move on. In the switch, `return` hands control back
// for a step, while `continue` goes straight to the next command at the same frame.
void GameRun::Impl::Drive() {
    const std::vector<RunCommand>& commands = options.script.commands;
    while (!scriptOver && failure.empty()) {
        const std::uint64_t now = world.frameCount();
        if (now < resumeAt) return;
        // Reached only after the last command's `resumeAt` has passed, so a closing wait runs in
        // full before the script counts as over.
        if (next >= commands.size()) {
            scriptOver = true;
            return;
        }
        const RunCommand& cmd = commands[next];
        switch (cmd.kind) {
            case RunCommand::Kind::Sim:
                if (cmd.sim.kind == SimCommand::Kind::Wait) {
                    // A wait of 1.5 s at frame 200 resumes at 290. A wait of 0 leaves `resumeAt`
                    // at now, and the next command runs in the same pass.
                    resumeAt = now + StepsFor(cmd.sim.seconds);
                    ++next;
                    continue;
                }
                if (cmd.sim.kind == SimCommand::Kind::Tap) {
                    backend.Tap(now + 1, GameSceneLayout::kQuietScreenPoint);
                    resumeAt = now + 2;
                    ++next;
                    return;
                }
                if (cmd.sim.kind == SimCommand::Kind::Shop) {
                    if (!ShopCommand(cmd.sim, now)) return;
                    ++next;
                    return;
                }
                if (!LevelMove(cmd.sim, now)) return;
                ++next;
                // A played move has set `resumeAt` to now + 2 and needs steps. A move skipped
                // because the level has ended left it alone, so a row of skipped moves takes no
                // simulated time.
                if (resumeAt > now) return;
                continue;
            case RunCommand::Kind::Press:
                if (!Press(cmd.name, now)) return;
                ++next;
                return;
            case RunCommand::Kind::Back:
                backend.KeyPress(now + 1, engine::Key::Escape);
                resumeAt = now + 2;
                ++next;
                return;
            case RunCommand::Kind::TapAt:
                backend.Tap(now + 1, FromScript(cmd.at));
                resumeAt = now + 2;
                ++next;
                return;
            case RunCommand::Kind::Drag: {
                // The whole gesture is queued at once. For 0.05 s at frame 100 there are 3 steps:
                // the finger goes down at 101, moves a third of the way at each of 102, 103 and
                // 104, lifts at 105, and the script resumes at 106. The minimum of 1 gives a
                // zero-second drag one move and keeps the division below from being by zero.
                const std::uint64_t steps = std::max<std::uint64_t>(1, StepsFor(cmd.seconds));
                const engine::Vector2 from = FromScript(cmd.at);
                // A distance only changes sign between y down and y up; the screen height applies
                // to points alone.
                const engine::Vector2 by{cmd.by.x, -cmd.by.y};
                backend.TouchBegan(now + 1, from);
                for (std::uint64_t i = 1; i <= steps; ++i)
                    backend.TouchMoved(now + 1 + i, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
                backend.TouchEnded(now + 2 + steps, from + by);
                resumeAt = now + 3 + steps;
                ++next;
                return;
            }
        }
    }
}

Json GameRun::Impl::End(const char* reason) const {
    Json e = Event("end");
    e["reason"] = reason;
    e["scene"] = scene;
    e["level"] = GlobalData::GetCurrentLevel();
    e["coins"] = LevelProgress::GetCoins();
    if (!failure.empty()) e["error"] = failure;
    return e;
}

GameRun::GameRun(RunOptions options) : options_(std::move(options)) {}
GameRun::~GameRun() = default;

int GameRun::Run(const Sink& sink) {
    // The folders are set before the preferences are reloaded, so that the saves are read from the
    // folder this run was given.
    if (!options_.dataDir.empty()) engine::Application::SetPersistentDataPath(options_.dataDir);
    if (!options_.contentDir.empty()) engine::Resources::SetContentRoot(options_.contentDir);
    Utilities::PlayerPrefs::Reload();
    engine::PreferenceStore::Reload();
    // A fresh launch of the game.
    GameEvents::Current().Clear();
    GlobalData::ResetForTests();
    IGameplayController::WinStreak = 0;
    LevelStatics::Reset();
    MetaStatics::Reset();
    engine::Application::ResetQuit();
    engine::Application::SetUrlOpeningEnabled(false);
    engine::Log::Clear();
    engine::AudioLog::Clear();
    engine::Random::Seed(options_.seed);
    TutorialController::tutorialsEnabled = options_.tutorials;

    GameScenes::Register();
    // Each level is dealt from the seed, so a level plays here as `sim` plays it.
    const std::uint64_t seed = options_.seed;
    // Registered after GameScenes::Register, so that this builder takes the game scene's place. It
    // seeds again at every build, so random numbers drawn in earlier scenes do not change how a
    // level is dealt. The seed is captured by value and depends on no object of this run.
    engine::SceneManager::RegisterScene(SceneNames::kGameIndex, std::string(SceneNames::kGame), [seed](engine::World& w) {
        engine::Random::Seed(seed);
        GameSceneBuilder::Build(w);
    });

    // A platform from the caller wins over `backend`; any name other than "desktop" installs none.
    // This happens before the service objects are made.
    GamePlatform::Install(options_.platform                ? options_.platform
                          : options_.backend == "desktop" ? std::make_shared<Velmora::Desktop::DesktopPlatform>(
                                                                engine::Application::PersistentDataPath())
                                                          : nullptr);
    Impl run(options_, sink);
    ServiceObjects::Ensure(run.world);
    run.Install();
    run.world.scenes().LoadSceneImmediately(std::string(SceneNames::kBoot));
    run.FollowScene();
    run.FollowPopups();

    const std::uint64_t maxSteps = StepsFor(options_.maxSeconds);
    const char* reason = "time";
    // The default 900 seconds allow 54000 steps. With a limit of 0 the loop is never entered and
    // the run ends with "time".
    while (run.world.frameCount() < maxSteps) {
        run.Drive();
        // Checked before the step, so a failed run ends at the frame where the command gave up.
        if (!run.failure.empty()) {
            reason = "error";
            break;
        }
        // An empty script does not end the run; it goes on until the game quits or the time is up.
        if (run.scriptOver && !options_.script.commands.empty()) {
            reason = "script";
            break;
        }
        if (run.loop.RunSteps(1) == 0) {
            reason = "quit";
            break;
        }
        // The scene goes first: it closes the old popups and clears `levelStarted`, and
        // FollowLevel relies on the current `scene`.
        run.FollowScene();
        run.FollowPopups();
        run.FollowLevel();
        // Steps run faster than real time, downloads do not: while a
        // promotion picture is on its way, each step gives it a moment.
        if (Korb::KorbLib* korb = Korb::KorbLib::korbLib; korb && korb->images().Downloading() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(kDownloadPace));
        run.shopLog.Poll();
        if (afterStep) afterStep(run.world);
        if (run.world.frameCount() % kAudioLogClearEvery == 0) engine::AudioLog::Clear();
    }
    // Compared as text, since == on two `const char*` would compare addresses.
    if (std::string_view(reason) == "quit") GamePlatform::Quitting();
    // Emitted while the world and the platform are still in place, since End reads the level and
    // the coins.
    run.Emit(run.End(reason));
    failure_ = run.failure;
    GameEvents::Current().Clear();
    // These handlers point into `run`, which is destroyed when this method returns.
    MetaEvents::Current().Clear();
    // The plain builder back for whoever runs next in this process.
    GameSceneBuilder::Register();
    GamePlatform::Uninstall();
    return failure_.empty() ? 0 : 2;
}
