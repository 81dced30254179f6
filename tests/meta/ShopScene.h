#pragma once
#include <memory>
#include <string>
#include <vector>

#include "board/MapData.h"
#include "engine/Vector.h"
#include "meta/ShopSceneLink.h"
#include "tests/play/TestScene.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

class BoosterManager;
class Bottle;
class CartController;
class Effect;
class GameplayController;

// A level of play with everything the shop touches, built the way the game
// scene builds it: the lanterns and the effect player, the HUD canvas with
// the booster bar and the balance, and the shop on its own canvas. Popups
// shown and hidden are noted by name ("+StorePopup", "-StorePopup").
class ShopScene {
public:
    explicit ShopScene(MapData level, int levelNumber = TestScene::kDefaultLevel);
    ~ShopScene();
    ShopScene(const ShopScene&) = delete;
    ShopScene& operator=(const ShopScene&) = delete;

    // Play has begun and the first bubble sits in the launcher, at rest.
    bool Play();
    void Seconds(float s) { scene->Seconds(s); }
    void Step(int frames = 1) { scene->Step(frames); }
    // The named button of the shop or the bar: a shown one first.
    engine::Button* ButtonNamed(const std::string& name) const;
    bool Showing(const engine::GameObject* popup) const;

    static void SetCoins(int coins);
    static int Count(const std::string& key);
    static void SetCount(const std::string& key, int n);

    std::unique_ptr<TestScene> scene;
    GameplayController* c = nullptr;
    CartController* shop = nullptr;
    BoosterManager* bar = nullptr;
    Bottle* lanterns = nullptr;
    Effect* fx = nullptr;
    std::vector<std::string> popups;
    std::vector<std::string> boosters;
    std::vector<std::string> buys;
};

// A bare scene with only a shop (home 1, map 2 or game 3 by index, no
// level), and the hooks a home or map scene would give it, noted.
class BareShop {
public:
    explicit BareShop(int sceneIndex);
    ~BareShop();
    BareShop(const BareShop&) = delete;
    BareShop& operator=(const BareShop&) = delete;

    void Seconds(float s);
    engine::World& world() { return *world_; }

    TempDataFolder data;
    std::unique_ptr<engine::World> world_;
    CartController* shop = nullptr;
    std::vector<std::string> popups;
    std::vector<int> homeStates;
    bool dialogOpen = false;
    std::vector<bool> dialogReopened;  // keepOffers of each reopening
};
