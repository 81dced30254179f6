/*
 * Builds a playable level with working lanterns for tests and records what they report. The
 * constructor writes the fill rates into the level data, builds the scene from it, hangs a canvas
 * on the camera, and creates the lanterns and effect player against the same controller. Play
 * brings the level to its first loaded bubble, and the two event lists grow as lanterns and powers
 * report.
 */
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "board/GameEvents.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/World.h"
#include "play/Bottle.h"
#include "play/Effect.h"
#include "play/GameplayController.h"
#include "play/LanternTemplates.h"
#include "tests/play/TestScene.h"

// A level of play with the lanterns and the effect player made the way the
// game scene makes them. Rates are red, blue, green, yellow; the board is a
// few rows of plain bubbles of all four colours.
struct LanternRates {
    // A rate is the share of the lantern one burst adds, so 0.25 needs four bursts. A rate of 0
    // keeps that lantern hidden.
    float red = 0.25f;
    float blue = 0.25f;
    float green = 0.25f;
    float yellow = 0.25f;
};

class LanternScene {
public:
    // World units per reference pixel: 8.6 / 800 = 0.01075, so 100 pixels span 1.075 units.
    static constexpr float kWorldPerPixel = 8.6f / 800.0f;

    explicit LanternScene(LanternRates rates = {}) {
        MapData md = TestScene::Level({{0, 2, 1, 0, -1},
                                       {1, 2, 0, 0, -1},
                                       {2, 2, 2, 0, -1},
                                       {3, 2, 3, 0, -1},
                                       {4, 2, 1, 0, -1},
                                       {5, 2, 0, 0, -1},
                                       {0, 1, 2, 0, -1},
                                       {1, 1, 3, 0, -1},
                                       {5, 0, 1, 0, -1}},
                                      30, {1000, 2000, 4000}, 1, 0, 1);
        // The rates must be in place before the level data is moved into the scene below.
        md.bombFill = rates.red;
        md.horzFill = rates.blue;
        md.snakeFill = rates.green;
        md.fireFill = rates.yellow;
        scene = std::make_unique<TestScene>(std::move(md));
        LanternTemplates::Register();
        // The HUD canvas hangs from the camera, one unit a reference pixel.
        engine::GameObject& canvas = scene->world().CreateObject("Canvas", &scene->camera->transform());
        canvas.transform().setLocalPosition({0, 0, 10});
        canvas.transform().setLocalScale({kWorldPerPixel, kWorldPerPixel, 1});
        canvas.AddComponent<engine::Canvas>();
        c = scene->controller;
        bottle = LanternTemplates::CreateLanterns(scene->world(), canvas.transform(), *c);
        fx = LanternTemplates::CreateEffect(scene->world(), *c);
        GameEvents& ev = GameEvents::Current();
        // Set after the scene is built, because building it clears the events. Both callbacks hold
        // this object's address, which is why it cannot be copied.
        ev.onLantern = [this](int colour, float fill) { lanternEvents.emplace_back(colour, fill); };
        ev.onPower = [this](int effectID) { powerEvents.push_back(effectID); };
    }

    // The body runs before the members are destroyed, so no callback can reach the lists while the
    // scene is torn down.
    ~LanternScene() { GameEvents::Current().Clear(); }
    LanternScene(const LanternScene&) = delete;
    LanternScene& operator=(const LanternScene&) = delete;

    // Play has begun and the first bubble sits in the launcher.
    bool Play() {
        if (!scene->StartAndPlay()) return false;
        return scene->StepUntil([this] { return c->_loadedBubble && !c->_loadedBubble->isMoving; }, 60);
    }

    engine::Image* Water(int type) const {
        switch (type) {
            case Bottle::RED: return bottle->redWater;
            case Bottle::BLUE: return bottle->blueWater;
            case Bottle::GREEN: return bottle->greenWater;
            default: return bottle->yellowWater;
        }
    }
    // Sets the water image directly: no gradual rise, no lantern event.
    void Fill(int type, float level) { Water(type)->setFillAmount(level); }

    std::unique_ptr<TestScene> scene;
    // Borrowed from the scene's world, so these pointers are valid only while scene lives.
    GameplayController* c = nullptr;
    Bottle* bottle = nullptr;
    Effect* fx = nullptr;
    std::vector<std::pair<int, float>> lanternEvents;
    std::vector<int> powerEvents;
};
