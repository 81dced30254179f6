// Board hazards between shots, in a whole level: smoke toggling at every
// launch, cannons firing a second after it, question marks recolouring after
// every resolution and the shooter colours following them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/CannonBubbleManager.h"
#include "board/GameEvents.h"
#include "board/MapData.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "play/GameplayController.h"
#include "tests/play/TestScene.h"

namespace {

constexpr int kYellow = 2;
constexpr int kPurple = 69;

MapData Fixture(const std::string& name) {
    MapData md;
    md.LoadFromFile(std::filesystem::path(BL_FIXTURES_DIR) / "levels" / name);
    return md;
}

bool ReadyToShoot(const TestScene& scene) {
    const GameplayController& c = *scene.controller;
    return c._loadedBubble && !c._loadedBubble->isMoving && c.shootDelay <= 0 && !c.isShooting &&
           !scene.board()->IsMoving();
}

// Launches the loaded bubble at the board bubble in cell (x, y).
void LaunchAt(TestScene& scene, int x, int y) {
    ASSERT_TRUE(scene.StepUntil([&] { return ReadyToShoot(scene); }, 60 * 5)) << "the launcher never got ready";
    const Bubble* target = scene.board()->BubbleAt(x, y);
    ASSERT_NE(target, nullptr);
    scene.controller->ShootBubble(target->transform().position());
    ASSERT_TRUE(scene.controller->isShooting);
}

engine::GameObject& SmokeOf(const Bubble& b) { return b.ShowingPart->transform().GetChild(0)->gameObject(); }

std::string SmokeAnimation(const Bubble& b) {
    return SmokeOf(b).GetComponent<engine::SkeletonAnimation>()->AnimationName();
}

std::vector<int> Colours(const std::vector<Bubble*>& list) {
    std::vector<int> ids;
    for (const Bubble* b : list) ids.push_back(b->ID);
    return ids;
}

// The level's events, cleared again with the test; made after the scene,
// which clears them when it is built.
struct HazardEvents {
    std::vector<std::array<int, 3>> cannon;
    std::vector<std::array<int, 3>> morph;
    HazardEvents() {
        GameEvents::Current().onCannon = [this](int x, int y, int id) { cannon.push_back({x, y, id}); };
        GameEvents::Current().onMorph = [this](int x, int y, int id) { morph.push_back({x, y, id}); };
    }
    ~HazardEvents() { GameEvents::Current().Clear(); }
};

}  // namespace

