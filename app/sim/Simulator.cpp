#include "app/sim/Simulator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/BoardJson.h"
#include "app/scenes/GameSceneBuilder.h"
#include "app/scenes/GameSceneController.h"
#include "app/scenes/GameSceneLayout.h"
#include "board/BoardInvariants.h"
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/GameEvents.h"
#include "board/GlobalData.h"
#include "board/IGameplayController.h"
#include "board/LevelDataError.h"
#include "board/LevelProgress.h"
#include "board/MapData.h"
#include "board/PlayerPrefs.h"
#include "engine/Application.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/DataFolder.h"
#include "engine/GameLoop.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "play/Bottle.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "board/LevelStatics.h"

namespace {

using nlohmann::ordered_json;

// The sound log only serves tests that look at it; a long run would pile it up.
constexpr std::uint64_t kAudioLogClearEvery = 1024;

double F(float f) { return BoardJson::ShortestDecimal(f); }
ordered_json Point(engine::Vector3 v) { return ordered_json::array({F(v.x), F(v.y)}); }
// A lantern by the colour of the bubbles that fill it.
const char* ColourName(int colourId) {
    switch (colourId) {
        case 0: return "blue";
        case 1: return "red";
        case 2: return "yellow";
        case 3: return "green";
        default: return "none";
    }
}

std::uint64_t StepsFor(double seconds) {
    const double steps = std::round(seconds * Simulator::kStepsPerSecond);
    // Anything past a day of play is past every time bound anyway.
    constexpr double kCap = 86400.0 * Simulator::kStepsPerSecond;
    return static_cast<std::uint64_t>(std::clamp(steps, 0.0, kCap));
}

// What the game has for the whole run and what one level leaves behind, as
// a fresh process starts with it.
void ResetRunState() {
    GameEvents::Current().Clear();
    GlobalData::PreloadedMapData.clear();
    GlobalData::DataLoaded = false;
    GlobalData::gameMode = GlobalData::PUZZLE_MODE;
    IGameplayController::WinStreak = 0;
    LevelStatics::Reset();
    GameSceneController::needShowFade = false;
    engine::Application::ResetQuit();
    engine::Log::Clear();
    engine::AudioLog::Clear();
}

// One level from the scene's first step to its end.
class LevelRun {
public:
    LevelRun(const SimOptions& options, const Simulator::EventSink& sink)
        : options_(options), sink_(sink), loop_(world_, backend_) {}
    ~LevelRun() { GameEvents::Current().Clear(); }
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    SimResult Play();

private:
    ordered_json Event(const char* name) const {
        ordered_json e;
        e["event"] = name;
        e["frame"] = world_.frameCount();
        return e;
    }
    void Emit(const ordered_json& e) const {
        if (sink_) sink_(e);
    }
    void InstallEvents();
    void TryEmitStart();
    bool ShooterReady() const;
    void DriveScript();
    // A finger down on the world point in the coming step, up in the one after.
    void QueueTouch(engine::Vector3 point);
    engine::Vector3 AimPoint(float angle) const;
    SimResult Finish();

    const SimOptions& options_;
    const Simulator::EventSink& sink_;
    engine::World world_;
    engine::HeadlessBackend backend_;
    engine::GameLoop loop_;
    GameplayController* controller_ = nullptr;

