// The game scene as built in code: what the controller reaches, where the
// touches land, and that reloading the scene (a restart) leaves one level.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/GameSceneBuilder.h"
#include "meta/GameSceneController.h"
#include "app/scenes/GameSceneLayout.h"
#include "app/view/GamePointerTargets.h"
#include "board/AudioClipManager.h"
#include "board/BubbleBoard.h"
#include "board/GameEvents.h"
#include "board/GlobalData.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "meta/BoosterManager.h"
#include "meta/CartController.h"
#include "play/ArrowController.h"
#include "play/GameManager.h"
#include "play/GameplayController.h"
#include "tests/board/TempDataFolder.h"

namespace {

using L = GameSceneLayout;

// Each test loads the real game scene into a world of its own and inspects the result from
// outside: pointers on the controller, colliders under a point, sibling order on the canvas, and
// object counts after a reload. SetUp puts the level into GlobalData before the scene loads, then
// takes the controller from its static Instance. Some things settle only when the world steps,
// such as the scene controller, the booster bar and the star flags, so those tests step first.
// Tests that go between screen and world also move the camera to its rest position.
class GameSceneBuilderTest : public ::testing::Test {
protected:
    // Level data, events and the game mode are static and carry over from earlier tests, so they
    // are cleared or set again before the scene is built. The closing assert stops a test from
    // running with a null controller.
    void SetUp() override {
        GlobalData::PreloadedMapData.clear();
        GameEvents::Current().Clear();
        GlobalData::LoadSingleLevel(std::filesystem::path(BL_FIXTURES_DIR) / "levels" / "sim_rescue.json", 1);
        GlobalData::SetCurrentLevel(1);
        GlobalData::gameMode = GlobalData::PUZZLE_MODE;
        GameSceneBuilder::Register();
        world_.scenes().LoadSceneImmediately(std::string(GameSceneBuilder::kSceneName));
        controller_ = GameplayController::Instance;
        ASSERT_NE(controller_, nullptr);
    }
    // The map data is static and would outlive this fixture, so the next test would otherwise find
    // this level still loaded.
    void TearDown() override { GlobalData::PreloadedMapData.clear(); }

    // The topmost collider's object at a world point, or null.
    engine::GameObject* TouchedAt(engine::Vector3 p) const {
        // The first hit counts as the topmost, so a collider hidden under another one is not
        // reported.
        const auto hits = engine::Physics2D::OverlapPointAll(world_, p);
        return hits.empty() ? nullptr : &hits.front()->gameObject();
    }

