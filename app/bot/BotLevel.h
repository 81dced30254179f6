#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bot/BoardAssessment.h"
#include "engine/GameLoop.h"
#include "engine/HeadlessBackend.h"
#include "engine/Vector.h"
#include "engine/World.h"

class BotBoosters;
class BubbleBoard;
namespace engine {
class Camera;
}  // namespace engine
class GameplayController;
class BotPlanner;

// One move of the bot, as a script line says it.
struct BotAction {
    enum class Kind { Shoot, Swap, Lantern, Booster };
    Kind kind = Kind::Shoot;
    float angle = 90;  // Shoot: degrees from +x, counter-clockwise
    // Shoot: how far from the launcher the finger goes down along the aim;
    // 0 until the shot is played (the bot picks it then).
    float distance = 0;
    int lantern = 0;  // Lantern: index into LanternPanel::kNames; Booster: its BoosterItem 0..6
    // The line for the simulator's script ("shoot 87.5", "shoot 87.5 1.1",
    // "swap", "lantern red"); the distance is left out where it is the
    // simulator's own.
    std::string ScriptLine() const;

    static BotAction Shoot(float angle) { return {Kind::Shoot, angle, 0, 0}; }
    static BotAction Swap() { return {Kind::Swap, 90, 0, 0}; }
    static BotAction Lantern(int lantern) { return {Kind::Lantern, 90, 0, lantern}; }
};

// What a look-ahead copy of the game saw after playing some moves, up to the
// next moment the shooter was ready again or the level's end.
struct ProbeReport {
    enum Outcome { Playing = 0, Won = 1, Lost = 2, OutOfTime = 3 };
    int outcome = Playing;
    bool fired = false;
    int landX = 0;
    int landY = 0;
    bool landed = false;
    int pops = 0;
    int falls = 0;
    int kidsFreed = 0;
    int scoreGain = 0;
    int shotsLeftBefore = 0;
    int shotsLeft = 0;
    int frames = 0;
    BoardAssessment after;
};

// The level, the seed and the bound on simulated time of one bot run.
struct BotLevelOptions {
    int level = 1;
    std::uint64_t seed = 1;
    double maxSeconds = 900;
    // Uses the booster bar (BotBoosters); the store must hold the stock.
    bool boosters = false;
};

// How a bot run ended, in the terms of the simulator's "end" event.
struct BotLevelResult {
    int level = 0;
    std::uint64_t seed = 0;
    std::string model;    // the player model that chose the moves
    std::string outcome;  // "won", "lost" or "timeout"
    int score = 0;
    int stars = 0;
    int shotsUsed = 0;
    int shotsLeft = 0;
    int moves = 0;  // the level's shot budget
    int rescued = 0;
    int target = 0;
    // A won run: the smallest budget it would have been won with, playing
    // exactly the same (the shots in hand never ran out before the last).
    int shotsNeeded = 0;
    std::uint64_t frames = 0;
    // The moves as a simulator script replays them.
    std::vector<std::string> script;
    // Look-ahead copies of the game made to choose the moves.
    long probes = 0;
    // The expert: which of its ways won (BotPlanner::MakeExpert); -1 otherwise.
    int way = -1;
    long failedProbes = 0;
    // Traced landings the copies checked, and how many were right.
    long tracesChecked = 0;
    long tracesRight = 0;
};

// Plays one level of the game scene in this process, exactly as the
// simulator does (same scene, same touches at the same frames), with the
// moves chosen by a planner each time the shooter is ready, so a run can be
// replayed with `sim` from the script it reports.
//
// The game keeps process-wide state, so one process plays one level: the
// caller prepares the run (saves, content, level table) and makes a fresh
// process for the next one.
class BotLevel {
public:
    explicit BotLevel(const BotLevelOptions& options);
    ~BotLevel();
    BotLevel(const BotLevel&) = delete;
    BotLevel& operator=(const BotLevel&) = delete;

    // Loads the game scene and plays it to its end menu or the time bound.
    BotLevelResult Play(BotPlanner& planner);

    // Inside a look-ahead copy: plays the moves, each at the first frame the
    // shooter takes it, then steps on until the shooter is ready for the
    // next move or the level is decided. With quick, a shot is followed only
    // until the board has worked out what it bursts and drops (the kill and
    // drop lists are then read), unless it can still end the level later
    // (a death bubble beside it, a power on it).
    ProbeReport Probe(const std::vector<BotAction>& moves, bool quick = false);

    GameplayController& controller() const { return *controller_; }
    BubbleBoard* board() const;
    // The heading the controller will launch at when the bot aims at angle.
    float LaunchHeading(float angle) const;
    engine::Vector3 LaunchPoint() const;
    int ShotsLeft() const;
    int LevelNumber() const { return options_.level; }

private:
    void InstallEvents();
    void Start();
    void StepFrame();
    bool Over() const;
    bool ShooterReady() const;
    bool MayAct() const;
    // Performs the move when the shooter takes it now; false means wait.
    // A shot's finger distance is filled in here.
    bool TryAct(BotAction& move);
    void QueueTouch(engine::Vector3 point);
    // Where the finger goes down for a shot at angle: as far out as the
    // simulator puts it, unless the play area does not take a touch there.
    float AimDistance(float angle) const;
    engine::Vector3 AimPoint(float angle, float distance) const;
    BoardAssessment Assess() const;
    // The shot has landed and its landing is worked out, and nothing it set
    // going can still end the level.
    bool ShotSettled() const;
    // A death bubble is on the list of bubbles about to burst.
    bool DeathListed() const;

    BotLevelOptions options_;
    std::unique_ptr<BotBoosters> boosters_;
    engine::World world_;
    engine::HeadlessBackend backend_;
    engine::GameLoop loop_;
    GameplayController* controller_ = nullptr;
    // The scene's camera, looked up once: finding it scans every component.
    engine::Camera* camera_ = nullptr;

    bool started_ = false;
    bool endMenu_ = false;
    bool won_ = false;
    int decidedShotsLeft_ = -1;
    std::uint64_t resumeAt_ = 0;
    std::uint64_t maxSteps_ = 0;

    // Running counts from the game's events.
    int shotsFired_ = 0;
    // The fewest shots in hand so far, and as it stood when the last shot left.
    int fewestLeft_ = 1 << 30;
    int fewestBeforeLastShot_ = 1 << 30;
    // Shots in hand as the last shot left, and whether a swap came before it
    // (which needs a second bubble in hand).
    int inHand_ = 0;
    int inHandAtLastShot_ = 0;
    bool swappedSinceShot_ = false;
    bool lastShotSwapped_ = false;
    int pops_ = 0;
    int falls_ = 0;
    int rescued_ = 0;
    bool landed_ = false;
    int landX_ = 0;
    int landY_ = 0;
    // The first landing after a shot, for the planner.
    bool awaitingLanding_ = false;
    bool newLanding_ = false;
};
