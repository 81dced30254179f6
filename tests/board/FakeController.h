/*
 * Stands in for the level's controller and board so that a test can watch what bubbles ask of
 * them. Notifications go through Record into one log in call order, while queries answer from
 * public fields the test sets beforehand and leave no entry. Nothing else happens on a
 * notification, apart from the punch point being cleared: a bubble handed to the kill or drop list
 * is logged but put in no list. Both fakes stamp entries from world()'s clock, so the world must
 * exist before a bubble calls them.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "board/Bubble.h"
#include "board/IBubbleBoard.h"
#include "board/IGameplayController.h"
#include "engine/GameObject.h"
#include "engine/World.h"

// The level's controller as a bubble sees it, writing down every call with
// the game time it came at. Kid counts, the aim line's deflection point and
// the board are set by the test; the walls follow the game's rule.
class FakeController : public IGameplayController {
public:
    struct Call {
        std::string name;
        double time = 0;
        int value = 0;
        engine::Vector3 at{};
        // Holds a bubble, a cannon manager or a kid, depending on name, so it serves to compare
        // identity. It is not owned and may outlive its object.
        const void* object = nullptr;
    };
    std::vector<Call> calls;

    int rescued = 0;
    int target = 0;
    engine::Vector3 punch{};
    float punchAngle = 0;
    IBubbleBoard* board = nullptr;
    // A shot moves 0.25 per velocity step, so 0.3 per frame.
    float speedDiv = 4.0f;

    int Count(std::string_view name) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.name == name; }));
    }
    // Returns the earliest match, or null if there is none. The pointer goes into calls, so a call
    // recorded later may invalidate it.
    const Call* Find(std::string_view name) const {
        for (const Call& c : calls)
            if (c.name == name) return &c;
        return nullptr;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.name);
        return out;
    }

    void AddToLstSmokeBubble(Bubble* b) override { Record("AddToLstSmokeBubble", 0, {}, b); }
    void RemoveToLstSmokeBubble(Bubble* b) override { Record("RemoveToLstSmokeBubble", 0, {}, b); }
    void AddToListCannon(CannonBubbleManager* c) override { Record("AddToListCannon", 0, {}, c); }
    void RemoveToListCannon(CannonBubbleManager* c) override { Record("RemoveToListCannon", 0, {}, c); }
    void SetActiveAntiBooster(int type) override { Record("SetActiveAntiBooster", type); }

    void AddBubbleToKillList(Bubble* b) override { Record("AddBubbleToKillList", 0, {}, b); }
    void AddBubbleToDropList(Bubble* b) override { Record("AddBubbleToDropList", 0, {}, b); }
    void GiveBubblePoint(int points) override { Record("GiveBubblePoint", points); }
    // Only the drop count is logged; the second argument is left out, so a test can't check it
    // here.
    void GiveComboReward(int drop, int) override { Record("GiveComboReward", drop); }
    void AddRescuedKidBubble() override { Record("AddRescuedKidBubble"); }
    void UpdateTarget() override { Record("UpdateTarget"); }
    void AddKitToKitList(engine::GameObject* kid) override { Record("AddKitToKitList", 0, {}, kid); }
    int RescuedKids() const override { return rescued; }
    int TargetKids() const override { return target; }

    engine::Vector3 GetVelocity(float angle) const override {
        const double r = static_cast<double>(angle) * 3.14159265358979323846 / 180.0;
        // The angle is in degrees from the x axis: with speedDiv at 4, 90 gives about (0, 0.25,
        // 0).
        return {static_cast<float>(std::cos(r)) / speedDiv, static_cast<float>(std::sin(r)) / speedDiv, 0};
    }
    int onBubbleMove(engine::Vector3 p, Bubble*) override {
        const float half = Bubble::BUBBLE_RADIUS * 0.5f;
        // The side walls are tested before the top, so a bubble in an upper corner reports 1 or 2,
        // not 3. A bubble exactly at a limit is still free and gives 0.
        if (p.x < LeftWall + half) return 1;
        if (p.x > RightWall - half) return 2;
        if (p.y > TopWall - half) return 3;
        return 0;
    }
    engine::Vector3 PunchPosition() const override { return punch; }
    float PunchAngle() const override { return punchAngle; }
    void ResetPunchPosition() override {
        Record("ResetPunchPosition");
        // Only the point goes back to zero; punchAngle keeps its value until the test changes it.
        punch = {};
    }
    void ReduceShootTrigger(engine::Vector3 at) override { Record("ReduceShootTrigger", 0, at); }
    void AddShootTrigger(engine::Vector3 at) override { Record("AddShootTrigger", 0, at); }

    void UpdateBottleStatus(int type, bool) override { Record("UpdateBottleStatus", type); }
    void PopLanternFill(int id, engine::Vector3 at) override { Record("PopLanternFill", id, at); }
    void DrainLanterns() override { Record("DrainLanterns"); }

    void AnnounceVictory() override { Record("AnnounceVictory"); }
    void AnnounceDefeated() override { Record("AnnounceDefeated"); }
    bool HasAnyChance() override { return true; }
    IBubbleBoard* GetBoard() const override { return board; }

private:
    void Record(std::string name, int value = 0, engine::Vector3 at = {}, const void* object = nullptr) {
        calls.push_back({std::move(name), world().time().time, value, at, object});
    }
};

// A board that only writes down the gifts it is asked to open.
class FakeBoard : public IBubbleBoard {
public:
    std::vector<Bubble*> openedGifts;
    // Filled in step with openedGifts: openedAt[i] is the game time at which openedGifts[i] was
    // asked for.
    std::vector<double> openedAt;
    void ResetGiftBubble(Bubble* root) override {
        openedGifts.push_back(root);
        openedAt.push_back(world().time().time);
    }
};
