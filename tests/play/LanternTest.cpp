/*
 * Checks the lanterns from filling to use: bursts raise the water, a full lantern can be tapped,
 * its power travels to the loaded bubble and the water drains. The fixture builds one LanternScene
 * per case and keeps shortcuts to its controller and bottle. Timed tests note the clock before the
 * action and look just before and just after each expected moment. Filling goes through the
 * controller with colour ids, while tapping goes through the bottle with its own use types.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/Bubble.h"
#include "board/Configurations.h"
#include "board/GlobalData.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "play/ArrowController.h"
#include "play/BirdFly.h"
#include "tests/play/LanternScene.h"

using engine::Vector3;

namespace {

// Bubble colour ids, as UpdateBottleStatus takes them and lantern events report them. They are not
// the Bottle::RED to Bottle::YELLOW use types that UseBottle and Fill take.
constexpr int kBlue = 0;
constexpr int kRed = 1;
constexpr int kYellow = 2;
constexpr int kGreen = 3;

class LanternTest : public ::testing::Test {
protected:
    void SetUp() override {
        Bottle::lastLevel = 0;
        Bottle::isShowed = true;  // the tutorial is tested on its own
    }
    // The scene goes first, then the statics return to their plain values, so that no test
    // inherits them from another.
    void TearDown() override {
        lanterns.reset();
        Bottle::lastLevel = 0;
        Bottle::isShowed = false;
    }
    void Make(LanternRates rates = {}) {
        // Without this the assignment below would destroy the old scene after the new one is
        // built, and the old destructor would clear the new scene's callbacks.
        lanterns.reset();  // one scene at a time: each resets the shared statics
        lanterns = std::make_unique<LanternScene>(rates);
        s = lanterns.get();
        c = s->c;
        bottle = s->bottle;
    }
    // A failed assertion here leaves only this helper; the calling test carries on.
    void MakeAndPlay(LanternRates rates = {}) {
        Make(rates);
        ASSERT_TRUE(s->Play());
    }
    double Now() const { return s->scene->world().time().time; }
    // Steps until `seconds` have passed since `since`.
    void RunTo(double since, double seconds) {
        while (Now() - since < seconds - 1e-9) s->scene->Step();
    }
    // Runs the fill routine of one burst to its end.
    void Burst(int colour) {
        // At 0.005 a frame a quarter takes 50 frames, about 0.83 s at 60 frames a second, so 1.5 s
        // is enough for it.
        c->UpdateBottleStatus(colour, false);
        s->scene->Seconds(1.5f);
    }
    int Count(const std::vector<std::string>& sounds, const std::string& clip) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }

    // Owns the scene. The pointers below are borrowed from it and are renewed by each Make.
    std::unique_ptr<LanternScene> lanterns;
    LanternScene* s = nullptr;
    GameplayController* c = nullptr;
    Bottle* bottle = nullptr;
};

}  // namespace

// Blue is the one rate of zero, so it alone is hidden and plays no appear animation when the game
// starts.
TEST_F(LanternTest, OnlyLanternsTheLevelFillsAreShownAndAppear) {
    Make({0.25f, 0.0f, 0.5f, 1.0f});
    s->scene->StartGame();
    EXPECT_TRUE(bottle->bottleRed->activeSelf());
    EXPECT_FALSE(bottle->bottleBlue->activeSelf());
    EXPECT_TRUE(bottle->bottleGreen->activeSelf());
    EXPECT_TRUE(bottle->bottleYellow->activeSelf());
    EXPECT_EQ(c->bottles->transform().GetChild(0)->gameObject().name(), "LanternRed") << "slots follow the use types";

    ASSERT_TRUE(s->scene->StepUntil([&] { return c->allLoadingDone; }, 10));
    s->scene->Press();
    ASSERT_TRUE(s->scene->StepUntil([&] { return c->gameStarted; }, 300));
    EXPECT_TRUE(bottle->redAnim->IsInState("RedAppear"));
    EXPECT_TRUE(bottle->greenAnim->IsInState("GreenAppear"));
    EXPECT_TRUE(bottle->yellowAnim->IsInState("YellowAppear"));
    EXPECT_FALSE(bottle->blueAnim->IsInState("BlueAppear"));
}

// Each lantern's centre lies inside the touch collider, yet IsOnPlayArea must refuse it. The point
// 2 units to the right shows that only the lantern itself is cut out, not its whole height.
TEST_F(LanternTest, ATapOnALanternNeverAims) {
    MakeAndPlay();
    for (engine::GameObject* lantern : {bottle->bottleRed, bottle->bottleBlue, bottle->bottleGreen, bottle->bottleYellow}) {
        const Vector3 at = lantern->transform().position();
        ASSERT_TRUE(c->touchableArea->GetComponent<engine::Collider2D>()->OverlapPoint({at.x, at.y}))
            << "the lanterns stand over the play area";
        EXPECT_FALSE(c->IsOnPlayArea(at)) << lantern->name();
        EXPECT_TRUE(c->IsOnPlayArea({at.x + 2.0f, at.y, 0})) << "beside the row the play area takes the touch";
    }
}

TEST_F(LanternTest, FillRisesOneStepAFrameFasterPastEightTenths) {
    struct Case {
        float start;
        float afterFirst;
        float afterSecond;
    };
    // The step is chosen from the level before it is added: 0.798 + 0.005 = 0.803, which is past
    // 0.8, so the next step is 0.01 and gives 0.813.
    const Case cases[] = {{0.0f, 0.005f, 0.010f}, {0.5f, 0.505f, 0.510f}, {0.81f, 0.82f, 0.83f}, {0.798f, 0.803f, 0.813f}};
    for (const Case& k : cases) {
        MakeAndPlay();
        s->Fill(Bottle::RED, k.start);
        c->UpdateBottleStatus(kRed, false);
        // The first step is taken inside the call itself, before any frame has run.
        EXPECT_NEAR(bottle->redWater->fillAmount(), k.afterFirst, 1e-5) << "from " << k.start;
        s->scene->Step();
        EXPECT_NEAR(bottle->redWater->fillAmount(), k.afterSecond, 1e-5) << "from " << k.start;
    }
}

TEST_F(LanternTest, RateOfAQuarterNeedsFourBursts) {
    MakeAndPlay();
    std::vector<Configurations::BoosterItem> offers;
    bottle->openRefillOffer = [&](Configurations::BoosterItem item) { offers.push_back(item); };

    for (int i = 0; i < 3; ++i) Burst(kRed);
    EXPECT_GT(bottle->redWater->fillAmount(), 0.75f);
    EXPECT_LT(bottle->redWater->fillAmount(), Bottle::FULL);
    EXPECT_FALSE(bottle->redAnim->IsInState("RedActive"));
    // Tapping a lantern that is not yet full opens the refill offer for its colour and leaves the
    // shot and the state alone.
    bottle->UseBottle(Bottle::RED);
    EXPECT_EQ(offers, std::vector<Configurations::BoosterItem>{Configurations::BoosterItem::LANDTERNFILL_RED});
    EXPECT_EQ(bottle->EffectID, 0);
    EXPECT_NE(c->State, 101);

    Burst(kRed);
    EXPECT_GE(bottle->redWater->fillAmount(), Bottle::FULL);
    EXPECT_TRUE(bottle->redAnim->IsInState("RedActive"));
    EXPECT_TRUE(bottle->glows[0]->activeSelf()) << "a full lantern glows";
    // Four bursts give four reports. The refused tap in between adds none, and the last report
    // carries exactly 1.0.
    ASSERT_EQ(s->lanternEvents.size(), 4u) << "one report per fill";
    EXPECT_EQ(s->lanternEvents.back().first, kRed);
    EXPECT_FLOAT_EQ(s->lanternEvents.back().second, 1.0f);
}

TEST_F(LanternTest, HiddenLanternTakesOneStepAndEveryColourSounds) {
    MakeAndPlay({0.25f, 0.0f, 0.25f, 0.25f});
    Burst(kBlue);
    // The hidden lantern gets the step made within the call and then stops, so it holds 0.005
    // rather than the 0.25 a shown one would gain from this rate.
    EXPECT_NEAR(bottle->blueWater->fillAmount(), 0.005f, 1e-6);
    EXPECT_FALSE(bottle->bottleBlue->activeSelf());
    c->UpdateBottleStatus(69, false);  // purple has no lantern
    s->scene->Step();
    // One sound for blue and one for purple, although neither has a lantern on show.
    EXPECT_EQ(Count(s->scene->Sounds(), "lantern_fill"), 2);
}

TEST_F(LanternTest, ForcedFillIsAtOnceAndAFullLanternStaysFull) {
    MakeAndPlay();
    // The true argument skips the rise frame by frame: the water is at 1.0 when the call returns.
    c->UpdateBottleStatus(kYellow, true);
    EXPECT_FLOAT_EQ(bottle->yellowWater->fillAmount(), 1.0f);
    EXPECT_TRUE(bottle->yellowAnim->IsInState("YellowActive"));
    c->UpdateBottleStatus(kYellow, false);
    s->scene->Step();
    EXPECT_FLOAT_EQ(bottle->yellowWater->fillAmount(), 1.0f);
    // The second fill changes nothing but is still reported, hence two equal entries.
    EXPECT_EQ(s->lanternEvents, (std::vector<std::pair<int, float>>{{kYellow, 1.0f}, {kYellow, 1.0f}}));
}

TEST_F(LanternTest, UsingALanternPutsItsPowerOnTheLoadedBubble) {
    MakeAndPlay();
    s->Fill(Bottle::RED, 1.0f);
    Bubble* loaded = c->_loadedBubble;
    // Taken before the tap, so every RunTo below counts from the same moment and the waits do not
    // add up.
    const double t0 = Now();
    bottle->UseBottle(Bottle::RED);
    EXPECT_EQ(c->State, 101);
    EXPECT_EQ(bottle->EffectID, 1);
    EXPECT_TRUE(c->bubbleSwapping) << "no swap while the power is on its way";
    EXPECT_TRUE(bottle->redEffect->activeSelf());
    EXPECT_EQ(Count(s->scene->Sounds(), "lantern_tap"), 1);

    RunTo(t0, 0.40);
    EXPECT_FALSE(bottle->ParticleRed->activeSelf());
    RunTo(t0, 0.50);
    EXPECT_TRUE(bottle->ParticleRed->activeSelf());
    EXPECT_TRUE(bottle->redAnim->IsInState("RedDeactive"));
    EXPECT_LT(bottle->redWater->fillAmount(), 1.0f) << "the lantern drains";

    RunTo(t0, 1.70);
    EXPECT_EQ(loaded->effectID, 0);
    RunTo(t0, 1.80);
    EXPECT_EQ(c->_loadedBubble, loaded);
    EXPECT_EQ(loaded->effectID, 1);
    EXPECT_NE(loaded->firePart, loaded->ShowingPart) << "the fire overlay is on the shot";
    // The overlay replaces the plain sprite, which is switched off rather than drawn beneath it.
    EXPECT_FALSE(loaded->ShowingPart->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_EQ(loaded->transform().localScale().x, 1.0f);
    EXPECT_EQ(c->_shootArrow->currentID, 4) << "the aim line shows a power";
    EXPECT_TRUE(bottle->lastEffect->activeSelf());
    EXPECT_EQ(s->powerEvents, std::vector<int>{1});

    RunTo(t0, 2.75);
    EXPECT_TRUE(bottle->redEffect->activeSelf());
    RunTo(t0, 2.85);
    EXPECT_FALSE(bottle->redEffect->activeSelf());
    EXPECT_FALSE(bottle->ParticleRed->activeSelf());
    EXPECT_FALSE(bottle->lastEffect->activeSelf());
    EXPECT_FALSE(c->bubbleSwapping);
    EXPECT_FLOAT_EQ(bottle->redWater->fillAmount(), 0.0f);
    EXPECT_EQ(s->lanternEvents, (std::vector<std::pair<int, float>>{{kRed, 0.0f}}));
    EXPECT_EQ(c->State, 101) << "until the launch";
}

TEST_F(LanternTest, CheckValidRefusesALanternAlreadyOnTheShotAndDuringABooster) {
    MakeAndPlay();
    // The values 0 to 15 cover every combination of the four lantern bits. Red is bit 1 and blue
    // bit 2, so at EffectID 3 both are refused while green and yellow are still accepted. State
    // 100 refuses all four whatever the bits say.
    for (int effect = 0; effect <= 15; ++effect)
        for (int type = Bottle::RED; type <= Bottle::YELLOW; ++type) {
            bottle->EffectID = effect;
            c->State = 0;
            const bool onShot = (effect & Bottle::BitOfUseType(type)) != 0;
            EXPECT_EQ(bottle->CheckValid(type), !onShot) << "EffectID " << effect << " type " << type;
            c->State = 100;
            EXPECT_FALSE(bottle->CheckValid(type)) << "while a booster is applied";
        }
}

TEST_F(LanternTest, EachLanternOncePerShotAndPowersCombine) {
    MakeAndPlay();
    s->Fill(Bottle::RED, 1.0f);
    s->Fill(Bottle::BLUE, 1.0f);
    bottle->UseBottle(Bottle::RED);
    // The refill rules out an empty lantern as the reason for the refusal, leaving only the bit
    // already set.
    s->Fill(Bottle::RED, 1.0f);  // full again, but already on this shot
    bottle->UseBottle(Bottle::RED);
    EXPECT_EQ(bottle->EffectID, 1);
    bottle->UseBottle(Bottle::BLUE);
    EXPECT_EQ(bottle->EffectID, 3);
    // Both taps happen in the same frame and a power needs under 1.8 s to land, so 2 s covers the
    // two of them.
    s->scene->Seconds(2.0f);
    EXPECT_EQ(c->_loadedBubble->effectID, 3) << "fire and water";
    // Each report carries the combined value so far, not the bit of the lantern just used: 1, then
    // 1 + 2 = 3.
    EXPECT_EQ(s->powerEvents, (std::vector<int>{1, 3}));

    c->ShootBubble({0.0f, 2.0f, 0.0f});
    // The launch clears the bottle's value for the next shot, while the bubble in flight keeps its
    // own copy of 3.
    EXPECT_EQ(bottle->EffectID, 0) << "the launch starts a new combination";
    EXPECT_EQ(c->_flyingBubbles.back()->effectID, 3);
}

TEST_F(LanternTest, TapsAreIgnoredAtTheEndOfALevelAndWhileAShotResolves) {
    struct Case {
        const char* name;
        int state;
        bool shooting;
        int tapSounds;
    };
    // The end states and a running shot ignore the tap without a sound. During a booster the tap
    // is heard, but the power is still refused.
    const Case cases[] = {{"defeat", 4, false, 0}, {"victory", 5, false, 0}, {"shot", 102, true, 0}, {"booster", 100, false, 1}};
    for (const Case& k : cases) {
        MakeAndPlay();
        // Full in every case, so a refusal can only come from the state or the running shot.
        s->Fill(Bottle::GREEN, 1.0f);
        c->State = k.state;
        c->isShooting = k.shooting;
        bottle->UseBottle(Bottle::GREEN);
        s->scene->Seconds(2.0f);
        EXPECT_EQ(bottle->EffectID, 0) << k.name;
        EXPECT_EQ(c->State, k.state) << k.name;
        EXPECT_FLOAT_EQ(bottle->greenWater->fillAmount(), 1.0f) << k.name;
        EXPECT_EQ(Count(s->scene->Sounds(), "lantern_tap"), k.tapSounds) << k.name;
    }
}

TEST_F(LanternTest, TapWithNoLoadedBubbleKeepsTheLanternFull) {
    Make();
    // The game is started but play has not begun, so the launcher is empty. The tap must then cost
    // nothing: the water stays at 1.0 and no effect is shown.
    s->scene->StartGame();  // the first bubble waits; none is loaded yet
    ASSERT_EQ(c->_loadedBubble, nullptr);
    s->Fill(Bottle::YELLOW, 1.0f);
    bottle->UseBottle(Bottle::YELLOW);
    s->scene->Seconds(2.0f);
    EXPECT_EQ(bottle->EffectID, 0);
    EXPECT_NE(c->State, 101);
    EXPECT_FLOAT_EQ(bottle->yellowWater->fillAmount(), 1.0f);
    EXPECT_FALSE(bottle->yellowEffect->activeSelf());
}

TEST_F(LanternTest, APowerThatFindsTheLauncherEmptyWaitsForTheNextBubble) {
    MakeAndPlay();
    s->Fill(Bottle::RED, 1.0f);
    Bubble* first = c->_loadedBubble;
    const double t0 = Now();
    bottle->UseBottle(Bottle::RED);
    // The power lands after 1.70 s, so at 1.6 s it is still on its way when the bubble leaves.
    RunTo(t0, 1.6);
    // The shot leaves just before the power gets there; the next bubble
    // comes up only once the throw is over.
    c->ShootBubble({0.0f, 2.0f, 0.0f});
    // Holds back the next bubble, keeping the launcher empty past the moment the power would have
    // landed.
    c->isThrowing = true;
    RunTo(t0, 2.0);
    EXPECT_EQ(c->_loadedBubble, nullptr);
    // The bubble that left must not receive the late power; it goes to the next one as soon as
    // that is loaded.
    EXPECT_EQ(first->effectID, 0);
    EXPECT_TRUE(s->powerEvents.empty());
    c->isThrowing = false;
    ASSERT_TRUE(s->scene->StepUntil([&] { return !s->powerEvents.empty(); }, 10));
    ASSERT_NE(c->_loadedBubble, nullptr);
    EXPECT_EQ(c->_loadedBubble->effectID, 1);
}

TEST_F(LanternTest, BranchLinesFollowThePowerValue) {
    struct Case {
        std::vector<int> powers;
        bool branches;
    };
    // Branches appear when power 8 is present with at most one other. Adding a third power, as in
    // {8, 5, 6}, or leaving out 8 gives a single line.
    const Case cases[] = {{{8}, true},       {{8, 5}, true},    {{8, 6}, true},    {{8, 7}, true},
                          {{8, 5, 6}, false}, {{8, 7, 6}, false}, {{5, 6, 7}, false}, {{5}, false}};
    for (const Case& k : cases) {
        MakeAndPlay();
        for (int power : k.powers) c->UpdateLoadedBubble(power);
        const bool both = c->_shootArrow1 != nullptr && c->_shootArrow2 != nullptr;
        EXPECT_EQ(both, k.branches) << "power value " << c->_loadedBubble->effectID;
        // The two side lines come and go as a pair, so one without the other fails even where no
        // branches are expected.
        EXPECT_EQ(c->_shootArrow1 == nullptr, c->_shootArrow2 == nullptr);
    }
}

TEST_F(LanternTest, AllFourPowersReleaseTheBirdsAtOnce) {
    MakeAndPlay();
    // Three of the four powers are not enough for the birds; the fourth brings the value to 15 and
    // creates them within the same call.
    for (int power : {5, 6, 7}) c->UpdateLoadedBubble(power);
    EXPECT_EQ(BirdFly::instance, nullptr);
    c->UpdateLoadedBubble(8);
    EXPECT_EQ(c->_loadedBubble->effectID, 15);
    ASSERT_NE(BirdFly::instance, nullptr);
    for (engine::GameObject* bird : BirdFly::instance->otherBirds) EXPECT_NE(bird, nullptr);
    EXPECT_EQ(c->_shootArrow1, nullptr) << "fifteen is a single shot";
}

// The hidden blue lantern is the control: it keeps its 0.5, shows no explosion and sends no
// report. The others start from different levels and must all reach zero.
TEST_F(LanternTest, DrainEmptiesEveryShownLantern) {
    MakeAndPlay({0.25f, 0.0f, 0.5f, 1.0f});
    s->Fill(Bottle::RED, 1.0f);
    s->Fill(Bottle::BLUE, 0.5f);  // hidden: not drained
    s->Fill(Bottle::GREEN, 0.3f);
    s->Fill(Bottle::YELLOW, 0.999f);
    const double t0 = Now();
    c->DrainLanterns();
    EXPECT_TRUE(bottle->RedDrainExplosion->activeSelf());
    EXPECT_TRUE(bottle->GreenDrainExplosion->activeSelf());
    EXPECT_TRUE(bottle->YellowDrainExplosion->activeSelf());
    EXPECT_FALSE(bottle->BlueDrainExplosion->activeSelf());
    EXPECT_TRUE(bottle->redAnim->IsInState("RedDeactive"));
    // The explosions last 1.5 s, bracketed here by 1.45 and 1.55 s.
    RunTo(t0, 1.45);
    EXPECT_TRUE(bottle->RedDrainExplosion->activeSelf());
    RunTo(t0, 1.55);
    EXPECT_FALSE(bottle->RedDrainExplosion->activeSelf());
    EXPECT_FALSE(bottle->YellowDrainExplosion->activeSelf());
    RunTo(t0, 3.5);
    for (int type : {Bottle::RED, Bottle::GREEN, Bottle::YELLOW}) EXPECT_FLOAT_EQ(bottle->Fill(type), 0.0f) << type;
    EXPECT_FLOAT_EQ(bottle->Fill(Bottle::BLUE), 0.5f);
    std::vector<int> drained;
    for (const auto& [colour, fill] : s->lanternEvents) {
        EXPECT_FLOAT_EQ(fill, 0.0f);
        drained.push_back(colour);
    }
    // Sorted by colour id, so the test does not depend on which lantern empties first.
    std::sort(drained.begin(), drained.end());
    EXPECT_EQ(drained, (std::vector<int>{kRed, kYellow, kGreen}));
}

// The pop effect shows at once where the bubble was, the particle appears at about 0.3 s and the
// lantern fills at about 1.6 s. The particle object outlives the fill and is gone by 2.2 s.
TEST_F(LanternTest, LanternFillBubbleSendsAParticleAndFillsAfterItsFlight) {
    MakeAndPlay();
    const Vector3 at{1.0f, 1.0f, -1.0f};
    const double t0 = Now();
    c->PopLanternFill(kGreen, at);
    EXPECT_TRUE(bottle->greenEffect->activeSelf());
    EXPECT_NEAR(bottle->greenEffect->transform().position().x, at.x, 1e-4);
    EXPECT_NEAR(bottle->greenEffect->transform().position().y, at.y, 1e-4);
    const std::string particle = "Lantern/Particle3";
    RunTo(t0, 0.25);
    EXPECT_TRUE(s->scene->ObjectsNamed(particle).empty());
    RunTo(t0, 0.35);
    const auto flying = s->scene->ObjectsNamed(particle);
    ASSERT_EQ(flying.size(), 1u);
    auto* p = flying[0]->GetComponent<engine::ParticleEffect>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->target(), &bottle->bottleGreen->transform()) << "it flies to its lantern";

    RunTo(t0, 1.55);
    EXPECT_FLOAT_EQ(bottle->greenWater->fillAmount(), 0.0f);
    RunTo(t0, 1.65);
    // From 0 to 1.0 within a tenth of a second, where the gradual rise would add only about 0.03:
    // this is the forced fill.
    EXPECT_FLOAT_EQ(bottle->greenWater->fillAmount(), 1.0f);
    EXPECT_TRUE(bottle->greenAnim->IsInState("GreenActive"));
    EXPECT_FALSE(bottle->greenEffect->activeSelf());
    EXPECT_EQ(s->scene->ObjectsNamed(particle).size(), 1u);
    RunTo(t0, 2.2);
    EXPECT_TRUE(s->scene->ObjectsNamed(particle).empty());

    c->PopLanternFill(69, at);  // no lantern takes purple
    s->scene->Seconds(2.0f);
    EXPECT_TRUE(s->scene->ObjectsNamed("Lantern/Particle1").empty());
}

TEST_F(LanternTest, LanternFullTutorialFollowsTheFirstUseOfALevel) {
    struct Case {
        const char* name;
        bool shown;
        int lastLevel;
        int counter;
        bool expected;
    };
    // Each row after the first changes one condition that must block the tutorial: it was shown
    // before, the level is the same as last time, or the counter is still above zero after its
    // decrease (2 becomes 1).
    const Case cases[] = {{"first use", false, 0, 0, true},
                          {"already shown", true, 0, 0, false},
                          {"same level", false, TestScene::kDefaultLevel, 0, false},
                          {"lanterns still to go", false, 0, 2, false}};
    for (const Case& k : cases) {
        MakeAndPlay();
        Bottle::isShowed = k.shown;
        Bottle::lastLevel = k.lastLevel;
        int counter = k.counter;
        int shows = 0;
        bottle->tutorialLanternCounter = [&] { return counter; };
        bottle->decreaseTutorialLanternCounter = [&] { --counter; };
        bottle->showLanternFullTutorial = [&] { ++shows; };
        s->Fill(Bottle::RED, 1.0f);
        const double t0 = Now();
        bottle->UseBottle(Bottle::RED);
        RunTo(t0, 3.15);
        // The counter drops by one in every case, even when the tutorial is not shown.
        EXPECT_EQ(counter, k.counter - 1) << k.name;
        EXPECT_EQ(shows, 0) << k.name << ": 0.4 s after the power has settled";
        // The power settles at about 2.8 s and the tutorial follows 0.4 s later, at about 3.2 s,
        // between the two checks at 3.15 and 3.3 s.
        RunTo(t0, 3.3);
        EXPECT_EQ(shows, k.expected ? 1 : 0) << k.name;
    }
}