    // Members are destroyed in reverse order, so the world goes first, while its data folder still
    // exists.
    TempDataFolder data_;
    engine::World world_;
    GameplayController* controller_ = nullptr;
};

TEST_F(GameSceneBuilderTest, IsSceneThreeAndSetsEverythingTheControllerReaches) {
    EXPECT_EQ(engine::SceneManager::NameOf(GameSceneBuilder::kBuildIndex), "GameScene");
    EXPECT_EQ(world_.scenes().activeSceneIndex(), 3);

    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->gameObject().CompareTag("MainCamera"));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.3f);
    // The half width is the half height times the aspect ratio: 4.3 * 0.6 = 2.58.
    EXPECT_NEAR(camera->halfExtents().x, 2.58f, 1e-5f);

    const GameplayController& c = *controller_;
    // Pointers of many types share one table as const void*, and the name beside each tells which
    // one is missing when a check fails.
    const std::pair<const char*, const void*> refs[] = {
        {"BoardAttachPoint", c.BoardAttachPoint}, {"LoadedPosition", c.LoadedPosition},
        {"WaitingPosition", c.WaitingPosition},   {"PosWaitingPosition", c.PosWaitingPosition},
        {"touchableArea", c.touchableArea},       {"swapBubbleArea", c.swapBubbleArea},
        {"skeAnim", c.skeAnim},                   {"_shootArrow", c._shootArrow},
        {"gameSceneController", c.gameSceneController},
        {"txtScore", c.txtScore},                 {"txtTarget", c.txtTarget},
        {"txtRemain", c.txtRemain},               {"txtWinScore", c.txtWinScore},
        {"coinNumber", c.coinNumber},             {"Starbar", c.Starbar},
        {"ReadyGoText", c.ReadyGoText},           {"_10moveLeft", c._10moveLeft},
        {"FinishGameAnimator", c.FinishGameAnimator}, {"ComboDisplayer", c.ComboDisplayer},
        {"ComboNumText", c.ComboNumText},         {"FairyAnimator", c.FairyAnimator},
        {"MoveControl", c.MoveControl},           {"PauseButton", c.PauseButton},
        {"PopupBackground", c.PopupBackground},   {"WinMenu", c.WinMenu},
        {"LoseMenu", c.LoseMenu},                 {"RateMenu", c.RateMenu},
        {"CFP", c.CFP},
    };
    for (const auto& [name, ref] : refs) EXPECT_NE(ref, nullptr) << name;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NE(c.StarTargetFlags[i], nullptr) << i;
        EXPECT_NE(c.StarDisplay[i], nullptr) << i;
        EXPECT_NE(c.StarDisplayGame[i], nullptr) << i;
    }
    EXPECT_EQ(c.txtLevelLabels.size(), 3u);
    // These are held by value as handles and not as raw pointers, so they are tested through their
    // bool conversion and not in the table above.
    for (const auto* t : {&c.BubblePrefab, &c.ModePuzzlePrefab, &c.Particle, &c.subBubbleTextPrefab,
                          &c.addBubbleTextPrefab})
        EXPECT_TRUE(static_cast<bool>(*t)) << t->name();
    EXPECT_EQ(c._shootArrow->startPoint, c.LoadedPosition);

    // The board, kids and menus find these by name.
    for (const char* name : {"GameSceneController", "KitList", "BabySaved"})
        EXPECT_NE(world_.Find(name), nullptr) << name;
    world_.Step();  // the scene controller takes its place as it starts
    ASSERT_NE(GameSceneController::instance, nullptr);
    EXPECT_EQ(GameSceneController::instance->gamePlayController, controller_);
    EXPECT_EQ(GameSceneController::instance->WinMenu, c.WinMenu);

    // Menus and popups wait to be shown.
    for (const engine::GameObject* hidden : {c.WinMenu, c.LoseMenu, c.RateMenu, c.PopupBackground, c.ReadyGoText,
                                             c._10moveLeft, c.ComboDisplayer})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
}

TEST_F(GameSceneBuilderTest, TouchesLandOnTheAreaTheyAreMeantFor) {
    const engine::Vector3 loaded = controller_->LoadedPosition->position();
    // The points lie on a circle of 1.5 units round the loaded bubble. At 5 degrees the finger is
    // only about 0.13 units above it (1.5 * sin 5) and 1.49 to the side, so the ends of the list
    // test the flattest aims.
    for (float angle : {5.0f, 10.0f, 45.0f, 90.0f, 135.0f, 170.0f, 175.0f}) {
        const float r = angle * engine::math::Deg2Rad;
        const engine::Vector3 p{loaded.x + 1.5f * std::cos(r), loaded.y + 1.5f * std::sin(r), 0};
        EXPECT_EQ(TouchedAt(p), controller_->touchableArea) << angle;
    }
    // Aiming below the launcher is no aim.
    EXPECT_EQ(TouchedAt({loaded.x, loaded.y - 0.5f, 0}), nullptr);
    // Here the swap area must be the first hit, or a tap on the waiting bubble would count as
    // aiming.
    EXPECT_EQ(TouchedAt(controller_->WaitingPosition->position()), controller_->swapBubbleArea);
    // The board's top row and the HUD bar's edge are still play area; the HUD itself is not.
    EXPECT_EQ(TouchedAt({0, 3.0f, 0}), controller_->touchableArea);
    // The upper edge of the play area therefore lies between 3.0 and 3.5 in world units.
    EXPECT_EQ(TouchedAt({0, 3.5f, 0}), nullptr);

    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The intro pans the camera from above; at rest the simulator's tap lands on nothing.
    camera->gameObject().transform().setPosition(L::kCameraRest);
    const engine::Vector3 quiet = camera->ScreenToWorldPoint({L::kQuietScreenPoint.x, L::kQuietScreenPoint.y, 0});
    // Only x and y of the converted point are used, with z set to 0 as for the other points
    // tested.
    EXPECT_EQ(TouchedAt({quiet.x, quiet.y, 0}), nullptr);
}

