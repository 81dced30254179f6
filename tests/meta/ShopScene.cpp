/*
 * Builds the worlds the shop tests run in and records what the shop reports. ShopScene starts from
 * a TestScene level and adds lanterns, effects, shop, booster bar and coin display, while BareShop
 * makes a world with a camera and a shop whose links to a home or map scene are faked. Both route
 * the shared ShopEvents hooks into their own vectors, so the hooks are set after building and
 * cleared before those vectors are destroyed. Coins and booster counts live in the preference
 * store, which the static helpers read and write directly.
 */
#include "tests/meta/ShopScene.h"

#include <cmath>

#include "board/Bubble.h"
#include "board/GameEvents.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "meta/BoosterManager.h"
#include "meta/CartController.h"
#include "meta/ShopEvents.h"
#include "meta/ShopTemplates.h"
#include "play/GameplayController.h"
#include "play/LanternTemplates.h"

namespace {
// World units per canvas pixel: 800 pixels span 8.6 units, twice the orthographic size of 4.3 that
// BareShop gives its camera. The bar's x of 214 thus lies about 2.3 units right of the centre.
constexpr float kWorldPerPixel = 8.6f / 800.0f;

// The canvas hangs from the camera, ten units in front of it, so it follows the camera, and its
// children can be placed in pixels.
engine::GameObject& Canvas(engine::World& w, engine::Camera& camera) {
    engine::GameObject& canvas = w.CreateObject("Canvas", &camera.transform());
    canvas.transform().setLocalPosition({0, 0, 10});
    canvas.transform().setLocalScale({kWorldPerPixel, kWorldPerPixel, 1});
    canvas.AddComponent<engine::Canvas>();
    return canvas;
}

// The hook keeps a reference to `out`, so the vector must outlive it. Both destructors clear the
// events for that reason.
void NotePopups(std::vector<std::string>& out) {
    ShopEvents::Current().onPopup = [&out](const std::string& name, bool open) { out.push_back((open ? "+" : "-") + name); };
}
}  // namespace

// The order matters: the TestScene supplies the world, camera and controller, the templates are
// registered before anything is created from them, and the lanterns, shop and bar must exist
// before ConnectLanterns joins them.
ShopScene::ShopScene(MapData level, int levelNumber) {
    scene = std::make_unique<TestScene>(std::move(level), levelNumber);
    LanternTemplates::Register();
    ShopTemplates::Register();
    engine::World& w = scene->world();
    c = scene->controller;
    engine::GameObject& hud = Canvas(w, *scene->camera);
    lanterns = LanternTemplates::CreateLanterns(w, hud.transform(), *c);
    fx = LanternTemplates::CreateEffect(w, *c);
    shop = ShopTemplates::CreateShop(w, &scene->camera->transform(), CartController::kGameScene);
    bar = ShopTemplates::CreateBoosterBar(w, hud.transform(), {214, -115}, *c, *shop);
    ShopTemplates::CreateCoinDisplay(w, hud.transform(), {-212, -146}, *shop);
    ShopTemplates::ConnectLanterns(*lanterns, *shop, bar, *c);
    // Drops hooks set earlier. Recording starts below, so popups raised while the scene is being
    // built do not appear in `popups`.
    ShopEvents::Current().Clear();
    NotePopups(popups);
    ShopEvents::Current().onBooster = [this](const std::string& name) { boosters.push_back(name); };
    ShopEvents::Current().onBuy = [this](const std::string& item, int price) {
        buys.push_back(item + " " + std::to_string(price));
    };
}

ShopScene::~ShopScene() {
    // The hooks capture this object, so they go first. The scene is then released by hand while
    // the vectors still exist; left to member order it would be destroyed after them.
    ShopEvents::Current().Clear();
    scene.reset();
}

// Returns false if play does not start, or if no loaded bubble has come to rest within 60 frames.
bool ShopScene::Play() {
    if (!scene->StartAndPlay()) return false;
    return scene->StepUntil([this] { return c->_loadedBubble && !c->_loadedBubble->isMoving; }, 60);
}

// Searches the shop before the bar, inactive objects included. Without a visible match it returns
// the first hidden one, or null if the name is not found.
engine::Button* ShopScene::ButtonNamed(const std::string& name) const {
    engine::Button* hidden = nullptr;
    for (const engine::GameObject* root : {&shop->gameObject(), &bar->gameObject()})
        for (engine::Button* b : root->GetComponentsInChildren<engine::Button>(true)) {
            if (b->gameObject().name() != name) continue;
            // The store has a Buy10Extra of its own: the one showing wins.
            if (b->gameObject().activeInHierarchy()) return b;
            if (!hidden) hidden = b;
        }
    return hidden;
}

bool ShopScene::Showing(const engine::GameObject* popup) const { return popup && popup->activeInHierarchy(); }

void ShopScene::SetCoins(int coins) {
    engine::PreferenceStore::SetInt("coin", coins);
    engine::PreferenceStore::Save();
}

// A key that has not been stored reads as 0.
int ShopScene::Count(const std::string& key) { return engine::PreferenceStore::GetInt(key, 0); }

void ShopScene::SetCount(const std::string& key, int n) {
    engine::PreferenceStore::SetInt(key, n);
    engine::PreferenceStore::Save();
}

// `data` is a member, so the temporary folder exists before this body runs and before anything
// touches the preferences.
BareShop::BareShop(int sceneIndex) {
    TestScene::ResetStatics();
    ShopTemplates::Register();
    world_ = std::make_unique<engine::World>();
    world_->MakeCurrent();
    engine::GameObject& cam = world_->CreateObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.orthographicSize = 4.3f;
    shop = ShopTemplates::CreateShop(*world_, &cam.transform(), sceneIndex);
    // The links stand for a home or map scene. `dialogOpen` is the whole fake play dialog: the
    // shop reads it through playDialogOpen and changes it through hidePlayDialog and
    // reopenPlayDialog, while the closing animation does nothing.
    shop->link.setHomeState = [this](Configurations::State s) { homeStates.push_back(static_cast<int>(s)); };
    shop->link.playDialogOpen = [this] { return dialogOpen; };
    shop->link.animatePlayDialogOut = [] {};
    shop->link.hidePlayDialog = [this] { dialogOpen = false; };
    shop->link.reopenPlayDialog = [this](bool keep) {
        dialogOpen = true;
        dialogReopened.push_back(keep);
    };
    ShopEvents::Current().Clear();
    NotePopups(popups);
    // The first frame runs with the hooks already in place, so a popup raised in it is noted.
    world_->Step();
}

BareShop::~BareShop() {
    ShopEvents::Current().Clear();
    world_.reset();
    TestScene::ResetStatics();
}

// Converts at 60 frames a second, rounding to the nearest frame so that a product just under a
// whole number does not lose one: 0.6 gives 36.
void BareShop::Seconds(float s) { world_->Steps(static_cast<int>(std::lround(s * 60.0f))); }
