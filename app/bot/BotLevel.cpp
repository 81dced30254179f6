#include "app/bot/BotLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/bot/BotBoosters.h"
#include "app/bot/BotFork.h"
#include "app/bot/LanternPanel.h"
#include "app/bot/BotPlanner.h"
#include "app/scenes/GameSceneBuilder.h"
#include "app/scenes/GameSceneLayout.h"
#include "app/sim/Simulator.h"
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleCatalogue.h"
#include "board/GameEvents.h"
#include "board/LevelProgress.h"
#include "board/MapData.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "meta/BoosterManager.h"
#include "meta/ShopCatalogue.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"

namespace {
constexpr int kStepsPerSecond = 60;
// How far from the launcher the finger goes down for a shot: first as the
// simulator aims, then the other places along the line, nearest first.
constexpr float kAimDistances[] = {Simulator::kAimDistance, 1.1f, 0.8f, 0.5f, 2.0f, 2.6f, 3.3f};
// The sound log only serves tests that look at it; a long run would pile it up.
constexpr std::uint64_t kAudioLogClearEvery = 1024;
constexpr int kMaxStalls = 5;
// A look-ahead gives up on a shot that has not settled in this long.
constexpr std::uint64_t kProbeFrames = 40 * kStepsPerSecond;

std::uint64_t StepsFor(double seconds) {
    const double steps = std::round(seconds * kStepsPerSecond);
    return static_cast<std::uint64_t>(std::clamp(steps, 0.0, 86400.0 * kStepsPerSecond));
}

std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
    return buffer;
}
}  // namespace

std::string BotAction::ScriptLine() const {
    switch (kind) {
        case Kind::Shoot:
            return "shoot " + Number(angle) +
                   (distance > 0 && distance != Simulator::kAimDistance ? " " + Number(distance) : "");
        case Kind::Swap: return "swap";
        case Kind::Lantern: return std::string("lantern ") + LanternPanel::kNames[std::clamp(lantern, 0, 3)];
        case Kind::Booster:
            return "booster " + std::string(ShopCatalogue::BarButtonName(static_cast<Configurations::BoosterItem>(lantern)));
    }
    return {};
}

BotLevel::BotLevel(const BotLevelOptions& options)
    : options_(options),
      boosters_(options.boosters ? std::make_unique<BotBoosters>() : nullptr),
      loop_(world_, backend_) {}

BotLevel::~BotLevel() { GameEvents::Current().Clear(); }

BubbleBoard* BotLevel::board() const {
    return controller_ ? dynamic_cast<BubbleBoard*>(controller_->GetBoard()) : nullptr;
}

void BotLevel::InstallEvents() {
    GameEvents& ev = GameEvents::Current();
    ev.Clear();
    ev.onShot = [this](float, int, int, int) {
        ++shotsFired_;
        awaitingLanding_ = true;
        fewestBeforeLastShot_ = fewestLeft_;
        inHandAtLastShot_ = inHand_;
        lastShotSwapped_ = swappedSinceShot_;
        swappedSinceShot_ = false;
    };
    ev.onLand = [this](int x, int y, int) {
        landed_ = true;
        landX_ = x;
        landY_ = y;
        newLanding_ = awaitingLanding_;
        awaitingLanding_ = false;
    };
    ev.onPop = [this](const Bubble&, int) { ++pops_; };
    ev.onFall = [this](const Bubble&, int) { ++falls_; };
    ev.onRescued = [this](int result, int) { rescued_ = result; };
    const auto decided = [this] {
        if (decidedShotsLeft_ < 0 && controller_) decidedShotsLeft_ = controller_->ShotsLeft();
    };
    ev.onVictory = [this, decided] {
        won_ = true;
        decided();
    };
    ev.onDefeat = decided;
    ev.onEndMenu = [this] { endMenu_ = true; };
}

void BotLevel::Start() {
    GameSceneBuilder::Register();
    InstallEvents();
    // Seeded here as the simulator seeds, so its replay of the script matches.
    engine::Random::Seed(options_.seed);
    world_.scenes().LoadSceneImmediately(std::string(GameSceneBuilder::kSceneName));
    controller_ = GameplayController::Instance;
    if (controller_) controller_->autoDeclineExtraShotOffer = false;
    camera_ = engine::Camera::main();
    maxSteps_ = StepsFor(options_.maxSeconds);
}

bool BotLevel::Over() const { return !controller_ || world_.frameCount() >= maxSteps_ || endMenu_; }

void BotLevel::StepFrame() {
    if (controller_->gameEnded && controller_->extraShotOfferOpen) controller_->DeclineExtraShotOffer();
    loop_.RunSteps(1);
    if (!started_) {
        BubbleBoard* b = board();
        started_ = b && b->isDoneLoading();
    }
    if (started_ && decidedShotsLeft_ < 0) {
        inHand_ = ShotsLeft();
        fewestLeft_ = std::min(fewestLeft_, inHand_);
    }
    if (world_.frameCount() % kAudioLogClearEvery == 0) engine::AudioLog::Clear();
}