// The bar and the balance take their own taps, and no aim a finger 1.5
// units out or keyboard play makes lands on them.
TEST_F(GameSceneBuilderTest, TheShopsPiecesTakeTheirTapsAndLeaveEveryAimAlone) {
    world_.Step();  // the level starts and shows the bar
    // A missing booster object and a missing component both end as null, so the one assert below
    // covers both.
    auto* bar = controller_->booster ? controller_->booster->GetComponent<BoosterManager>() : nullptr;
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(controller_->booster->activeSelf());
    auto* shop = world_.FindObjectOfType<CartController>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->SceneIndex(), CartController::kGameScene);
    EXPECT_EQ(shop->booster, bar);
    EXPECT_FALSE(shop->isActiveShop());
    ASSERT_NE(GameSceneController::instance, nullptr);
    // The shop found by searching the world must be the same one the scene controller holds, or
    // the two would act on different shops.
    EXPECT_EQ(GameSceneController::instance->shop, shop);

    engine::Camera* camera = engine::Camera::main();
    camera->gameObject().transform().setPosition(L::kCameraRest);
    // At its own centre each button has to be the first hit, ahead of the play area, or a tap on
    // it would start an aim.
    for (engine::GameObject* button : {bar->rainBow, bar->superAim, bar->superSwap, bar->FourthSlotButton()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(TouchedAt(button->transform().position()), button) << button->name();
    }
    engine::GameObject* tile = world_.Find("OpenStorePopup");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(TouchedAt(tile->transform().position()), tile);

    const engine::Vector3 loaded = controller_->LoadedPosition->position();
    GamePointerTargets keyboard;
    // The keyboard's origin and radius are in screen units, unlike the 1.5 world units of the
    // finger. Its points go through the camera, which is why the camera was put at rest
    // beforehand.
    const engine::Vector2 origin = keyboard.AimOrigin();
    const float radius = keyboard.AimRadius();
    // Steps of 2 are exact in a float, so 172 is reached and 83 angles are tried.
    for (float angle = 8; angle <= 172; angle += 2) {
        const float r = angle * engine::math::Deg2Rad;
        const engine::Vector3 finger{loaded.x + 1.5f * std::cos(r), loaded.y + 1.5f * std::sin(r), 0};
        EXPECT_EQ(TouchedAt(finger), controller_->touchableArea) << angle;
        const engine::Vector3 key =
            camera->ScreenToWorldPoint({origin.x + radius * std::cos(r), origin.y + radius * std::sin(r), 0});
        EXPECT_EQ(TouchedAt({key.x, key.y, 0}), controller_->touchableArea) << "keyboard at " << angle;
    }
}