    bool started_ = false;
    bool endMenu_ = false;
    bool won_ = false;
    int decidedShotsLeft_ = -1;
    std::size_t next_ = 0;
    std::uint64_t resumeAt_ = 0;  // no command starts before this frame
    bool scriptOver_ = false;
    // The last shoot's touch, until the game takes it as a shot or shows it
    // took none.
    int invariantFaults_ = 0;
    const SimCommand* awaitingShot_ = nullptr;
    std::uint64_t shotTouchAt_ = 0;
    void CheckIgnoredShot();
};

void LevelRun::CheckIgnoredShot() {
    if (!awaitingShot_ || world_.frameCount() < shotTouchAt_ + 2) return;
    const GameplayController& c = *controller_;
    // A taken touch starts the throw at once and keeps isShooting up until
    // the shot has resolved; onShot fires in between.
    if (c.isShooting || c.isThrowing) return;
    ordered_json e = Event("ignored");
    e["line"] = awaitingShot_->line;
    e["command"] = "shoot";
    e["angle"] = F(awaitingShot_->angle);
    e["reason"] = "the touch did not reach the play area";
    awaitingShot_ = nullptr;
    Emit(e);
}

void LevelRun::InstallEvents() {
    GameEvents& ev = GameEvents::Current();
    ev.Clear();
    ev.onReady = [this] { Emit(Event("ready")); };
    ev.onShot = [this](float angle, int id, int effectID, int shotsLeft) {
        awaitingShot_ = nullptr;
        ordered_json e = Event("shot");
        e["angle"] = F(angle);
        e["ID"] = id;
        e["effectID"] = effectID;
        e["shotsLeft"] = shotsLeft;
        Emit(e);
    };
    ev.onLand = [this](int x, int y, int id) {
        ordered_json e = Event("land");
        e["x"] = x;
        e["y"] = y;
        e["ID"] = id;
        Emit(e);
    };
    const auto points = [this](const char* name, const Bubble& b, int given) {
        ordered_json e = Event(name);
        e["x"] = b._positionX;
        e["y"] = b._positionY;
        e["ID"] = b.ID;
        e["subID"] = b.subID;
        e["points"] = given;
        Emit(e);
    };
    ev.onPop = [points](const Bubble& b, int given) { points("pop", b, given); };
    ev.onFall = [points](const Bubble& b, int given) { points("fall", b, given); };
    ev.onRescued = [this](int result, int target) {
        ordered_json e = Event("rescued");
        e["result"] = result;
        e["target"] = target;
        Emit(e);
    };
    const auto decided = [this](const char* name) {
        if (decidedShotsLeft_ < 0 && controller_) decidedShotsLeft_ = controller_->ShotsLeft();
        Emit(Event(name));
    };
    ev.onVictory = [this, decided] {
        won_ = true;
        decided("victory");
    };
    ev.onDefeat = [decided] { decided("defeat"); };
    ev.onEndMenu = [this] { endMenu_ = true; };
    ev.onLantern = [this](int colour, float fill) {
        ordered_json e = Event("lantern");
        e["color"] = ColourName(colour);
        e["fill"] = F(fill);
        Emit(e);
    };
    ev.onPower = [this](int effectID) {
        ordered_json e = Event("power");
        e["effectID"] = effectID;
        Emit(e);
    };
    const auto cell = [this](const char* name, int x, int y, int id) {
        ordered_json e = Event(name);
        e["x"] = x;
        e["y"] = y;
        e["ID"] = id;
        return e;
    };
    ev.onCannon = [this, cell](int x, int y, int id) { Emit(cell("cannon", x, y, id)); };
    ev.onMorph = [this, cell](int x, int y, int id) { Emit(cell("morph", x, y, id)); };
    ev.onGift = [this, cell](int x, int y, int id, int subID) {
        ordered_json e = cell("gift", x, y, id);
        e["subID"] = subID;
        Emit(e);
    };
}

void LevelRun::TryEmitStart() {
    auto* board = controller_ ? dynamic_cast<BubbleBoard*>(controller_->GetBoard()) : nullptr;
    if (!board || !board->isDoneLoading()) return;
    started_ = true;
    const MapData* md = board->GetMapData();
    ordered_json e = Event("start");
    e["level"] = options_.level;
    e["seed"] = options_.seed;
    e["moves"] = md ? md->moves : 0;
    e["target"] = md ? md->target : 0;
    e["targets"] = md ? md->targets : std::array<int, 3>{};
    ordered_json g;
    g["leftWall"] = F(IGameplayController::LeftWall);
    g["rightWall"] = F(IGameplayController::RightWall);
    g["topWall"] = F(IGameplayController::TopWall);
    g["botWall"] = F(IGameplayController::BotWall);
    g["radius"] = F(Bubble::BUBBLE_RADIUS);
    g["collideRadius"] = F(Bubble::BUBBLE_COLLIDE_RADIUS);
    const auto slot = [](const engine::Transform* t) { return Point(t ? t->position() : engine::Vector3::zero()); };
    g["loaded"] = slot(controller_->LoadedPosition);
    g["waiting"] = slot(controller_->WaitingPosition);
    g["board"] = Point(board->transform().position());
    e["geometry"] = std::move(g);
    e["board"] = BoardJson::ToJson(*board);
    Emit(e);
}

bool LevelRun::ShooterReady() const {
    const GameplayController& c = *controller_;
    IBubbleBoard* board = c.GetBoard();
    const Bubble* loaded = c._loadedBubble;
    // isThrowing and bubbleSwapping as well: a touch then would start a
    // second throw or be swallowed by the swap.
    return c.gameStarted && !c.gameEnded && !c.gamePaused && !c.isShooting && !c.isThrowing && !c.bubbleSwapping &&
           board && !board->IsMoving() && loaded && !loaded->isMoving && c.shootDelay <= 0;
}

engine::Vector3 LevelRun::AimPoint(float angle) const {
    const engine::Vector3 from = controller_->LoadedPosition ? controller_->LoadedPosition->position()
                                                             : GameSceneLayout::kLoadedPosition;
    const double rad = static_cast<double>(angle) * 3.14159265358979323846 / 180.0;
    return {from.x + Simulator::kAimDistance * static_cast<float>(std::cos(rad)),
            from.y + Simulator::kAimDistance * static_cast<float>(std::sin(rad)), from.z};
}

void LevelRun::QueueTouch(engine::Vector3 point) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 s = camera->WorldToScreenPoint(point);
    backend_.Tap(world_.frameCount() + 1, {s.x, s.y});
}

