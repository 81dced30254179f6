#include "app/sim/Simulator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/BoardJson.h"
#include "app/sim/LevelEvents.h"
#include "app/sim/ShopEventLog.h"
#include "app/sim/ShopScript.h"
#include "app/scenes/GameSceneBuilder.h"
#include "meta/GameSceneController.h"
#include "app/scenes/GameSceneLayout.h"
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
#include "play/LevelStatics.h"

namespace {

using nlohmann::ordered_json;

// The sound log only serves tests that look at it; a long run would pile it up.
constexpr std::uint64_t kAudioLogClearEvery = 1024;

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
        : options_(options),
          sink_(sink),
          loop_(world_, backend_),
          shopLog_([this](const char* name) { return Event(name); }, [this](const ordered_json& e) { Emit(e); }) {}
    ~LevelRun() { GameEvents::Current().Clear(); }
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    SimResult Play();

private:
    ordered_json Event(const char* name) const { return LevelEvents::Event(world_, name); }
    void Emit(const ordered_json& e) const {
        if (sink_) sink_(e);
    }
    void InstallEvents();
    void TryEmitStart();
    bool ShooterReady() const;
    void DriveScript();
    // After the level has ended: the script goes on only for the shop (the
    // extra-shots offer), and its shots wait for the shots bought.
    bool ScriptOutlivesLevel() const;
    // A shop command this frame; false while it waits.
    bool DriveShop(const SimCommand& cmd, std::uint64_t now);
    // A finger down on the world point in the coming step, up in the one after.
    void QueueTouch(engine::Vector3 point);
    engine::Vector3 AimPoint(float angle, float distance) const;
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
    ShopEventLog shopLog_;
    std::uint64_t shopDeadline_ = 0;  // a press gives up at this frame
};

void LevelRun::InstallEvents() {
    LevelEvents::Install(
        world_, [this](const ordered_json& e) { Emit(e); },
        [this](bool won) {
            won_ = won_ || won;
            if (decidedShotsLeft_ < 0 && controller_) decidedShotsLeft_ = controller_->ShotsLeft();
        },
        [this] { endMenu_ = true; });
    shopLog_.Install();
}

void LevelRun::TryEmitStart() {
    auto* board = controller_ ? dynamic_cast<BubbleBoard*>(controller_->GetBoard()) : nullptr;
    if (!board || !board->isDoneLoading()) return;
    started_ = true;
    Emit(LevelEvents::Start(world_, *controller_, *board, options_.level, options_.seed));
}

bool LevelRun::ShooterReady() const { return LevelEvents::ShooterReady(*controller_); }

engine::Vector3 LevelRun::AimPoint(float angle, float distance) const {
    return LevelEvents::AimPoint(*controller_, angle, distance);
}

void LevelRun::QueueTouch(engine::Vector3 point) { backend_.Tap(world_.frameCount() + 1, LevelEvents::ScreenPoint(point)); }

void LevelRun::DriveScript() {
    const std::vector<SimCommand>& commands = options_.script.commands;
    while (!scriptOver_) {
        // Nothing in a script can act on a level that has ended, so a wait
        // still running is cut short too; only the shop's offer is left.
        if (controller_->gameEnded && !ScriptOutlivesLevel()) {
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
            case SimCommand::Kind::Shop:
                if (!DriveShop(cmd, now)) return;
                resumeAt_ = now + 2;
                ++next_;
                return;
            case SimCommand::Kind::Shoot:
            case SimCommand::Kind::Swap:
                if (!ShooterReady()) return;
                if (cmd.kind == SimCommand::Kind::Shoot) QueueTouch(AimPoint(cmd.angle, cmd.distance));
                else if (controller_->swapBubbleArea) QueueTouch(controller_->swapBubbleArea->transform().position());
                resumeAt_ = now + 2;
                ++next_;
                return;
        }
    }
}

bool LevelRun::ScriptOutlivesLevel() const {
    const std::vector<SimCommand>& commands = options_.script.commands;
    if (next_ >= commands.size()) return false;
    // Shots bought in the offer: the level resumes and the script with it.
    if (!controller_->lstQueueBubble.empty()) return true;
    const SimCommand& cmd = commands[next_];
    if (cmd.kind != SimCommand::Kind::Wait && (cmd.kind != SimCommand::Kind::Shop || ShopScript::NeedsShooter(cmd)))
        return false;
    return std::any_of(commands.begin() + static_cast<std::ptrdiff_t>(next_), commands.end(),
                       [](const SimCommand& c) { return c.kind == SimCommand::Kind::Shop; });
}

bool LevelRun::DriveShop(const SimCommand& cmd, std::uint64_t now) {
    if (ShopScript::NeedsShooter(cmd) && !ShooterReady()) return false;
    if (shopDeadline_ == 0) shopDeadline_ = now + StepsFor(ShopScript::kPressPatience);
    std::string error;
    if (!ShopScript::Try(cmd, world_, error)) {
        if (now < shopDeadline_) return false;
        error = "no button " + cmd.target + " to press";
    }
    shopDeadline_ = 0;
    if (!error.empty()) std::fprintf(stderr, "sim: script line %d: %s\n", cmd.line, error.c_str());
    return true;
}

SimResult LevelRun::Play() {
    InstallEvents();
    // Seeded again here so a level plays the same from the content folder
    // and from a file, whatever the loader drew.
    engine::Random::Seed(options_.seed);
    world_.scenes().LoadSceneImmediately(std::string(GameSceneBuilder::kSceneName));
    controller_ = GameplayController::Instance;
    if (controller_) controller_->autoDeclineExtraShotOffer = false;

    const std::uint64_t maxSteps = StepsFor(options_.maxSeconds);
    while (controller_ && world_.frameCount() < maxSteps && !endMenu_) {
        if (started_) DriveScript();
        if (scriptOver_ && controller_->extraShotOfferOpen) controller_->DeclineExtraShotOffer();
        loop_.RunSteps(1);
        shopLog_.Poll();
        // Ten shots bought undo a defeat: the level is undecided again.
        if (decidedShotsLeft_ >= 0 && !won_ && !controller_->gameEnded) decidedShotsLeft_ = -1;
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
    if (!options_.dataDir.empty()) engine::Application::SetPersistentDataPath(options_.dataDir);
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
            if (const auto& error = GlobalData::LastLoadError())
                throw SimError("level " + std::to_string(level) + " not loaded: " + error->what());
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
