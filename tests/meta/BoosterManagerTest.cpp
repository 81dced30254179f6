// The booster bar in a level: each booster's effect on a small board, what
// it costs, when it is refused for free, and the protective slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleCatalogue.h"
#include "board/GameEvents.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "meta/BoosterManager.h"
#include "meta/CartController.h"
#include "meta/TutorialSuis.h"
#include "play/Bottle.h"
#include "play/ArrowController.h"
#include "play/GameplayController.h"
#include "tests/meta/ShopScene.h"

using Item = Configurations::BoosterItem;
using C = BubbleCatalogue;

namespace {

// These ids are the third number of a level entry and come back as Bubble::ID. An entry is column,
// row, ID, subID and a fifth number that is -1 throughout these tests.
constexpr int kRed = 1, kBlue = 0, kYellow = 2, kGreen = 3;
// A kid far up the board keeps every level undecided while the test plays.
constexpr std::array<int, 5> kKid{0, 4, kYellow, C::SUBTYPE_KID, -1};

// Builds a level from the entries plus the kid, which is appended last so that the caller's
// hazards keep their order. The colours first and second are the bubbles loaded and waiting at the
// start; both are red unless a test says otherwise.
MapData Board(std::vector<std::array<int, 5>> entries, int moves = 10, int first = kRed, int second = kRed) {
    entries.push_back(kKid);
    return TestScene::Level(std::move(entries), moves, {1000, 2000, 4000}, first, second, 1);
}

// A row of two reds and two blues, right above where a straight shot lands.
MapData PairsBoard() {
    // The colours meet between columns 5 and 6, so one shot landing under that border touches a
    // red and a blue at once.
    return Board({{4, 1, kRed, 0, -1}, {5, 1, kRed, 0, -1}, {6, 1, kBlue, 0, -1}, {7, 1, kBlue, 0, -1}});
}

// Children are reached by index, so the order of the parts under a button matters to the tests.
// The child has to exist, as the result of GetChild is used unchecked.
engine::GameObject* Child(engine::GameObject* o, int i) { return &o->transform().GetChild(i)->gameObject(); }

// Reads each ID when called, not when the bubble popped, so the bubbles must still exist by then.
// Sorting makes the result independent of pop order.
std::vector<int> Popped(const std::vector<const Bubble*>& pops) {
    std::vector<int> ids;
    for (const Bubble* b : pops) ids.push_back(b->ID);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Holds one running scene and the bubbles popped in it. A test calls Start, sets the stock with
// ShopScene::SetCount, then presses boosters by name through Use. Stock is set after Start in
// these tests, once the old scene is gone.
class BoosterTest : public ::testing::Test {
protected:
    // Runs beforeStart between building the scene and playing it, so that hooks such as
    // tutorialSuis are in place when the bar chooses its fourth slot. A failed assertion here
    // leaves only this helper; the test body goes on.
    void Start(MapData level, std::function<void(ShopScene&)> beforeStart = {}) {
        s.reset();  // one scene at a time: each resets the shared statics
        s = std::make_unique<ShopScene>(std::move(level));
        if (beforeStart) beforeStart(*s);
        ASSERT_TRUE(s->Play());
        // Hooked up after Play, so pops are recorded only from the moment the level is playable.
        GameEvents::Current().onPop = [this](const Bubble& b, int) { pops.push_back(&b); };
    }
    // Fires straight up and waits until the board has settled.
    void ShootUp() {
        GameplayController& c = *s->c;
        c.ShootBubble(c.LoadedPosition->position() + engine::Vector3{0, 2, 0});
        // The shot counts as over when the launcher is free and nothing is in flight. The limit of
        // 600 steps turns a shot that never lands into a failure instead of a hang; the two
        // seconds after it leave time for bursts and falls.
        ASSERT_TRUE(s->scene->StepUntil([&c] { return !c.isShooting && c._flyingBubbles.empty(); }, 600));
        s->Seconds(2.0f);
    }
    void Use(const char* name) { s->bar->UseBooster(std::string(name)); }

    std::unique_ptr<ShopScene> s;
    // Points at bubbles of the current scene, in pop order. Start does not empty it, so a test
    // that reads it after a second Start has to clear it first.
    std::vector<const Bubble*> pops;
};

}  // namespace

TEST_F(BoosterTest, RainbowMakesTheShotBurstEveryColourPairItTouches) {
    Start(PairsBoard());
    // Two in stock, so the second press could be paid for. A count that stays at 1 therefore shows
    // a refusal, not an empty stock. The super swap, super aim and protector tests use the same
    // trick.
    ShopScene::SetCount("rainbow", 2);
    Use("RainbowBubble");
    // Kept in a local because _loadedBubble goes null when the shot leaves, and the shot's ID is
    // still needed for the counts at the end.
    Bubble* loaded = s->c->_loadedBubble;
    EXPECT_EQ(loaded->effectID, 16);
    ASSERT_NE(loaded->_rainbowPart(), nullptr);
    EXPECT_EQ(loaded->_rainbowPart()->transform().parent(), &loaded->ShowingPart->transform());
    EXPECT_EQ(s->c->State, 100);
    EXPECT_EQ(ShopScene::Count("rainbow"), 1);
    EXPECT_EQ(s->boosters, std::vector<std::string>{"RainbowBubble"});
    Use("RainbowBubble");
    EXPECT_EQ(ShopScene::Count("rainbow"), 1) << "one rainbow a shot";

    ShootUp();
    // The two reds and the two blues go with it, whatever the shot's colour.
    const std::vector<int> ids = Popped(pops);
    // The shot bursts too and adds one to its own colour: a red shot gives 3 reds and 2 blues.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kRed), 2 + (loaded->ID == kRed ? 1 : 0));
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kBlue), 2 + (loaded->ID == kBlue ? 1 : 0));
}

