/*
 * Test scaffolding that builds a real bubble board in a small engine world and lets a test inspect
 * the result. SetUp resets the globals, registers the templates and creates the camera, prefab
 * manager and controller. A test then calls a build method, which stores a level record under one
 * fixed level number, makes that level current, instantiates the board template and initialises
 * it. The recording controller keeps what the board registers and turns nearly every other call
 * into a test failure.
 */
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubblePrefabManager.h"
#include "board/BubbleTemplates.h"
#include "board/GlobalData.h"
#include "board/LevelStatics.h"
#include "board/IGameplayController.h"
#include "board/MapData.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "tests/board/LevelFiles.h"

// The level's controller as the board sees it, recording what the board
// registers. Anything of level play is a test failure: building a board must
// not reach it.
class RecordingController : public IGameplayController {
public:
    // Types in call order, with repeats kept, so a test can check both the order and the number of
    // activations.
    std::vector<int> antiBoosters;

    void AddToLstSmokeBubble(Bubble* b) override { lstSmokeBubble.push_back(b); }
    // Building may only add to the registries, so a removal at this stage counts as a failure.
    void RemoveToLstSmokeBubble(Bubble*) override { Unexpected("RemoveToLstSmokeBubble"); }
    void AddToListCannon(CannonBubbleManager* c) override { lstCannon.push_back(c); }
    void RemoveToListCannon(CannonBubbleManager*) override { Unexpected("RemoveToListCannon"); }
    void SetActiveAntiBooster(int type) override { antiBoosters.push_back(type); }

    void AddBubbleToKillList(Bubble*) override { Unexpected("AddBubbleToKillList"); }
    void AddBubbleToDropList(Bubble*) override { Unexpected("AddBubbleToDropList"); }
    void GiveBubblePoint(int) override { Unexpected("GiveBubblePoint"); }
    void GiveComboReward(int, int) override { Unexpected("GiveComboReward"); }
    void AddRescuedKidBubble() override { Unexpected("AddRescuedKidBubble"); }
    void UpdateTarget() override { Unexpected("UpdateTarget"); }
    void AddKitToKitList(engine::GameObject*) override { Unexpected("AddKitToKitList"); }
    // The overrides that return something give a neutral value after reporting, because the caller
    // carries on running.
    int RescuedKids() const override { Unexpected("RescuedKids"); return 0; }
    int TargetKids() const override { Unexpected("TargetKids"); return 0; }
    engine::Vector3 GetVelocity(float) const override { Unexpected("GetVelocity"); return {}; }
    int onBubbleMove(engine::Vector3, Bubble*) override { Unexpected("onBubbleMove"); return 0; }
    engine::Vector3 PunchPosition() const override { Unexpected("PunchPosition"); return {}; }
    float PunchAngle() const override { Unexpected("PunchAngle"); return 0.0f; }
    void ResetPunchPosition() override { Unexpected("ResetPunchPosition"); }
    void ReduceShootTrigger(engine::Vector3) override { Unexpected("ReduceShootTrigger"); }
    void AddShootTrigger(engine::Vector3) override { Unexpected("AddShootTrigger"); }
    void UpdateBottleStatus(int, bool) override { Unexpected("UpdateBottleStatus"); }
    void PopLanternFill(int, engine::Vector3) override { Unexpected("PopLanternFill"); }
    void DrainLanterns() override { Unexpected("DrainLanterns"); }
    void AnnounceVictory() override { Unexpected("AnnounceVictory"); }
    void AnnounceDefeated() override { Unexpected("AnnounceDefeated"); }
    bool HasAnyChance() override { Unexpected("HasAnyChance"); return false; }
    // Unlike its neighbours this reports no failure: asking for the board is allowed, and the
    // answer is null.
    IBubbleBoard* GetBoard() const override { return nullptr; }

private:
    // ADD_FAILURE is non-fatal, so the test keeps running and one run can list several unexpected
    // calls.
    static void Unexpected(const char* what) { ADD_FAILURE() << "board construction called " << what; }
};

// A game scene reduced to what building a board needs: a main camera, the
// prefab manager, the controller object and the level table. Statics the
// board reads are set to round numbers and restored afterwards.
class BoardScene : public ::testing::Test {
protected:
    static constexpr float R = 0.43f;
    // Five radii left of zero: 5 * 0.43 = 2.15.
    static constexpr float kLeftWall = -2.15f;
    static constexpr int kLevel = 7;

    void SetUp() override {
        GlobalData::ResetForTests();
        LevelStatics::Reset();
        engine::Log::Clear();
        // A fixed seed makes random draws repeat from run to run.
        engine::Random::Seed(1);
        Bubble::BUBBLE_RADIUS = R;
        IGameplayController::LeftWall = kLeftWall;
        // Must come before the Instantiate calls, which look templates up by name.
        BubbleTemplates::Register();
        world_ = std::make_unique<engine::World>();
        engine::GameObject& cam = world_->CreateObject("Main Camera");
        cam.setTag("MainCamera");
        camera = &cam.AddComponent<engine::Camera>();
        world_->Instantiate(engine::Template(std::string(BubbleTemplates::kPrefabManager)));
        controller = &world_->CreateObject("GameSceneController").AddComponent<RecordingController>();
    }
    void TearDown() override {
        // The world goes first, so anything its objects do while being destroyed still finds the
        // global data in place.
        world_.reset();
        GlobalData::ResetForTests();
        LevelStatics::Reset();
        engine::Log::Clear();
    }

    // A level record laid out in code: entries [x, y, ID, subID, dataValue].
    static MapData Level(std::vector<std::array<int, 5>> entries) { return levelfiles::LaidOut(std::move(entries)); }

    BubbleBoard& Build(MapData md) {
        // Replaces any earlier record, so one test can build several boards in turn. World and
        // controller are kept between builds, so recorded state carries over unless the test
        // clears it.
        GlobalData::PreloadedMapData.insert_or_assign(kLevel, std::move(md));
        return BuildCurrent();
    }
    BubbleBoard& BuildFile(const std::string& fixture) {
        GlobalData::LoadSingleLevel(levelfiles::Fixture(fixture), kLevel);
        return BuildCurrent();
    }
    BubbleBoard& BuildCurrent() {
        // The level has to be stored and made current before InitBubbleBoard runs.
        GlobalData::SetCurrentLevel(kLevel);
        engine::GameObject* o = world_->Instantiate(engine::Template(std::string(BubbleTemplates::kBoard)));
        // Points at the newest board only; the result is used unchecked, so the board template
        // must carry a BubbleBoard.
        board = o->GetComponent<BubbleBoard>();
        board->InitBubbleBoard();
        return *board;
    }

    engine::World& world() { return *world_; }

    // Owns every object in the scene; the raw pointers below are valid only until TearDown resets
    // it.
    std::unique_ptr<engine::World> world_;
    engine::Camera* camera = nullptr;
    RecordingController* controller = nullptr;
    BubbleBoard* board = nullptr;
};

// The cells a bubble is linked to, in link order.
inline std::vector<std::array<int, 2>> LinkCells(const Bubble& b) {
    // Repeated links stay repeated, and a bubble without links gives an empty list.
    std::vector<std::array<int, 2>> cells;
    for (const Bubble* n : b.linkedBubbles) cells.push_back({n->_positionX, n->_positionY});
    return cells;
}
