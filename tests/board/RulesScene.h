#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "FakeRulesController.h"
#include "board/AudioClipManager.h"
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleTemplates.h"
#include "board/GameEvents.h"
#include "board/GlobalData.h"
#include "board/LevelStatics.h"
#include "board/IGameplayController.h"
#include "board/MapData.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "tests/board/LevelFiles.h"

// A game scene for the board's rules: camera, prefab manager, a sound
// manager, the "GameSceneController" object with a FakeRulesController, and
// a board built from a level laid out in code or read from a fixture.
//
// The walls are set so that the 12 cells of a row span exactly the play
// area (R = 0.43): LeftWall -2.15, RightWall 3.01; the board origin is then
// at X = -1.985. Every static the rules touch is reset before and after.
class RulesScene : public ::testing::Test {
protected:
    static constexpr float R = 0.43f;
    static constexpr float kRowH = R - 0.06f;
    static constexpr int kLevel = 9;

    void SetUp() override {
        ResetStatics();
        world_ = std::make_unique<engine::World>();
        BubbleTemplates::Register();
        engine::GameObject& cam = world_->CreateObject("Main Camera");
        cam.setTag("MainCamera");
        cam.AddComponent<engine::Camera>();
        world_->Instantiate(engine::Template(std::string(BubbleTemplates::kPrefabManager)));
        engine::GameObject& sound = world_->CreateObject("AudioClipManager");
        sound.AddComponent<AudioClipManager>().audio = &sound.AddComponent<engine::AudioSource>();
        controller = &world_->CreateObject("GameSceneController").AddComponent<FakeRulesController>();
        GameEvents::Current().onLand = [this](int x, int y, int id) { landings.push_back({x, y, id}); };
    }
    void TearDown() override {
        world_.reset();
        ResetStatics();
    }

    static void ResetStatics() {
        GlobalData::ResetForTests();
        LevelStatics::Reset();
        GameEvents::Current().Clear();
        engine::Log::Clear();
        engine::AudioLog::Clear();
        engine::Random::Seed(1);
        AudioClipManager::instance = nullptr;
        AudioClipManager::isSound = true;
        // Twelve cells of R span the play area exactly.
        IGameplayController::RightWall = -2.15f + 12 * R;
    }

    // A level laid out in code: entries [x, y, ID, subID, dataValue]; the
    // first row is left-aligned, so odd rows are shifted.
    static MapData Level(std::vector<std::array<int, 5>> entries, int mapSizeY = -1) {
        return levelfiles::LaidOut(std::move(entries), mapSizeY);
    }

    BubbleBoard& Build(MapData md) {
        GlobalData::PreloadedMapData.insert_or_assign(kLevel, std::move(md));
        return BuildCurrent();
    }
    BubbleBoard& BuildFile(const std::string& fixture) {
        GlobalData::LoadSingleLevel(levelfiles::Fixture(fixture), kLevel);
        return BuildCurrent();
    }
    // The board is built and has run its first frame (its Start clears the
    // request flags), with the game not yet started. A board built before
    // goes, with its bubbles, and the controller forgets what it was handed.
    BubbleBoard& BuildCurrent() {
        if (board) world_->Destroy(&board->gameObject());
        board = nullptr;
        controller->ForgetBubbles();
        GlobalData::SetCurrentLevel(kLevel);
        engine::GameObject* o = world_->Instantiate(engine::Template(std::string(BubbleTemplates::kBoard)));
        board = o->GetComponent<BubbleBoard>();
        board->InitBubbleBoard();
        world_->Step();
        return *board;
    }

    // World position of a cell's centre.
    engine::Vector3 CellWorld(int x, int y) const {
        const engine::Vector3 local = board->CellPosition(x, y, 0.0f);
        return board->transform().position() + local;
    }

    // A shot of kind id in flight at a world point.
    Bubble& Shot(int id, engine::Vector3 at, engine::Vector2 velocity = {0.0f, 0.25f}, int effectID = 0) {
        engine::GameObject* o = world_->Instantiate(engine::Template(std::string(BubbleTemplates::kBubble)), at, {});
        Bubble* b = o->GetComponent<Bubble>();
        b->SetBubbleColor(id, 0, false, 0, -1);
        b->effectID = effectID;
        b->velocity = velocity;
        b->isMoving = true;
        b->gameplayController = controller;
        controller->_flyingBubbles.push_back(b);
        return *b;
    }
    // A shot that lands in cell (x, y) at once.
    Bubble& LandAt(int id, int x, int y, int effectID = 0) {
        Bubble& s = Shot(id, CellWorld(x, y) + engine::Vector3{0.0f, -0.2f, 0.0f}, {0.0f, 0.25f}, effectID);
        board->AddFlyingBubble(&s, x, y);
        return s;
    }

    static bool Has(const std::vector<Bubble*>& list, const Bubble* b) {
        return std::find(list.begin(), list.end(), b) != list.end();
    }
    static long CountOf(const std::vector<Bubble*>& list, const Bubble* b) {
        return std::count(list.begin(), list.end(), b);
    }
    // The clips played since the scene was made.
    static std::vector<std::string> Sounds() {
        std::vector<std::string> clips;
        for (const engine::AudioEvent& e : engine::AudioLog::Events())
            if (e.kind == engine::AudioEvent::Kind::OneShot) clips.push_back(e.clip);
        return clips;
    }

    engine::World& world() { return *world_; }

    std::unique_ptr<engine::World> world_;
    FakeRulesController* controller = nullptr;
    BubbleBoard* board = nullptr;
    std::vector<std::array<int, 3>> landings;
};