// Smoke at the left of the top row: 72 shown, 73 hidden, 76 shown (small,
// marked to burst), 77 hidden (small). Each launch toggles every smoke that
// is not about to burst, half a second after the launch.
TEST(Hazards, SmokeTogglesOnEveryLaunch) {
    TestScene scene(Fixture("hazards_smoke.json"));
    ASSERT_TRUE(scene.StartAndPlay());
    BubbleBoard& board = *scene.board();
    Bubble& shown = *board.BubbleAt(0, 2);
    Bubble& hidden = *board.BubbleAt(1, 2);
    Bubble& bursting = *board.BubbleAt(2, 2);
    Bubble& small = *board.BubbleAt(3, 2);
    ASSERT_EQ(scene.controller->lstSmokeBubble.size(), 4u);
    for (Bubble* b : {&shown, &hidden, &bursting, &small}) {
        auto& skeleton = SmokeOf(*b).AddComponent<engine::SkeletonAnimation>();
        skeleton.animations = {{"smoke_bubble_fade_out", 0.9f}, {"smoke_bubble2", 1.3333f}, {"smoke_bubble", 1.0f}};
    }
    bursting.markedToKill = true;

    LaunchAt(scene, 10, 2);
    scene.Step(28);
    EXPECT_EQ(SmokeAnimation(shown), "");
    EXPECT_FALSE(SmokeOf(hidden).activeSelf()) << "nothing moves before half a second";

    scene.Step(4);
    EXPECT_EQ(SmokeAnimation(shown), "smoke_bubble_fade_out");
    EXPECT_TRUE(SmokeOf(shown).activeSelf()) << "the cloud fades before it goes";
    EXPECT_TRUE(SmokeOf(hidden).activeSelf());
    EXPECT_EQ(SmokeAnimation(hidden), "smoke_bubble2");
    EXPECT_TRUE(SmokeOf(small).activeSelf());
    EXPECT_EQ(SmokeOf(small).transform().localScale(), engine::Vector3(0.7f, 0.7f, 0.0f));
    EXPECT_EQ(SmokeAnimation(bursting), "");
    EXPECT_EQ(SmokeOf(bursting).transform().localScale(), engine::Vector3(0.65f, 0.65f, 0.0f));

    // Launch + 0.5 + 0.9 s: the faded cloud is gone.
    scene.Step(50);
    EXPECT_TRUE(SmokeOf(shown).activeSelf());
    scene.Step(4);
    EXPECT_FALSE(SmokeOf(shown).activeSelf());
    // Launch + 0.5 + 1.3333 s: the new cloud settles into its idle loop.
    EXPECT_EQ(SmokeAnimation(hidden), "smoke_bubble2");
    scene.Step(26);
    EXPECT_EQ(SmokeAnimation(hidden), "smoke_bubble");
    EXPECT_TRUE(SmokeOf(hidden).GetComponent<engine::SkeletonAnimation>()->GetCurrent(0)->loop);

    LaunchAt(scene, 6, 2);
    scene.Seconds(2.0f);
    EXPECT_TRUE(SmokeOf(shown).activeSelf());
    EXPECT_FALSE(SmokeOf(hidden).activeSelf());
    EXPECT_FALSE(SmokeOf(small).activeSelf());
    EXPECT_TRUE(SmokeOf(bursting).activeSelf()) << "a smoke bubble about to burst is left as it is";
    EXPECT_EQ(SmokeAnimation(bursting), "");
}

// The fixture's kind-0 cannon at (10, 1) fires yellow on every chance. One
// second after the launch its bubble takes (9, 1), under the two yellows of
// the top row: a group of three that does not burst by itself. The kind-1
// cannon, which fires every third chance, only counts.
TEST(Hazards, CannonFiresASecondAfterTheLaunchAndItsShotDoesNotBurst) {
    TestScene scene(Fixture("hazards_cannon.json"));
    HazardEvents events;
    ASSERT_TRUE(scene.StartAndPlay());
    BubbleBoard& board = *scene.board();
    ASSERT_EQ(scene.controller->lstCannon.size(), 2u);
    CannonBubbleManager* slow = board.BubbleAt(4, 1)->ShowingPart->GetComponent<CannonBubbleManager>();

    LaunchAt(scene, 1, 2);
    scene.Step(58);
    EXPECT_EQ(board.BubbleAt(9, 1), nullptr);
    EXPECT_TRUE(events.cannon.empty());
    scene.Step(4);

    Bubble* fired = board.BubbleAt(9, 1);
    ASSERT_NE(fired, nullptr);
    EXPECT_EQ(fired->ID, kYellow);
    EXPECT_EQ(events.cannon, (std::vector<std::array<int, 3>>{{9, 1, kYellow}}));
    const std::vector<std::string> sounds = scene.Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "explosion"), sounds.end());
    EXPECT_EQ(slow->count, 1);

    scene.Seconds(2.0f);
    EXPECT_EQ(board.BubbleAt(9, 1), fired);
    EXPECT_FALSE(fired->markedToKill);
    EXPECT_EQ(board.BubbleAt(9, 2)->ID, kYellow);
    EXPECT_EQ(board.BubbleAt(10, 2)->ID, kYellow);
    EXPECT_TRUE(fired->gameObject().activeSelf());
}

