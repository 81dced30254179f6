#pragma once
#include <vector>

#include "board/IGameplayController.h"

namespace engine {
class World;
}  // namespace engine

// A stand-in for the level's controller when only the board is wanted: it
// sets up the level-start geometry from the camera as level play does
// (LevelGeometry), builds the board under
// itself and keeps the registries the board fills while it is built. Level
// play (shooting, scoring, lanterns, the outcome) is not there: those
// operations throw std::logic_error.
class HeadlessBoardHost : public IGameplayController {
public:
    // Protective boosters the board asked for, in order.
    std::vector<int> antiBoosters;

    // The scene a board needs without level play: a 480 x 800 screen, the
    // main camera at the game's view size, the bubble templates and their
    // prefab manager, and the host on "GameSceneController", where the board
    // looks for it.
    static HeadlessBoardHost& CreateScene(engine::World& world);

    // Geometry from the main camera, then the puzzle board of the current
    // level under this object. Answers the board (null without a camera or
    // board template).
    IBubbleBoard* StartLevel();

    void AddToLstSmokeBubble(Bubble* b) override;
    void RemoveToLstSmokeBubble(Bubble* b) override;
    void AddToListCannon(CannonBubbleManager* c) override;
    void RemoveToListCannon(CannonBubbleManager* c) override;
    void SetActiveAntiBooster(int type) override;

    void AddBubbleToKillList(Bubble* b) override;
    void AddBubbleToDropList(Bubble* b) override;
    void GiveBubblePoint(int points) override;
    void GiveComboReward(int drop, int size) override;
    void AddRescuedKidBubble() override;
    void UpdateTarget() override;
    void AddKitToKitList(engine::GameObject* kid) override;
    int RescuedKids() const override;
    int TargetKids() const override;
    engine::Vector3 GetVelocity(float angle) const override;
    int onBubbleMove(engine::Vector3 position, Bubble* b) override;
    engine::Vector3 PunchPosition() const override;
    float PunchAngle() const override;
    void ResetPunchPosition() override;
    void ReduceShootTrigger(engine::Vector3 position) override;
    void AddShootTrigger(engine::Vector3 position) override;
    void UpdateBottleStatus(int bubbleType, bool isForced) override;
    void PopLanternFill(int id, engine::Vector3 position) override;
    void DrainLanterns() override;
    void AnnounceVictory() override;
    void AnnounceDefeated() override;
    bool HasAnyChance() override;
    IBubbleBoard* GetBoard() const override { return board_; }

private:
    IBubbleBoard* board_ = nullptr;
};