TEST_F(BoosterTest, DragonEggPutsTheDragonOnTheShotAndMakesTheBirds) {
    Start(PairsBoard());
    ShopScene::SetCount("dragonegg", 1);
    Use("DragonEgg");
    Bubble* loaded = s->c->_loadedBubble;
    EXPECT_EQ(loaded->effectID, 15);
    EXPECT_NE(loaded->_dragonPart(), nullptr);
    EXPECT_FALSE(s->scene->ObjectsNamed("Effect/Bird2").empty()) << "the bird flies with the dragon";
    EXPECT_EQ(ShopScene::Count("dragonegg"), 0);
    // The last one: the count goes blank and the buy mark shows.
    engine::GameObject* button = s->bar->dragonBubble;
    // Child 3 of a booster button carries the count text and child 2 the buy mark; child 1 is
    // hidden when the stock runs out.
    EXPECT_EQ(Child(button, 3)->GetComponent<engine::Text>()->text, "");
    EXPECT_TRUE(Child(button, 2)->activeSelf());
    EXPECT_FALSE(Child(button, 1)->activeSelf());
}

TEST_F(BoosterTest, SuperSwapOpensTheThirdSlotOnce) {
    Start(PairsBoard());
    ShopScene::SetCount("superswap", 2);
    GameplayController& c = *s->c;
    const std::size_t queued = c.lstQueueBubble.size();
    Use("SuperSwap");
    ASSERT_NE(c._postWaitingBubble, nullptr);
    EXPECT_TRUE(c._postWaitingBubble->gameObject().activeSelf());
    EXPECT_EQ(c._postWaitingBubble->transform().position().x, c.PosWaitingPosition->position().x);
    // The third slot is filled from the queue, so no shot is gained or lost. With 8 queued there
    // are 10 shots; afterwards 7 are queued and three stand in the loaded, waiting and third
    // slots, still 10.
    EXPECT_EQ(c.lstQueueBubble.size(), queued - 1);
    EXPECT_TRUE(s->bar->IsBubbleQueue());
    EXPECT_TRUE(c.IsBubbleQueue());
    EXPECT_EQ(s->bar->barrel->sprite, "barrel_extra");
    EXPECT_EQ(c.ShotsLeft(), static_cast<int>(queued) + 2) << "the third bubble is one of the shots";
    Use("SuperSwap");
    EXPECT_EQ(ShopScene::Count("superswap"), 1) << "a second press while the slot is open costs nothing";
}

