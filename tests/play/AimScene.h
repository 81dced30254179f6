#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleTemplates.h"
#include "board/GameEvents.h"
#include "board/GlobalData.h"
#include "board/IGameplayController.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "play/AimTemplates.h"
#include "play/ArrowController.h"
#include "play/GameplayController.h"
#include "tests/play/TestScene.h"

// A board whose bubbles are placed by hand at world points. The hit test is
// the board's square test; everything else is the puzzle board's own.
class HandPlacedBoard : public BubbleBoard {
public:
    bool moving = false;

    Bubble* MeetAnyBubble(engine::Vector3 pos, bool, Bubble*) override {
        const float c = Bubble::BUBBLE_COLLIDE_RADIUS;
        for (auto it = _bubbleList.rbegin(); it != _bubbleList.rend(); ++it) {
            const engine::Vector3 p = (*it)->transform().position();
            if (std::fabs(p.y - pos.y) < c && std::fabs(p.x - pos.x) < c) return *it;
        }
        return nullptr;
    }
    bool IsMoving() override { return moving; }
};

// The level's controller with the hand-placed board, noting the bubbles it
// is asked to burst.
class AimController : public GameplayController {
public:
    IBubbleBoard* testBoard = nullptr;
    std::vector<Bubble*> killed;

    IBubbleBoard* GetBoard() const override { return testBoard; }
    void AddBubbleToKillList(Bubble* b) override { killed.push_back(b); }
};

// The launcher end of a game scene: camera, play area and swap area
// colliders, the loaded slot, the aim line and a hand-placed board. Walls
// and radii are the class defaults; the launcher sits at (0, -2.5).
class AimScene : public ::testing::Test {
protected:
    static constexpr float R = 0.43f;
    static constexpr float C = 0.32f;
    static constexpr engine::Vector3 kLaunch{0.0f, -2.5f, 0.0f};
    // A point on the swap area only, and one on neither area.
    static constexpr engine::Vector3 kOnSwap{0.0f, -3.4f, 0.0f};
    static constexpr engine::Vector3 kNowhere{2.5f, -3.9f, 0.0f};

    void SetUp() override {
        TestScene::ResetStatics();
        GlobalData::SetCurrentLevel(10);
        BubbleTemplates::Register();
        AimTemplates::Register();

        world_ = std::make_unique<engine::World>();
        engine::GameObject& cam = world_->CreateObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera>();
        world_->Instantiate(engine::Template(std::string(BubbleTemplates::kPrefabManager)));

        engine::GameObject& host = world_->CreateObject("GameSceneController");
        controller = &host.AddComponent<AimController>();
        board = &world_->CreateObject("Board").AddComponent<HandPlacedBoard>();
        controller->testBoard = board;

        engine::GameObject& loaded = world_->CreateObject("LoadedPosition");
        loaded.transform().setPosition(kLaunch);
        controller->LoadedPosition = &loaded.transform();

        // Play area: the whole field above the launcher, y -2.9 .. 3.5.
        engine::GameObject& area = world_->CreateObject("touchableArea");
        area.transform().setPosition({0, 0.3f, 0});
        area.AddComponent<engine::BoxCollider2D>().size = {4.4f, 6.4f};
        controller->touchableArea = &area;
        // Swap area: below it, around the waiting slot.
        engine::GameObject& swap = world_->CreateObject("swapBubbleArea");
        swap.transform().setPosition({0, -3.4f, 0});
        swap.AddComponent<engine::BoxCollider2D>().size = {1.0f, 0.8f};
        controller->swapBubbleArea = &swap;

        engine::GameObject* lineObject = world_->Instantiate(engine::Template(std::string(AimTemplates::kAimLine)));
        line = lineObject->GetComponent<ArrowController>();
        line->gameplayController = controller;
        line->startPoint = &loaded.transform();
        lineObject->transform().setPosition(kLaunch);
        line->CreateDots();
        controller->_shootArrow = line;
    }

    void TearDown() override {
        world_.reset();
        TestScene::ResetStatics();
    }

    engine::World& world() { return *world_; }

    // A point `distance` from the launcher at `angle` degrees.
    static engine::Vector3 Along(float angle, float distance, engine::Vector3 from = kLaunch) {
        const float r = angle * engine::math::Deg2Rad;
        return {from.x + std::cos(r) * distance, from.y + std::sin(r) * distance, 0};
    }

    // A board bubble of kind id at a world point.
    Bubble* Place(int id, engine::Vector3 at) {
        engine::GameObject& o = world_->CreateObject("Bubble" + std::to_string(id));
        o.transform().setPosition(at);
        Bubble& b = o.AddComponent<Bubble>();
        b.ID = id;
        board->_bubbleList.push_back(&b);
        return &b;
    }

    // A shooter bubble of colour id from the bubble template, with its look.
    Bubble* ShotBubble(int id, engine::Vector3 at = kLaunch) {
        engine::GameObject* o = world_->Instantiate(engine::Template(std::string(BubbleTemplates::kBubble)));
        o->transform().setPosition(at);
        Bubble* b = o->GetComponent<Bubble>();
        b->SetBubbleColor(id, 0, false, 0, -1);
        b->gameplayController = controller;
        return b;
    }

    void Aim(ArrowController& l, float angle) { l.transform().setEulerAngles({0, 0, angle}); }

    // Indices of the dots that are shown.
    static std::vector<int> Shown(const std::vector<engine::SpriteRenderer*>& dots) {
        std::vector<int> out;
        for (std::size_t i = 0; i < dots.size(); ++i)
            if (dots[i]->enabled()) out.push_back(static_cast<int>(i));
        return out;
    }

    std::unique_ptr<engine::World> world_;
    engine::Camera* camera = nullptr;
    AimController* controller = nullptr;
    HandPlacedBoard* board = nullptr;
    ArrowController* line = nullptr;
};
