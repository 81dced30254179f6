#pragma once
#include <cmath>
#include <utility>
#include <vector>

#include "board/IGameplayController.h"

class Bubble;

// The level's controller as the board's rules reach it: every call is
// recorded as it came (no de-duplication, so a test sees a bubble handed
// over twice), the kill and drop lists are filled as the real controller
// fills them, and the outcome inputs are set by the test.
class FakeRulesController : public IGameplayController {
public:
    // Outcome inputs.
    int rescued = 0;
    int target = 1;
    bool hasChance = true;
    // Shot speed of GetVelocity, per step.
    float speed = 0.25f;

    // What the board did.
    std::vector<Bubble*> killCalls, dropCalls;
    std::vector<int> bottleColours;
    std::vector<std::pair<int, int>> comboRewards;
    // GetVelocity is const in the interface; the angles asked for are the
    // test's record, not state the board sees.
    mutable std::vector<float> velocityAngles;
    std::vector<Bubble*> smokeRemoved;
    std::vector<CannonBubbleManager*> cannonsRemoved;
    int drains = 0;
    int victories = 0;
    int defeats = 0;

    void AddToLstSmokeBubble(Bubble* b) override { lstSmokeBubble.push_back(b); }
    void RemoveToLstSmokeBubble(Bubble* b) override { smokeRemoved.push_back(b); }
    void AddToListCannon(CannonBubbleManager* c) override { lstCannon.push_back(c); }
    void RemoveToListCannon(CannonBubbleManager* c) override { cannonsRemoved.push_back(c); }
    void SetActiveAntiBooster(int) override {}

    void AddBubbleToKillList(Bubble* b) override {
        killCalls.push_back(b);
        KillList.push_back(b);
    }
    void AddBubbleToDropList(Bubble* b) override {
        dropCalls.push_back(b);
        DropList.push_back(b);
    }
    void GiveBubblePoint(int) override {}
    void GiveComboReward(int drop, int size) override { comboRewards.emplace_back(drop, size); }
    void AddRescuedKidBubble() override { ++rescued; }
    void UpdateTarget() override {}
    void AddKitToKitList(engine::GameObject*) override {}
    int RescuedKids() const override { return rescued; }
    int TargetKids() const override { return target; }

    // A shot at `angle` degrees, `speed` long.
    engine::Vector3 GetVelocity(float angle) const override {
        velocityAngles.push_back(angle);
        const double rad = static_cast<double>(angle) * 3.14159265358979323846 / 180.0;
        return {speed * static_cast<float>(std::cos(rad)), speed * static_cast<float>(std::sin(rad)), 0.0f};
    }
    int onBubbleMove(engine::Vector3, Bubble*) override { return 0; }
    engine::Vector3 PunchPosition() const override { return {}; }
    float PunchAngle() const override { return 0.0f; }
    void ResetPunchPosition() override {}
    void ReduceShootTrigger(engine::Vector3) override {}
    void AddShootTrigger(engine::Vector3) override {}

    void UpdateBottleStatus(int bubbleType, bool) override { bottleColours.push_back(bubbleType); }
    void PopLanternFill(int, engine::Vector3) override {}
    void DrainLanterns() override { ++drains; }

    void AnnounceVictory() override { ++victories; }
    void AnnounceDefeated() override { ++defeats; }
    bool HasAnyChance() override { return hasChance; }

    IBubbleBoard* GetBoard() const override { return nullptr; }

    // Drops every bubble pointer it holds (a new board is about to be built).
    void ForgetBubbles() {
        killCalls.clear();
        dropCalls.clear();
        KillList.clear();
        DropList.clear();
        lstQuestion.clear();
        lstSmokeBubble.clear();
        lstCannon.clear();
        smokeRemoved.clear();
        cannonsRemoved.clear();
        _flyingBubbles.clear();
        bottleColours.clear();
        comboRewards.clear();
    }
};