void LevelRun::DriveScript() {
    const std::vector<SimCommand>& commands = options_.script.commands;
    while (!scriptOver_) {
        // Nothing in a script can act on a level that has ended, so a wait
        // still running is cut short too.
        if (controller_->gameEnded) {
            scriptOver_ = true;
            return;
        }
        const std::uint64_t now = world_.frameCount();
        if (now < resumeAt_) return;
        if (next_ >= commands.size()) {
            scriptOver_ = true;
            return;
        }
        const SimCommand& cmd = commands[next_];
        switch (cmd.kind) {
            case SimCommand::Kind::Wait:
                resumeAt_ = now + StepsFor(cmd.seconds);
                ++next_;
                break;
            case SimCommand::Kind::Tap:
                backend_.Tap(now + 1, GameSceneLayout::kQuietScreenPoint);
                resumeAt_ = now + 2;
                ++next_;
                return;
            case SimCommand::Kind::Lantern:
                if (!ShooterReady()) return;
                // What the lantern's button does when it is tapped.
                if (controller_->bottles)
                    if (Bottle* bottle = controller_->bottles->GetComponent<Bottle>()) bottle->UseBottle(cmd.lantern);
                resumeAt_ = now + 2;
                ++next_;
                return;
            case SimCommand::Kind::Shoot:
            case SimCommand::Kind::Swap:
                if (!ShooterReady()) return;
                if (cmd.kind == SimCommand::Kind::Shoot) {
                    QueueTouch(AimPoint(cmd.angle));
                    awaitingShot_ = &cmd;
                    shotTouchAt_ = now;
                }
                else if (controller_->swapBubbleArea) QueueTouch(controller_->swapBubbleArea->transform().position());
                resumeAt_ = now + 2;
                ++next_;
                return;
        }
    }
}