bool BotLevel::ShooterReady() const {
    const GameplayController& c = *controller_;
    IBubbleBoard* b = c.GetBoard();
    const Bubble* loaded = c._loadedBubble;
    return c.gameStarted && !c.gameEnded && !c.gamePaused && !c.isShooting && !c.isThrowing && !c.bubbleSwapping &&
           b && !b->IsMoving() && loaded && !loaded->isMoving && c.shootDelay <= 0;
}

bool BotLevel::MayAct() const {
    return started_ && !controller_->gameEnded && world_.frameCount() >= resumeAt_ && ShooterReady();
}

engine::Vector3 BotLevel::LaunchPoint() const {
    return controller_->LoadedPosition ? controller_->LoadedPosition->position() : GameSceneLayout::kLoadedPosition;
}

engine::Vector3 BotLevel::AimPoint(float angle, float distance) const {
    const engine::Vector3 from = LaunchPoint();
    const double rad = static_cast<double>(angle) * 3.14159265358979323846 / 180.0;
    // The simulator's own arithmetic, so its replay touches the same point.
    return {from.x + distance * static_cast<float>(std::cos(rad)), from.y + distance * static_cast<float>(std::sin(rad)),
            from.z};
}

float BotLevel::AimDistance(float angle) const {
    // Something in front of the play area (a bubble hanging low) may take
    // the touch: then nearer the launcher or further out along the same line.
    for (const float d : kAimDistances)
        if (controller_->IsOnPlayArea(AimPoint(angle, d))) return d;
    return kAimDistances[0];
}

float BotLevel::LaunchHeading(float angle) const {
    // The finger's point goes to the screen and back, as the touch does.
    engine::Vector3 p = AimPoint(angle, AimDistance(angle));
    if (camera_) {
        const engine::Vector3 s = camera_->WorldToScreenPoint(p);
        p = camera_->ScreenToWorldPoint({s.x, s.y, 0});
    }
    return engine::Vector2(p - LaunchPoint()).AngleDegrees();
}

void BotLevel::QueueTouch(engine::Vector3 point) {
    if (!camera_) return;
    const engine::Vector3 s = camera_->WorldToScreenPoint(point);
    backend_.Tap(world_.frameCount() + 1, {s.x, s.y});
}

bool BotLevel::TryAct(BotAction& move) {
    if (!MayAct()) return false;
    switch (move.kind) {
        case BotAction::Kind::Shoot:
            move.distance = AimDistance(move.angle);
            QueueTouch(AimPoint(move.angle, move.distance));
            break;
        case BotAction::Kind::Swap:
            swappedSinceShot_ = true;
            if (controller_->swapBubbleArea) QueueTouch(controller_->swapBubbleArea->transform().position());
            break;
        case BotAction::Kind::Lantern: LanternPanel(*controller_).Use(move.lantern); break;
        case BotAction::Kind::Booster:
            if (controller_->booster)
                if (auto* bar = controller_->booster->GetComponent<BoosterManager>())
                    bar->UseBooster(std::string(ShopCatalogue::BarButtonName(static_cast<Configurations::BoosterItem>(move.lantern))));
            break;
    }
    resumeAt_ = world_.frameCount() + 2;
    return true;
}

int BotLevel::ShotsLeft() const { return controller_ ? controller_->ShotsLeft() : 0; }

BoardAssessment BotLevel::Assess() const {
    BubbleBoard* b = board();
    if (!b) return {};
    const Bubble* loaded = controller_->_loadedBubble;
    const Bubble* waiting = controller_->_waitingBubble;
    return BoardAssessment::Of(*b, loaded ? loaded->ID : -1, waiting ? waiting->ID : -1);
}

