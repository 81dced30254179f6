// The level-select map built as the game builds it: where the icon starts,
// the star counter, the drag and its glide, the last section.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/scenes/GameScenes.h"
#include "board/GlobalData.h"
#include "board/LevelProgress.h"
#include "board/PlayerPrefs.h"
#include "engine/Camera.h"
#include "engine/GameLoop.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Text.h"
#include "engine/UiPointer.h"
#include "engine/World.h"
#include "meta/BoosterItem.h"
#include "meta/BranchPairSetup.h"
#include "meta/CartController.h"
#include "meta/GameServices.h"
#include "meta/LevelSelectController.h"
#include "meta/MetaEvents.h"
#include "meta/MetaStatics.h"
#include "meta/SelectLevel.h"
#include "board/LevelStatics.h"
#include "tests/app/GameRunHarness.h"
#include "tests/board/TempDataFolder.h"
#include "tests/meta/FakeShopServices.h"

namespace {

using Utilities::PlayerPrefs;
using C = LevelSelectController;

void Unlock(int upTo) {
    for (int i = 2; i <= upTo; ++i) PlayerPrefs::SetBool(LevelProgress::UnlockedKey(i), true);
}

// The map scene of a fresh launch, stepped headlessly with taps reaching its UI.
class MapScene : public ::testing::Test {
protected:
    void Open() {
        MetaStatics::Reset();
        LevelStatics::Reset();
        GameScenes::Register();
        backend.ui = &pointer;
        world.scenes().LoadSceneImmediately("LevelSelect");
        c = world.FindObjectOfType<LevelSelectController>();
        ASSERT_NE(c, nullptr);
        // Set up, faded in, touch on.
        Steps(90);
        ASSERT_TRUE(C::FinishedSetup);
    }
    void Steps(int n) { loop.RunSteps(n); }
    // A finger from screen height y0 moved by dy (pixels, y up) over `frames`
    // steps, then lifted.
    void Drag(float y0, float dy, int frames) {
        const std::uint64_t f = world.frameCount() + 1;
        backend.TouchBegan(f, {240, y0});
        for (int i = 1; i <= frames; ++i)
            backend.TouchMoved(f + static_cast<std::uint64_t>(i), {240, y0 + dy * static_cast<float>(i) / static_cast<float>(frames)});
        backend.TouchEnded(f + static_cast<std::uint64_t>(frames) + 1, {240, y0 + dy});
        Steps(frames + 2);
    }
    float CameraY() const { return c->CameraY(); }