SimResult LevelRun::Play() {
    InstallEvents();
    struct CheckScope {
        bool was = BoardInvariants::Enabled();
        ~CheckScope() {
            BoardInvariants::SetViolationHandler(nullptr);
            BoardInvariants::SetEnabled(was);
        }
    } checkScope;
    if (options_.check) {
        BoardInvariants::SetEnabled(true);
        BoardInvariants::SetViolationHandler([this](const std::vector<std::string>& faults) {
            ++invariantFaults_;
            ordered_json e = Event("invariant");
            e["faults"] = faults;
            Emit(e);
        });
    }
    // Seeded again here so a level plays the same from the content folder
    // and from a file, whatever the loader drew.
    engine::Random::Seed(options_.seed);
    world_.scenes().LoadSceneImmediately(std::string(GameSceneBuilder::kSceneName));
    controller_ = GameplayController::Instance;
    if (controller_) controller_->autoDeclineExtraShotOffer = false;

    const std::uint64_t maxSteps = StepsFor(options_.maxSeconds);
    while (controller_ && world_.frameCount() < maxSteps && !endMenu_) {
        if (started_) {
            CheckIgnoredShot();
            DriveScript();
        }
        if (scriptOver_ && controller_->extraShotOfferOpen) controller_->DeclineExtraShotOffer();
        loop_.RunSteps(1);
        if (!started_) TryEmitStart();
        if (world_.frameCount() % kAudioLogClearEvery == 0) engine::AudioLog::Clear();
    }
    return Finish();
}

SimResult LevelRun::Finish() {
    const GameManager* gm = GameManager::currentInstance;
    SimResult r;
    r.outcome = !endMenu_ ? "timeout" : won_ ? "won" : "lost";
    r.score = gm ? gm->CurrentScore : 0;
    r.stars = (r.outcome == "won" && gm) ? LevelProgress::StarsFor(gm->CurrentScore, gm->StarTargets) : 0;
    r.shotsLeft = decidedShotsLeft_ >= 0 ? decidedShotsLeft_ : controller_ ? controller_->ShotsLeft() : 0;
    r.rescued = gm ? gm->result : 0;
    r.target = gm ? gm->targetKid : 0;
    r.coins = LevelProgress::GetCoins();
    r.frames = world_.frameCount();
    r.saveFailures = engine::DataFolder::SaveFailures();
    r.invariantFaults = invariantFaults_;
    if (auto* board = controller_ ? dynamic_cast<BubbleBoard*>(controller_->GetBoard()) : nullptr)
        r.finalBoard = BoardJson::ToJson(*board).dump();

    ordered_json e = Event("end");
    e["outcome"] = r.outcome;
    e["score"] = r.score;
    e["stars"] = r.stars;
    e["shotsLeft"] = r.shotsLeft;
    e["rescued"] = r.rescued;
    e["target"] = r.target;
    e["coins"] = r.coins;
    Emit(e);
    return r;
}

}  // namespace

void Simulator::PrepareRun() const {
    if (!options_.dataDir.empty()) {
        const auto folder = engine::DataFolder::Open(options_.dataDir);
        if (folder.status == engine::DataFolder::Status::Unusable) throw SimError(folder.message);
    }
    engine::DataFolder::ClearSaveFailures();
    if (!options_.contentDir.empty()) engine::Resources::SetContentRoot(options_.contentDir);
    Utilities::PlayerPrefs::Reload();
    engine::PreferenceStore::Reload();
    ResetRunState();

    const int level = options_.level;
    if (level < 1 || level > GlobalData::LEVEL_COUNT)
        throw SimError("level " + std::to_string(level) + " is not a level of the game (1 to " +
                       std::to_string(GlobalData::LEVEL_COUNT) + ")");
    // The loader draws replacement colours too: seed it as well.
    engine::Random::Seed(options_.seed);
    if (!options_.levelFile.empty()) {
        try {
            GlobalData::LoadSingleLevel(options_.levelFile, level);
        } catch (const LevelDataError& e) {
            throw SimError(e.what());
        }
    } else {
        GlobalData::LoadLevelData();
        if (!GlobalData::PreloadedMapData.count(level)) {
            if (const LevelDataError* error = GlobalData::LoadErrorOf(level)) throw SimError(error->what());
            throw SimError("level " + std::to_string(level) + " not loaded");
        }
    }
    GlobalData::SetCurrentLevel(level);
    GlobalData::gameMode = GlobalData::PUZZLE_MODE;
}

SimResult Simulator::Run(const EventSink& sink) {
    PrepareRun();
    GameSceneBuilder::Register();
    LevelRun run(options_, sink);
    return run.Play();
}