TEST_F(BoosterTest, SuperAimLengthensTheGuideTintsTheBoardAndIsBoughtOncePerLevel) {
    Start(Board({{4, 1, kRed, 0, -1}, {5, 1, kRed, 0, -1}, {6, 1, kBlue, 0, -1}}, 10, kBlue, kBlue));
    ShopScene::SetCount("superaim", 2);
    Use("SuperAim");
    GameplayController& c = *s->c;
    EXPECT_TRUE(c.IsSuperAim());
    EXPECT_TRUE(c._arrowUpgraded) << "the long guide";
    EXPECT_EQ(ShopScene::Count("superaim"), 1);
    // Loaded blue: the lone blue and the reds are greyed, the blue is there to aim at.
    for (Bubble* b : s->scene->boardBubbles()) {
        // The kid that Board adds is left out of the check. Of the rest, a blue shot joins the
        // lone blue for a group of only two and cannot match the reds, so all three are greyed.
        if (b->subID == C::SUBTYPE_KID) continue;
        EXPECT_TRUE(b->IsBlured()) << b->_positionX;
        EXPECT_LT(b->ShowingPart->GetComponent<engine::SpriteRenderer>()->color.a, 1.0f) << b->_positionX;
    }
    Use("SuperAim");
    EXPECT_EQ(ShopScene::Count("superaim"), 1) << "already on for this level";
}

TEST_F(BoosterTest, EachProtectorClearsItsHazardAndIsChargedOnce) {
    struct Case {
        const char* button;
        // The stock key is a string of its own and not just the button name in lower case:
        // AntiLanternDrain is counted under "antilaterndrain", spelt exactly so.
        const char* key;
        std::array<int, 5> hazard;
    };
    const Case cases[] = {{"AntiDeath", "antideath", {5, 1, C::ID_DEATH, 0, -1}},
                          {"AntiLanternDrain", "antilaterndrain", {5, 1, C::ID_LANTERN_DRAIN, 0, -1}},
                          {"AntiBandit", "antibandit", {5, 1, kBlue, C::SUBTYPE_BANDIT, -1}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.button);
        pops.clear();
        Start(Board({k.hazard, {8, 2, kRed, 0, -1}}));
        EXPECT_STREQ(s->bar->FourthSlotButton()->name().c_str(), k.button);
        ShopScene::SetCount(k.key, 2);
        Use(k.button);
        // The hazard is changed in place, not removed, so its cell still holds a bubble. The
        // bandit is an ordinary blue marked by its subID, which is why both ID and subID are
        // checked.
        const Bubble* hazard = s->scene->board()->BubbleAt(5, 1);
        ASSERT_NE(hazard, nullptr);
        EXPECT_EQ(hazard->ID, C::ID_NEUTRALISED);
        EXPECT_EQ(hazard->subID, -1);
        EXPECT_EQ(ShopScene::Count(k.key), 1);
        EXPECT_FALSE(s->bar->FourthSlotButton()->GetComponent<engine::Button>()->interactable);
        // This goes straight to UseBooster and not through a tap, so the refusal has to hold in
        // the bar itself, whatever the greyed button does.
        Use(k.button);
        EXPECT_EQ(ShopScene::Count(k.key), 1);
    }
}

TEST_F(BoosterTest, BoostersWithNothingToActOnAreRefusedFreeOfCharge) {
    // A protector whose hazard has already gone.
    Start(Board({{5, 1, C::ID_DEATH, 0, -1}}));
    ShopScene::SetCount("antideath", 1);
    // The slot was chosen as the level started and still offers the charm, but recolouring the
    // bubble leaves no death bubble to act on.
    s->scene->board()->BubbleAt(5, 1)->ID = kRed;
    Use("AntiDeath");
    EXPECT_EQ(ShopScene::Count("antideath"), 1);
    EXPECT_TRUE(s->boosters.empty());

    // No bubble at rest in the launcher: a shot has just left.
    for (const char* key : {"rainbow", "superaim", "superswap", "dragonegg"}) ShopScene::SetCount(key, 1);
    GameplayController& c = *s->c;
    c.ShootBubble(c.LoadedPosition->position() + engine::Vector3{0, 2, 0});
    // The launcher is empty as soon as ShootBubble returns, with no step run. The four presses
    // below fall in that gap, each with one in stock, so only the missing bubble can refuse them.
    ASSERT_EQ(c._loadedBubble, nullptr);
    for (const char* name : {"RainbowBubble", "SuperAim", "SuperSwap", "DragonEgg"}) Use(name);
    for (const char* key : {"rainbow", "superaim", "superswap", "dragonegg"}) EXPECT_EQ(ShopScene::Count(key), 1) << key;
    EXPECT_TRUE(s->boosters.empty());
}