BotLevelResult BotLevel::Play(BotPlanner& planner) {
    Start();
    BotLevelResult r;
    r.level = options_.level;
    r.seed = options_.seed;
    std::vector<BotAction> plan;
    std::size_t next = 0;
    // Plans played out without a shot leaving: a move the game does not take.
    int stalls = 0;
    int firedAtPlan = -1;
    while (!Over()) {
        if (MayAct()) {
            // A booster goes on before the shot is planned, so the plan sees it.
            std::optional<BotAction> booster =
                boosters_ && next >= plan.size() ? boosters_->Next(*this) : std::nullopt;
            if (booster) {
                if (TryAct(*booster)) r.script.push_back(booster->ScriptLine());
                StepFrame();
                continue;
            }
            if (next >= plan.size()) {
                stalls = shotsFired_ == firedAtPlan ? stalls + 1 : 0;
                // The shooter keeps turning its moves down: stop rather than ask forever.
                if (stalls >= kMaxStalls) break;
                firedAtPlan = shotsFired_;
                plan = planner.Plan(*this);
                next = 0;
            }
            if (next < plan.size() && TryAct(plan[next])) r.script.push_back(plan[next++].ScriptLine());
        }
        StepFrame();
        if (newLanding_) {
            newLanding_ = false;
            planner.Landed(landX_, landY_);
        }
    }
    const GameManager* gm = GameManager::currentInstance;
    r.outcome = !endMenu_ ? "timeout" : won_ ? "won" : "lost";
    r.score = gm ? gm->CurrentScore : 0;
    r.stars = (r.outcome == "won" && gm) ? LevelProgress::StarsFor(gm->CurrentScore, gm->StarTargets) : 0;
    r.shotsLeft = decidedShotsLeft_ >= 0 ? decidedShotsLeft_ : ShotsLeft();
    r.shotsUsed = shotsFired_;
    r.rescued = gm ? gm->result : 0;
    r.target = gm ? gm->targetKid : 0;
    if (BubbleBoard* b = board(); b && b->mapData) r.moves = b->mapData->moves;
    if (r.outcome == "won") {
        r.shotsNeeded = r.moves - std::min(fewestBeforeLastShot_, r.moves) + 1;
        if (lastShotSwapped_) r.shotsNeeded = std::max(r.shotsNeeded, r.moves - inHandAtLastShot_ + 2);
    }
    r.frames = world_.frameCount();
    r.probes = BotFork::Count();
    r.failedProbes = BotFork::Failures();
    r.tracesChecked = planner.tracesChecked();
    r.tracesRight = planner.tracesRight();
    return r;
}

bool BotLevel::DeathListed() const {
    for (const Bubble* k : controller_->KillList)
        if (k && k->ID == BubbleCatalogue::ID_DEATH) return true;
    return false;
}

bool BotLevel::ShotSettled() const {
    BubbleBoard* b = board();
    if (!landed_ || !b || b->needUpdateBoard || !controller_->_flyingBubbles.empty()) return false;
    // A power going off may reach further than the list says yet.
    for (const Bubble* k : controller_->KillList)
        if (k && k->effectID != 0) return false;
    const Bubble* shot = b->BubbleAt(landX_, landY_);
    if (!shot) return true;
    if (shot->effectID != 0) return false;
    // A death bubble the shot touched goes off a moment later.
    for (const Bubble* n : shot->linkedBubbles)
        if (n && n->ID == BubbleCatalogue::ID_DEATH) return false;
    return true;
}

ProbeReport BotLevel::Probe(const std::vector<BotAction>& moves, bool quick) {
    ProbeReport p;
    const GameManager* gm = GameManager::currentInstance;
    const int scoreBefore = gm ? gm->CurrentScore : 0;
    const int rescuedBefore = gm ? gm->result : 0;
    const int shotsBefore = shotsFired_;
    const int banditsBefore = controller_->ReduedShootBubble;
    const int plusesBefore = controller_->AddedShootBubble;
    p.shotsLeftBefore = ShotsLeft();
    pops_ = falls_ = 0;
    landed_ = false;
    const std::uint64_t from = world_.frameCount();
    const std::uint64_t until = from + kProbeFrames;
    std::size_t next = 0;
    bool deathBurst = false;
    while (!Over() && world_.frameCount() < until && !controller_->gameEnded) {
        if (MayAct()) {
            if (next >= moves.size()) break;
            BotAction move = moves[next];
            if (TryAct(move)) ++next;
        }
        StepFrame();
        // A death bubble listed to burst before the last kid is free ends
        // the level when its turn in the wave comes, which may be after the
        // shooter is ready again.
        if (!won_ && DeathListed()) {
            deathBurst = true;
            break;
        }
        if (quick && next >= moves.size() && shotsFired_ > shotsBefore && ShotSettled()) break;
    }
    p.outcome = won_                                   ? ProbeReport::Won
                : controller_->gameEnded || deathBurst ? ProbeReport::Lost
                : world_.frameCount() >= until         ? ProbeReport::OutOfTime
                                                       : ProbeReport::Playing;
    p.fired = shotsFired_ > shotsBefore;
    p.landed = landed_;
    p.landX = landX_;
    p.landY = landY_;
    // A quick look stops before the bursts play: what is listed will go.
    p.pops = pops_ + static_cast<int>(controller_->KillList.size());
    p.falls = falls_ + static_cast<int>(controller_->DropList.size());
    p.kidsFreed = (gm ? gm->result : 0) - rescuedBefore;
    p.scoreGain = (gm ? gm->CurrentScore : 0) - scoreBefore;
    // A Bandit's "-2" and a "+2" are counted when their bubble is listed and
    // take effect when it bursts.
    p.shotsLeft = ShotsLeft() - 2 * (controller_->ReduedShootBubble - banditsBefore) +
                  2 * (controller_->AddedShootBubble - plusesBefore);
    p.frames = static_cast<int>(world_.frameCount() - from);
    p.after = Assess();
    return p;
}