// After every resolution each question bubble on the board takes a colour
// it did not have; the first round follows a real shot, the others the
// board's request alone.
TEST(Hazards, QuestionBubblesTakeANewColourAfterEveryResolution) {
    TestScene scene(Fixture("hazards_question.json"));
    HazardEvents events;
    ASSERT_TRUE(scene.StartAndPlay());
    GameplayController& c = *scene.controller;
    const std::vector<Bubble*> questions = c.lstQuestion;
    ASSERT_EQ(questions.size(), 3u);

    std::vector<int> before = Colours(questions);
    LaunchAt(scene, 10, 2);
    ASSERT_TRUE(scene.StepUntil([&] { return events.morph.size() == 3; }, 60 * 3)) << "the shot's resolution recolours them";
    for (std::size_t i = 0; i < questions.size(); ++i) {
        EXPECT_NE(questions[i]->ID, before[i]) << "bubble " << i;
        EXPECT_EQ(events.morph[i], (std::array<int, 3>{questions[i]->_positionX, 2, questions[i]->ID}));
        EXPECT_EQ(questions[i]->dataValue, 26);
    }

    for (int round = 0; round < 20; ++round) {
        scene.Seconds(1.5f);
        before = Colours(questions);
        events.morph.clear();
        c.NeedUpdateQuestionBubble = true;
        scene.Seconds(1.5f);
        ASSERT_EQ(events.morph.size(), 3u) << "round " << round;
        for (std::size_t i = 0; i < questions.size(); ++i) {
            EXPECT_NE(questions[i]->ID, before[i]) << "round " << round << ", bubble " << i;
            EXPECT_GE(questions[i]->ID, 0);
            EXPECT_LE(questions[i]->ID, 3);
        }
    }
}

// One refresh, step by step: 0.8 s after the request the overlays fade;
// 0.5 s later the bubbles change colour, except one marked to burst before
// the refresh and one caught by a burst while it faded; 0.48 s per listed
// bubble later (0.8 + 1.44 s) a shooter colour the board has lost is
// replaced.
TEST(Hazards, QuestionRefreshTimeline) {
    TestScene scene(Fixture("hazards_question.json"));
    HazardEvents events;
    ASSERT_TRUE(scene.StartAndPlay());
    GameplayController& c = *scene.controller;
    ASSERT_TRUE(scene.StepUntil([&] { return ReadyToShoot(scene) && !c.needUpdateBullet; }));
    ASSERT_EQ(c.lstQuestion.size(), 3u);
    Bubble& before = *c.lstQuestion[0];
    Bubble& during = *c.lstQuestion[1];
    Bubble& changing = *c.lstQuestion[2];
    std::vector<engine::Animator*> fades;
    for (Bubble* b : c.lstQuestion) {
        auto& fade = b->AccessoryPart->AddComponent<engine::Animator>();
        fade.AddState("Idle", 1.0f, true);
        fade.AddState("Fade", 0.5f);
        fade.setEnabled(false);
        fades.push_back(&fade);
    }
    const std::vector<int> colours = Colours(c.lstQuestion);
    before.markedToKill = true;
    c._loadedBubble->SetBubbleColor(kPurple, 0, false, 0, -1);

    c.NeedUpdateQuestionBubble = true;
    scene.Step();
    EXPECT_FALSE(c.NeedUpdateQuestionBubble);
    scene.Step(46);
    EXPECT_FALSE(fades[1]->IsInState("Fade"));
    scene.Step(4);  // 0.83 s
    EXPECT_FALSE(fades[0]->enabled()) << "a bubble about to burst does not fade";
    EXPECT_TRUE(fades[1]->enabled());
    EXPECT_TRUE(fades[1]->IsInState("Fade"));
    EXPECT_TRUE(fades[2]->IsInState("Fade"));
    during.markedToKill = true;

    scene.Step(26);  // 1.27 s
    EXPECT_EQ(Colours(c.lstQuestion), colours);
    scene.Step(4);  // 1.33 s
    EXPECT_EQ(before.ID, colours[0]);
    EXPECT_EQ(during.ID, colours[1]);
    EXPECT_NE(changing.ID, colours[2]);
    EXPECT_EQ(events.morph, (std::vector<std::array<int, 3>>{{changing._positionX, 2, changing.ID}}));

    scene.Step(52);  // 2.2 s
    EXPECT_EQ(c._loadedBubble->ID, kPurple);
    scene.Step(5);  // 2.28 s
    EXPECT_NE(c._loadedBubble->ID, kPurple) << "purple is not on the board";
}