TEST_F(GameSceneBuilderTest, CanvasObjectsSitInTheWorldWhereTheyShow) {
    engine::Camera* camera = engine::Camera::main();
    camera->gameObject().transform().setPosition(L::kCameraRest);
    // Layout positions are pixels measured from the world's origin, so scaling alone turns them
    // into world positions, with no offset added.
    const auto near = [](engine::Vector3 got, engine::Vector2 pixels) {
        EXPECT_NEAR(got.x, pixels.x * L::kWorldPerPixel, 1e-4f);
        EXPECT_NEAR(got.y, pixels.y * L::kWorldPerPixel, 1e-4f);
    };
    near(controller_->txtRemain->transform().position(), L::kShotsLeftPosition);
    near(controller_->CFP->position(), L::kKidIconPosition);
    // Flags are laid along the bar at level start: the third at the bar's right end.
    const engine::Vector3 third = controller_->StarTargetFlags[2]->transform().position();
    world_.Step();
    const engine::Vector3 placed = controller_->StarTargetFlags[2]->transform().position();
    EXPECT_NEAR(placed.x - third.x, 50 * L::kStarBarScale * L::kWorldPerPixel, 1e-4f);
}

TEST_F(GameSceneBuilderTest, NothingOfTheHudDrawsOverTheDimmingLayer) {
    // The canvas draws its children in order; the menus' dimming layer must
    // come after everything of the play, and the paused overlay after all.
    const engine::Transform* canvas = controller_->PopupBackground->transform().parent();
    ASSERT_NE(canvas, nullptr);
    const int dim = controller_->PopupBackground->transform().GetSiblingIndex();
    const auto index = [&](const char* name) {
        const engine::Transform* t = canvas->Find(name);
        // A missing child gives -1, which would pass the "below the dimming layer" check, so the
        // loop also asks for an index of at least 0.
        return t ? t->GetSiblingIndex() : -1;
    };
    for (const char* hud : {"TopBar", "txtScore", "txtTarget", "CFP", "txtLevel", "LevelCaption", "txtRemain", "StarBar",
                            "ReadyGoText", "_10moveLeft", "BabySaved", "FinishGame", "PointsLabels", "KidsAbove"}) {
        const int i = index(hud);
        EXPECT_GE(i, 0) << hud << " is not on the canvas";
        EXPECT_LT(i, dim) << hud << " draws over the dimming layer";
    }
    ASSERT_NE(controller_->bottles, nullptr);
    // The lanterns are reached through the controller and not by name, so their parent is checked
    // before their index is compared.
    EXPECT_EQ(controller_->bottles->transform().parent(), canvas);
    EXPECT_LT(controller_->bottles->transform().GetSiblingIndex(), dim) << "the lanterns draw over the dimming layer";
    // Indexes start at 0, so the last child, drawn on top, is at childCount() - 1.
    EXPECT_EQ(index("PausedOverlay"), canvas->childCount() - 1) << "the paused overlay is not over everything";
}

TEST_F(GameSceneBuilderTest, ReloadingTheSceneLeavesOneLevel) {
    // The first level runs for a few steps before the reload, so the restart replaces a game
    // already under way. The three steps afterwards let the requested load happen and the new
    // level start.
    world_.Steps(3);
    world_.scenes().LoadScene(std::string(GameSceneBuilder::kSceneName));
    world_.Steps(3);
    EXPECT_EQ(world_.FindObjectsOfType<GameplayController>().size(), 1u);
    EXPECT_EQ(world_.FindObjectsOfType<GameSceneController>().size(), 1u);
    EXPECT_EQ(world_.FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(world_.FindObjectsOfType<BubbleBoard>().size(), 1u);
    ASSERT_NE(GameplayController::Instance, nullptr);
    EXPECT_TRUE(GameplayController::Instance->callStarted);
    // With exactly one board counted above, this shows that the controller holds the new scene's
    // board and not a pointer to the old one.
    EXPECT_EQ(GameplayController::Instance->GetBoard(), world_.FindObjectOfType<BubbleBoard>());
    // The first sound manager carries the sound on; the new scene's copy stands aside.
    ASSERT_NE(AudioClipManager::GetInstance(), nullptr);
    // The manager in charge must sit on an object without a GameplayController, which tells it
    // apart from one sharing the controller's object.
    EXPECT_EQ(AudioClipManager::GetInstance()->GetComponent<GameplayController>(), nullptr);
}

}  // namespace