    TempDataFolder data;
    engine::World world;
    engine::HeadlessBackend backend;
    engine::UiPointer pointer;
    engine::GameLoop loop{world, backend};
    C* c = nullptr;
};

TEST_F(MapScene, AFreshLaunchPutsTheIconOnTheHighestUnlockedLevel) {
    Unlock(5);
    // The last chosen level is stored, but a new launch does not read it back.
    PlayerPrefs::SetInt(LevelProgress::KEY_LAST_VISITED_LEVEL, 2);
    Open();
    EXPECT_EQ(C::CurrentID, 5);
    const engine::GameObject* five = world.Find("Level-5");
    ASSERT_NE(five, nullptr);
    const engine::Vector3 icon = c->SquirrelIcon->transform().position();
    const engine::Vector3 want = five->transform().position() + C::ICON_OFFSET;
    EXPECT_NEAR(icon.x, want.x, 1e-4);
    EXPECT_NEAR(icon.y, want.y, 1e-4);
    EXPECT_EQ(c->IconPos, five);
    EXPECT_TRUE(five->GetComponent<SelectLevel>()->unlocked());
    EXPECT_FALSE(world.Find("Level-6")->GetComponent<SelectLevel>()->unlocked());
    EXPECT_TRUE(world.Find("Level-1")->GetComponent<SelectLevel>()->unlocked()) << "level 1 with no key at all";
}

TEST_F(MapScene, DragMovesTheCameraAndAQuickReleaseGlidesToAStop) {
    Unlock(14);
    Open();
    const float start = CameraY();
    // A finger up by 160 px moves the camera down by 10 x 160 / 800 = 2 units.
    Drag(200, 160, 10);
    const float afterDrag = start - 2.0f;
    // The release (more than a unit of travel) glides on down: 0.2 a frame
    // at first, times 0.95 each frame, until it is under 0.001.
    float v = -C::kGlideSpeed, want = afterDrag;
    // The step of the release already glided once.
    v *= C::kGlideDecay;
    want += v;
    EXPECT_NEAR(CameraY(), std::max(want, c->minCam), 1e-3);
    int frames = 0;
    while (std::fabs(v) >= C::kGlideStop) {
        v *= C::kGlideDecay;
        want += v;
        ++frames;
    }
    Steps(frames + 5);
    EXPECT_NEAR(CameraY(), std::max(want, c->minCam), 1e-3);
    EXPECT_EQ(c->velocity, 0.0f);
    const float rest = CameraY();
    Steps(30);
    EXPECT_EQ(CameraY(), rest) << "stopped";

    // Half a unit of drag is no glide.
    Drag(300, -40, 8);
    const float small = CameraY();
    Steps(20);
    EXPECT_EQ(CameraY(), small);
}

TEST_F(MapScene, DraggingPastEitherEndStopsAtItsBound) {
    Unlock(300);
    Open();
    EXPECT_FLOAT_EQ(CameraY(), c->maxCam) << "the icon on level 300 puts the camera at the top";
    Drag(100, -600, 10);  // a finger down moves the camera up: it cannot go further
    Steps(120);
    EXPECT_FLOAT_EQ(CameraY(), c->maxCam);
    // All the way down, through every reload of the sections.
    for (int i = 0; i < 300 && CameraY() > c->minCam; ++i) {
        Drag(100, 700, 4);
        Steps(100);
    }
    EXPECT_FLOAT_EQ(CameraY(), c->minCam);
    Drag(100, 700, 4);
    Steps(100);
    EXPECT_FLOAT_EQ(CameraY(), c->minCam);
}

TEST_F(MapScene, TheLastSectionShowsLevels295To300AndHidesItsSeventhButton) {
    Unlock(300);
    Open();
    for (int id = 295; id <= 300; ++id) {
        const engine::GameObject* b = world.Find("Level-" + std::to_string(id));
        ASSERT_NE(b, nullptr) << id;
        EXPECT_EQ(BranchPairSetup::PlaceOf(id).section, 42);
    }
    EXPECT_EQ(world.Find("Level-301"), nullptr);
    // Section 42 is drawn on the sixth panel; its seventh button is off.
    const engine::GameObject* panel = c->mapLoader->MapList[5];
    int buttons = 0, shown = 0;
    for (const engine::Transform* t : panel->transform().children())
        if (t->gameObject().GetComponent<SelectLevel>()) {
            ++buttons;
            if (t->gameObject().activeSelf()) ++shown;
        }
    EXPECT_EQ(buttons, 7);
    EXPECT_EQ(shown, 6);
}

// Free coins the platform may have or not.
class SwitchedFreeCoins : public GameServices {
public:
    explicit SwitchedFreeCoins(const bool& on) : on_(on) {}
    bool FreeCoinsAvailable() const override { return on_; }

private:
    const bool& on_;
};

TEST_F(MapScene, FreeCoinsThatOpenWithThePlayDialogGiveWayToTheSameDialogWithTheSameOffers) {
    FakeShopServices::Installed shopServices;
    shopServices->freeCoins = true;
    bool freeCoins = false;
    GameServices::Install(std::make_unique<SwitchedFreeCoins>(freeCoins));
    struct Restore {
        ~Restore() {
            MetaEvents::Current().Clear();
            GameServices::Install(nullptr);
        }
    } restore;
    Open();
    std::vector<std::vector<int>> dialogs;
    MetaEvents::Current().onDialog = [&dialogs](int level, int, const std::vector<int>& offers) {
        dialogs.push_back(offers);
        dialogs.back().push_back(level);
    };
    // Back from a level, on a visit the rate condition picks, with free
    // coins there now.
    C::Count = 5;
    freeCoins = true;
    world.Find("Level-1")->GetComponent<SelectLevel>()->Select();
    Steps(30);
    CartController* shop = CartController::cartcontroller;
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->IsOpen(shop->GetFreeCoinPopup));
    ASSERT_TRUE(c->PlayDialogOpen());
    const auto offers = std::pair{c->Item1->item, c->Item2->item};

    shop->CloseFreeCoinPopup();
    Steps(45);
    EXPECT_FALSE(shop->isActiveShop());
    EXPECT_TRUE(c->PlayDialogOpen());
    EXPECT_EQ(C::QueuedLevel, 1);
    EXPECT_EQ((std::pair{c->Item1->item, c->Item2->item}), offers);
    EXPECT_FALSE(C::NeedUpdateTouchInput) << "the dialog has the screen";
    // Opened again, for level 1, with the offers it had.
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1], dialogs[0]);
    EXPECT_EQ(dialogs[1].back(), 1);
}

TEST(MapVisitTest, TheStarCounterIsTheUnlockedLevelsStarsCountedOnceEvenAcrossReloads) {
    TempDataFolder data;
    Unlock(5);
    for (const auto& [level, stars] : {std::pair{1, 3}, {2, 2}, {3, 1}, {5, 2}, {9, 3}}) PlayerPrefs::SetInt(LevelProgress::StarKey(level), stars);
    PlayerPrefs::Flush();
    std::string shown;
    const gamerun::Played p = gamerun::Play(data,
                                            "wait 5\npress PlayHome\nwait 3\n"
                                            "drag 240 200 0 500 0.3\nwait 4\ndrag 240 200 0 500 0.3\nwait 4\n"
                                            "drag 240 200 0 500 0.3\nwait 4\ndrag 240 200 0 500 0.3\nwait 4\n",
                                            300, [&](engine::World& w) {
                                                if (const engine::GameObject* o = w.Find("StarCounterDisplay"))
                                                    shown = o->GetComponent<engine::Text>()->text;
                                            });
    ASSERT_EQ(p.code, 0) << p.failure;
    // 3 + 2 + 1 + 0 + 2: level 9's stars are not counted while it is locked.
    ASSERT_EQ(p.All("stars").size(), 1u);
    EXPECT_EQ(p.All("stars")[0]["total"], 8);
    EXPECT_EQ(shown, "8/900");
    EXPECT_GT(BranchPairSetup::LoadCounter, 1) << "the drags reloaded sections";
}

}  // namespace