TEST_F(BoosterTest, SuperSwapWithAnEmptyQueueIsRefused) {
    // Two moves are used up by the loaded and waiting bubbles, which leaves the queue empty and
    // nothing to put in a third slot.
    Start(Board({{5, 1, kRed, 0, -1}}, 2));
    ASSERT_TRUE(s->c->lstQueueBubble.empty());
    ShopScene::SetCount("superswap", 1);
    Use("SuperSwap");
    EXPECT_EQ(ShopScene::Count("superswap"), 1);
    EXPECT_EQ(s->c->_postWaitingBubble, nullptr);
    EXPECT_NE(s->bar->barrel->sprite, "barrel_extra");
}

TEST_F(BoosterTest, ABoosterWithNoneLeftOpensTheStore) {
    Start(PairsBoard());
    Use("RainbowBubble");
    EXPECT_TRUE(s->shop->IsOpen(s->shop->StorePopup));
    EXPECT_EQ(s->c->_loadedBubble->effectID, 0);
    EXPECT_TRUE(s->c->IsShopShowing()) << "the level takes no touch under the store";
}

TEST_F(BoosterTest, TheProtectiveSlotIsDecidedOnceFromEveryHazardBuilt) {
    // The death bubble comes first and the bandit last: the worse hazard wins.
    Start(Board({{3, 1, C::ID_DEATH, 0, -1}, {6, 1, kBlue, C::SUBTYPE_BANDIT, -1}}));
    EXPECT_EQ(s->bar->FourthSlot(), Item::ANTI_DEATH);
    EXPECT_TRUE(s->bar->antiDeath->activeSelf());
    EXPECT_FALSE(s->bar->antiBandit->activeSelf());
    EXPECT_FALSE(s->bar->dragonBubble->activeSelf());
    s->bar->SetActiveAntiBooster(C::SUBTYPE_BANDIT);
    EXPECT_EQ(s->bar->FourthSlot(), Item::ANTI_DEATH) << "a hazard made later changes nothing";

    // A tutorial that teaches a protector shows it; a plain board the egg.
    Start(Board({{3, 1, C::ID_DEATH, 0, -1}}), [](ShopScene& scene) {
        // The board holds a death bubble, yet the slot becomes the bandit charm: what a tutorial
        // teaches outranks the hazards on the board.
        scene.bar->tutorialSuis = [](int, int) { return std::vector<std::string>{"AntiBandit"}; };
    });
    EXPECT_EQ(s->bar->FourthSlot(), Item::ANTI_BANDIT);
    Start(PairsBoard());
    EXPECT_EQ(s->bar->FourthSlot(), Item::DRAGONEGG);
    EXPECT_TRUE(s->bar->dragonBubble->activeSelf());
}

TEST_F(BoosterTest, TheTenthLevelOfAWorldAsksForItsOwnTutorials) {
    std::pair<int, int> asked{};
    s.reset();
    // Built without Start, which has no way to pass a level number. Worlds and levels count from
    // 1, ten levels to a world: (20 - 1) / 10 + 1 is world 2 and (20 - 1) % 10 + 1 is level 10,
    // where a plain 20 % 10 would give 0.
    s = std::make_unique<ShopScene>(PairsBoard(), 20);
    s->bar->tutorialSuis = [&asked](int world, int level) {
        asked = {world, level};
        return std::vector<std::string>{"AntiDeath"};
    };
    ASSERT_TRUE(s->Play());
    EXPECT_EQ(asked, (std::pair<int, int>{2, 10}));
    EXPECT_EQ(s->bar->FourthSlot(), Item::ANTI_DEATH);
    // The shipped list: world 10's first level teaches the anti-death charm.
    engine::Resources::SetContentRoot(BL_CONTENT_DIR);
    EXPECT_EQ(TutorialSuis::Of(10, 1), std::vector<std::string>{"AntiDeath"});
}

