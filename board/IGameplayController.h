#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Bubble;
class CannonBubbleManager;
class IBubbleBoard;

// The controller of the level in play, as the board and the bubbles see it.
// The gameplay controller (play/) derives from this and implements the
// operations; the board and bubbles set the shared flags and counters
// directly, as the rules are written, and call the operations for everything
// that belongs to level play (scoring, lanterns, the shooter, the outcome).
class IGameplayController : public engine::Component {
public:
    // Play area and scroll limits in world units; the walls are recomputed at
    // level start from the camera.
    static inline float scaleRate = 1.0f;
    static inline int WinStreak = 0;
    static inline float LeftWall = -2.15f;
    static inline float RightWall = 2.2f;
    static inline float TopWall = 3.0f;
    static inline float BotWall = 0.0f;
    static inline float BotLimit = 0.0f;
    static inline float TopLimit = 3.0f;
    static inline float DROP_DELAY_TIME = 0.0f;
    static inline bool WAIT_TO_KILL = false;

    // Shot bubbles in flight, in launch order.
    std::vector<Bubble*> _flyingBubbles;
    // Burst and fall lists the controller plays (scoring).
    std::vector<Bubble*> KillList;
    std::vector<Bubble*> DropList;
    // Hazard registries.
    std::vector<Bubble*> lstQuestion;
    std::vector<Bubble*> lstSmokeBubble;
    std::vector<CannonBubbleManager*> lstCannon;

    float waitToFinishTime = 0;
    float LowestBubblePos = 0;
    float LowestBubblePosY = 0;

    bool gameStarted = false;
    bool gameEnded = false;
    bool gamePaused = false;
    bool isShooting = false;
    bool needUpdateArrowPosition = true;
    bool NeedExecutingBubbleList = false;
    bool needUpdateBullet = true;
    bool needUpdateHUD = false;
    bool needUpdateRemainBubble = false;
    bool NeedUpdateFlyingBubbles = false;
    bool NeedUpdateQuestionBubble = false;

    int shootScoredCount = 0;
    int shootDropedCount = 0;
    int ReduedShootBubble = 0;
    int AddedShootBubble = 0;

    // Where rescued kids gather (the kid counter).
    engine::Transform* CFP = nullptr;

    // --- registries (hazards in play) ---
    virtual void AddToLstSmokeBubble(Bubble* b) = 0;
    virtual void RemoveToLstSmokeBubble(Bubble* b) = 0;
    virtual void AddToListCannon(CannonBubbleManager* c) = 0;
    virtual void RemoveToListCannon(CannonBubbleManager* c) = 0;
    // The level offers the protective booster against hazard `type` (13, 64, 14).
    virtual void SetActiveAntiBooster(int type) = 0;

    // --- scoring and kids ---
    virtual void AddBubbleToKillList(Bubble* b) = 0;
    virtual void AddBubbleToDropList(Bubble* b) = 0;
    virtual void GiveBubblePoint(int points) = 0;
    virtual void GiveComboReward(int drop, int size) = 0;
    virtual void AddRescuedKidBubble() = 0;
    virtual void UpdateTarget() = 0;
    // Takes over a freed kid's object (it runs to the gathering point).
    virtual void AddKitToKitList(engine::GameObject* kid) = 0;
    // Kids rescued so far and the level's target.
    virtual int RescuedKids() const = 0;
    virtual int TargetKids() const = 0;

    // --- shooting ---
    // Per-step velocity of a shot fired at `angle` degrees.
    virtual engine::Vector3 GetVelocity(float angle) const = 0;
    // Wall test of a flying bubble: 0 nothing, 1 left, 2 right, 3 top, 4 lost below.
    virtual int onBubbleMove(engine::Vector3 position, Bubble* b) = 0;
    // The bumper deflection the aim line showed when the shot left, or zero.
    virtual engine::Vector3 PunchPosition() const = 0;
    virtual float PunchAngle() const = 0;
    virtual void ResetPunchPosition() = 0;
    virtual void ReduceShootTrigger(engine::Vector3 position) = 0;
    virtual void AddShootTrigger(engine::Vector3 position) = 0;

    // --- lanterns ---
    virtual void UpdateBottleStatus(int bubbleType, bool isForced) = 0;
    virtual void PopLanternFill(int id, engine::Vector3 position) = 0;
    virtual void DrainLanterns() = 0;

    // --- outcome ---
    virtual void AnnounceVictory() = 0;
    virtual void AnnounceDefeated() = 0;
    virtual bool HasAnyChance() = 0;

    // The puzzle board of the level, once built.
    virtual IBubbleBoard* GetBoard() const = 0;
};