TEST_F(BoosterTest, ALanternPowerUnderSuperAimLiftsTheTint) {
    Start(Board({{4, 1, kRed, 0, -1}, {6, 1, kBlue, 0, -1}}, 10, kBlue, kBlue));
    ShopScene::SetCount("superaim", 1);
    Use("SuperAim");
    const Bubble* red = s->scene->board()->BubbleAt(4, 1);
    ASSERT_LT(red->ShowingPart->GetComponent<engine::SpriteRenderer>()->color.a, 1.0f);
    // Fills the red bottle by hand instead of earning it through play. The red bubble was greyed
    // because blue is loaded; using the power has to restore its colour at once, as no step runs
    // before the check.
    s->lanterns->redWater->setFillAmount(1.0f);
    s->lanterns->UseBottle(Bottle::RED);
    EXPECT_EQ(red->ShowingPart->GetComponent<engine::SpriteRenderer>()->color, engine::Color::White())
        << "a powered shot takes whatever it reaches";
}

TEST_F(BoosterTest, TheBarRefusesTapsUntilPlayBegins) {
    s = std::make_unique<ShopScene>(PairsBoard());
    ShopScene::SetCount("rainbow", 1);
    // Started by hand and not through Start, because the test needs to see the bar between
    // StartGame and gameStarted.
    s->scene->StartGame();
    s->Step(2);
    EXPECT_FALSE(s->bar->rainBow->GetComponent<engine::Button>()->interactable);
    ASSERT_TRUE(s->scene->StepUntil([this] { return s->c->gameStarted; }, 60 * 10));
    EXPECT_TRUE(s->bar->rainBow->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(Child(s->bar->rainBow, 3)->GetComponent<engine::Text>()->text, "1");
}

TEST_F(BoosterTest, SwappingUnderSuperAimTintsTheBoardForTheNewBubble) {
    Start(Board({{4, 1, kRed, 0, -1}, {5, 1, kRed, 0, -1}, {6, 1, kBlue, 0, -1}}, 10, kBlue, kRed));
    ShopScene::SetCount("superaim", 1);
    Use("SuperAim");
    const Bubble* red = s->scene->board()->BubbleAt(4, 1);
    ASSERT_EQ(red->ShowingPart->GetComponent<engine::SpriteRenderer>()->color.a < 1.0f, true);
    GameplayController& c = *s->c;
    // The flag is raised here because the test starts the swap routine directly. Blue is loaded
    // and red waits, so the swap brings red up.
    c.bubbleSwapping = true;
    c.StartRoutine(c.SwappingBubble());
    s->Seconds(0.6f);
    // Confirms that 0.6 seconds was enough for the swap, so that a failure below means a wrong
    // tint and not a late swap. The reds in columns 4 and 5 make three with the shot.
    ASSERT_EQ(c._loadedBubble->ID, kRed);
    EXPECT_EQ(red->ShowingPart->GetComponent<engine::SpriteRenderer>()->color, engine::Color::White())
        << "a red with a red partner, now that red is loaded";
}

TEST_F(BoosterTest, TheBarSlidesWhereItIsSent) {
    Start(PairsBoard());
    const engine::Vector3 to = s->bar->transform().position() + engine::Vector3{-0.5f, 0.25f, 0};
    s->bar->moveTo(to, 0.2f, {});
    s->Seconds(0.1f);
    EXPECT_NE(s->bar->transform().position().x, to.x) << "on its way";
    // Together with the first wait this is 0.3 seconds, 0.1 beyond the length of the move, so the
    // bar must have arrived.
    s->Seconds(0.2f);
    EXPECT_NEAR(s->bar->transform().position().x, to.x, 1e-4f);
    EXPECT_NEAR(s->bar->transform().position().y, to.y, 1e-4f);
}
