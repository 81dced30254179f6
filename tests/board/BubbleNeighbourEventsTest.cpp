// What a bubble's burst does to its neighbours (thawing ice, opening gifts,
// freeing chains), the kid release, and the look changes and slides.
#include <gtest/gtest.h>

#include "BubbleEventsScene.h"
#include "board/SpriteManager.h"

using engine::Vector3;

namespace {

// The shared scene is enough here: neighbours are joined with Link or ChainList, and the method
// under test is called on the bubble directly.
class BubbleNeighbourEventsTest : public BubbleEventsScene {};

// ---- Thaw ----------------------------------------------------------------------

TEST_F(BubbleNeighbourEventsTest, PlainBurstThawsFrozenNeighbourIntoItsColour) {
    struct Case {
        int id, value;
        int thawsInto;
        const char* visual;
    };
    // A locked bubble passes the colour it holds, not its lock.
    const Case cases[] = {{1, -1, 1, "Bubble/Red"}, {19, 2, 2, "Bubble/Yellow"}, {47, 70, 70, "Bubble/Pink"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Bubble& burst = Make(c.id, 0, c.value);
        Bubble& ice = Make(12);
        ASSERT_EQ(ice.FrostedState, 1);
        // This animator belongs to the ice visual, which the thaw replaces, so it is read before
        // the wait and not after.
        engine::Animator& a = Animate(ice);
        Link(burst, ice);
        // True stands for a burst and false for a fall; the links are dropped in both cases.
        burst.DisconnectBubble(true);
        EXPECT_TRUE(ice.linkedBubbles.empty());
        // The colour is taken over at once, while the frost and the visual follow 0.25 s later. In
        // between, ID and look disagree.
        EXPECT_EQ(ice.ID, c.thawsInto);
        EXPECT_EQ(a.currentState(), "IceBreak");
        EXPECT_EQ(ice.FrostedState, 1);  // the ice still shows while it breaks
        Frames(FramesIn(0.25));
        EXPECT_EQ(ice.FrostedState, 0);
        ASSERT_NE(ice.ShowingPart, nullptr);
        EXPECT_EQ(ice.ShowingPart->name(), c.visual);
        EXPECT_EQ(ice.ShowingPart->transform().parent(), &ice.transform());
        ExpectNear(ice.ShowingPart->transform().localPosition(), {0.0f, 0.0f, -0.1f});
        // The cached transform has to move to the new visual together with ShowingPart, or it
        // would still refer to the removed ice.
        EXPECT_EQ(ice.s_transform, &ice.ShowingPart->transform());
        EXPECT_EQ(ice.transform().childCount(), 1);  // the ice visual is gone
    }
}

TEST_F(BubbleNeighbourEventsTest, OnlyAPlainBurstThawsIce) {
    struct Case {
        const char* what;
        void (*set)(Bubble& burst, Bubble& ice);
        bool killed;
    };
    // Each row upsets one condition of the thaw and leaves the rest as in a plain burst. The last
    // row changes neither bubble and passes false for the kill.
    const Case cases[] = {
        {"elemental burst", [](Bubble& b, Bubble&) { b.effectID = 1; }, true},
        {"taken by fire", [](Bubble& b, Bubble&) { b.effectID = -1; }, true},
        {"queued by a power", [](Bubble& b, Bubble&) { b.isInSpecialList = true; }, true},
        {"bubble without the template's KillID", [](Bubble& b, Bubble&) { b.KillID = -1; }, true},
        {"ice itself queued", [](Bubble&, Bubble& i) { i.isInSpecialList = true; }, true},
        {"fall", [](Bubble&, Bubble&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bubble& burst = Make(1);
        Bubble& ice = Make(12);
        Link(burst, ice);
        c.set(burst, ice);
        burst.DisconnectBubble(c.killed);
        EXPECT_TRUE(ice.linkedBubbles.empty());
        // Twice the 0.25 s a thaw takes, so a late one would show as well.
        Frames(FramesIn(0.5));
        EXPECT_EQ(ice.FrostedState, 1);
        EXPECT_EQ(ice.ID, 12);
        EXPECT_EQ(ice.ShowingPart->name(), "Bubble/Ice");
    }
}

TEST_F(BubbleNeighbourEventsTest, IceBetweenTwoBurstsThawsOnce) {
    Bubble& left = Make(1);
    Bubble& right = Make(2);
    Bubble& ice = Make(12, 14);  // carrying a Bandit
    Link(left, ice);
    Link(right, ice);
    // Both bursts come before any frame has run, so two thaws are pending on the same ice. The
    // first names colour 1 and the second overwrites it with 2.
    left.DisconnectBubble(true);
    right.DisconnectBubble(true);
    Frames(FramesIn(0.25) + 1);
    EXPECT_EQ(ice.FrostedState, 0);
    EXPECT_EQ(ice.ID, 2);  // the later burst named the colour before either thaw ran
    EXPECT_EQ(ice.ShowingPart->name(), "Bubble/Yellow");  // and the look agrees with it
    // A second thaw that also built a visual would leave two children here.
    EXPECT_EQ(ice.transform().childCount(), 1);
    ASSERT_NE(ice.AccessoryPart, nullptr);
    // The accessory has to be moved to the new visual, or it would go with the old one.
    EXPECT_EQ(ice.AccessoryPart->transform().parent(), &ice.ShowingPart->transform());
}

// ---- Gifts -----------------------------------------------------------------------

TEST_F(BubbleNeighbourEventsTest, BurstNextToAGiftOpensItAfterItsExplosion) {
    Bubble& burst = Make(1);
    Bubble& gift = Make(66);
    Bubble& plain = Make(3);
    Link(burst, gift);
    Link(burst, plain);
    burst.DisconnectBubble(true);
    // The gift's own visual is hidden during the explosion and returns when the gift opens,
    // whereas an ordinary neighbour is left as it is.
    EXPECT_FALSE(gift.ShowingPart->activeSelf());
    EXPECT_TRUE(plain.ShowingPart->activeSelf());
    const double start = Now();
    // The explosion lasts 0.3 s, 18 frames; the board must not be told a frame early.
    Frames(FramesIn(0.3) - 1);
    EXPECT_TRUE(board->openedGifts.empty());
    Frames(1);
    ASSERT_EQ(board->openedGifts, std::vector<Bubble*>{&gift});
    EXPECT_NEAR(board->openedAt[0] - start, 0.3, 1e-6);
    EXPECT_TRUE(gift.ShowingPart->activeSelf());

    // A fall opens nothing.
    Bubble& falling = Make(1);
    Bubble& gift2 = Make(65);
    Link(falling, gift2);
    falling.DisconnectBubble(false);
    Frames(FramesIn(0.5));
    // Still the one gift opened by the burst, after a wait longer than the 0.3 s an opening needs.
    EXPECT_EQ(board->openedGifts.size(), 1u);
}

// ---- Locks and chains ----------------------------------------------------------------

TEST_F(BubbleNeighbourEventsTest, LockBurstFreesItselfThenItsChainTenthsOfASecondApart) {
    Bubble& lock = Make(19, 0, 1);
    engine::Animator& lockAnim = Animate(lock);
    Bubble& first = Make(16, 0, 2);
    Bubble& second = Make(38, 0, 3);
    // Pieces are freed in list order. The third argument given to Make is the colour each bubble
    // turns into once it is free.
    lock.ChainList = {&first, &second};
    ASSERT_EQ(first.Lock, 1);

    // Before this call returns, the lock has freed itself and its first chain piece. The second
    // piece follows 0.1 s later, 6 frames on.
    lock.StartRoutine(lock.Kill({}, -1));
    EXPECT_EQ(lock.ID, 1);
    EXPECT_EQ(lock.Lock, 0);
    // Read from the old lock visual, which stays to play its break although ShowingPart already
    // names the new one.
    EXPECT_EQ(lockAnim.currentState(), "LockBreak");
    ASSERT_NE(lock.ShowingPart, nullptr);
    EXPECT_EQ(lock.ShowingPart->name(), "Bubble/Red");
    EXPECT_EQ(lock.ShowingPart->transform().parent(), &lock.transform());
    ExpectNear(lock.ShowingPart->transform().localPosition(), Vector3::zero());
    EXPECT_EQ(lock.AccessoryPart, nullptr);
    EXPECT_EQ(first.ID, 2);
    EXPECT_EQ(first.Lock, 0);
    EXPECT_EQ(first.ShowingPart->name(), "Bubble/Yellow");
    EXPECT_EQ(second.Lock, 1);

    Frames(FramesIn(0.1) - 1);
    EXPECT_EQ(second.Lock, 1);
    Frames(1);
    EXPECT_EQ(second.Lock, 0);
    EXPECT_EQ(second.ID, 3);
    // The broken lock and chain visuals leave once they have played their break.
    Frames(FramesIn(0.5) + 1);
    EXPECT_EQ(world().Find("Bubble/Lock19"), nullptr);
    EXPECT_EQ(world().Find("Bubble/Chain16"), nullptr);
    EXPECT_EQ(world().Find("Bubble/Chain38"), nullptr);
}

TEST_F(BubbleNeighbourEventsTest, LongChainIsFreedInFullBeforeTheLockGoes) {
    Bubble& lock = Make(20, 0, 0);
    std::vector<Bubble*> pieces;
    for (int i = 0; i < 15; ++i) pieces.push_back(&Make(17, 0, i % 4));
    lock.ChainList = pieces;
    lock.StartRoutine(lock.Kill({}, -1));
    // With the first piece freed at once, the other fourteen take 14 * 0.1 = 1.4 s. At 1.2 s a
    // plain bubble would be gone, but this one has to stay, because its routine is still freeing
    // the chain.
    Frames(FramesIn(1.2));
    EXPECT_TRUE(lock.gameObject().activeSelf());
    // Now at 1.6 s, past the last piece at 1.4 s.
    Frames(FramesIn(0.4));
    for (Bubble* p : pieces) EXPECT_EQ(p->Lock, 0);
    EXPECT_FALSE(lock.gameObject().activeSelf());
}

TEST_F(BubbleNeighbourEventsTest, UnlockingAnUnlockedBubbleChangesNothing) {
    Bubble& b = Make(2);
    engine::GameObject* look = b.ShowingPart;
    b.UnLock();
    EXPECT_EQ(b.ID, 2);
    // The same object as before shows that the visual was not even rebuilt.
    EXPECT_EQ(b.ShowingPart, look);
}

// ---- Kids -----------------------------------------------------------------------------

TEST_F(BubbleNeighbourEventsTest, KidReleaseSendsAFaceToTheCounterAndHandsTheKidOver) {
    Bubble& b = Make(0, 51, -1, {-1.0f, 2.0f, -0.5f});
    engine::GameObject* kid = b.AccessoryPart;
    ASSERT_EQ(b.KidObject(), kid);
    const double start = Now();
    b.StartRoutine(b.CreateKid(0.0f));
    // The sound and the face come with the first frame, and the handover follows 0.5 s after them,
    // hence kFrame + 0.5 below.
    Frames(1);
    EXPECT_EQ(Clips(), std::vector<std::string>{"un_lock_end"});
    engine::GameObject* face = world().Find("Test/Face");
    ASSERT_NE(face, nullptr);
    ExpectNear(face->transform().position(), {-1.0f, 2.0f, -0.5f});

    Frames(FramesIn(0.5));
    ASSERT_NE(gc->Find("AddKitToKitList"), nullptr);
    // Copied, so that calls recorded later cannot disturb the values compared further down.
    const FakeController::Call handed = *gc->Find("AddKitToKitList");
    EXPECT_NEAR(handed.time - start, kFrame + 0.5, 1e-6);
    EXPECT_EQ(handed.object, kid);
    EXPECT_EQ(kid->transform().parent(), nullptr);
    // The freed kid is placed 0.2 below the bubble and 0.5 further along negative z, from (-1, 2,
    // -0.5) to (-1, 1.8, -1).
    ExpectNear(kid->transform().position(), {-1.0f, 1.8f, -1.0f});
    ExpectNear(kid->transform().localScale(), Vector3::one());
    EXPECT_EQ(b.AccessoryPart, nullptr);
    EXPECT_EQ(gc->Count("UpdateTarget"), 0);

    // The counter update waits 0.02 s, a little longer than one frame of 0.0167 s, so it lands on
    // the second frame. This is why the check allows a frame of tolerance.
    Frames(2);
    ASSERT_EQ(gc->Count("UpdateTarget"), 1);
    EXPECT_NEAR(gc->Find("UpdateTarget")->time - handed.time, 0.02, kFrame);
    engine::GameObject* particle = world().Find("Test/Particle");
    ASSERT_NE(particle, nullptr);
    ExpectNear(particle->transform().position(), counter->position());

    // With the two frames above this makes 0.6 s since the handover, when the face has reached the
    // counter.
    Frames(FramesIn(0.6) - 2);
    ExpectNear(face->transform().position(), counter->position());
    Frames(2);
    EXPECT_EQ(world().Find("Test/Face"), nullptr);
    Frames(FramesIn(0.8));
    EXPECT_EQ(world().Find("Test/Particle"), nullptr);
}

TEST_F(BubbleNeighbourEventsTest, FallingKidBubbleReleasesAKidThatOutlivesIt) {
    Bubble& b = Make(2, 51);
    engine::GameObject* kid = b.AccessoryPart;
    b.StartRoutine(b.Drop({}, -1));
    // Time enough for the fall, the break and the kid release to finish.
    Frames(FramesIn(2.0));
    EXPECT_FALSE(b.gameObject().activeSelf());
    EXPECT_EQ(gc->Count("AddKitToKitList"), 1);
    EXPECT_EQ(gc->Count("UpdateTarget"), 1);
    // Checked through the hierarchy, because a kid still attached would be inactive along with its
    // hidden bubble.
    EXPECT_TRUE(kid->activeInHierarchy());  // hiding the fallen bubble's accessory left the kid alone
}

// ---- Look ---------------------------------------------------------------------------------

TEST_F(BubbleNeighbourEventsTest, QuestionBubbleChangesToAnotherColourAndStaysAQuestion) {
    Bubble& q = Make(26);
    engine::SpriteRenderer* sprite = q.ShowingPart->GetComponent<engine::SpriteRenderer>();
    // A pick that could return the current colour would have to miss it twenty times in a row to
    // pass.
    for (int i = 0; i < 20; ++i) {
        const int before = q.ID;
        q.ChangeRandomColor();
        EXPECT_NE(q.ID, before);
        EXPECT_GE(q.ID, 0);
        EXPECT_LE(q.ID, 3);
        // The renderer fetched before the loop is still the right one, since the colour change
        // swaps the sprite and keeps the visual.
        EXPECT_EQ(sprite->sprite, *SpriteManager::GetSprite(q.ID));
        EXPECT_EQ(q.dataValue, 26);
    }
}

TEST_F(BubbleNeighbourEventsTest, NeutralisedBadBubbleLosesItsAccessoryAndLook) {
    Bubble& b = Make(13, 14);
    ASSERT_NE(b.AccessoryPart, nullptr);
    b.ResetBadBubble();
    // Both kind and accessory are replaced by neutral values, so nothing is left by which the
    // bubble could act as its old kind.
    EXPECT_EQ(b.ID, 999);
    EXPECT_EQ(b.subID, -1);
    EXPECT_EQ(b.AccessoryPart, nullptr);
    EXPECT_EQ(b.ShowingPart->transform().childCount(), 0);
    EXPECT_EQ(b.ShowingPart->GetComponent<engine::SpriteRenderer>()->sprite, "bubble_neutral");
}

TEST_F(BubbleNeighbourEventsTest, LanternPowersGetTheirOwnOverlays) {
    Bubble& b = Make(1);
    b.AttachFire2(5);
    b.AttachFire2(6);
    b.AttachFire2(7);
    b.AttachFire2(9);  // not a lantern power
    // A slot without an overlay refers to the bubble's own visual and is not null, so being
    // different from it is what shows that an overlay was made.
    ASSERT_NE(b.firePart, b.ShowingPart);
    EXPECT_EQ(b.firePart->name(), "Bubble/Fire");
    EXPECT_EQ(b.waterPart->name(), "Bubble/Water");
    EXPECT_EQ(b.vinePart->name(), "Bubble/Vine");
    EXPECT_EQ(b.sunPart, b.ShowingPart);
    EXPECT_EQ(b.firePart->transform().parent(), &b.ShowingPart->transform());
    EXPECT_EQ(b.firePart->GetComponent<engine::SpriteRenderer>()->sortingOrder, 0);
    EXPECT_EQ(b.waterPart->GetComponent<engine::SpriteRenderer>()->sortingOrder, 1);
    // Fire, water and vine; the call with 9 added nothing.
    EXPECT_EQ(b.ShowingPart->transform().childCount(), 3);

    // Attached to the bubble and not to its visual, so hiding the visual would not hide it.
    // HideAllPart has to switch off its renderer separately.
    engine::GameObject& dragon = world().CreateObject("Dragon", &b.transform());
    engine::SpriteRenderer& dragonSprite = dragon.AddComponent<engine::SpriteRenderer>();
    b._dragonPart() = &dragon;
    b.HideAllPart();
    EXPECT_FALSE(b.firePart->activeSelf());
    EXPECT_FALSE(b.waterPart->activeSelf());
    EXPECT_FALSE(b.vinePart->activeSelf());
    EXPECT_FALSE(b.ShowingPart->activeSelf());  // the sun slot still names the bubble's own visual
    EXPECT_FALSE(dragonSprite.enabled());

    // Shrunk first, so the check shows that SetPartVisible restores full size.
    b.ShowingPart->transform().setLocalScale({0.2f, 0.2f, 1.0f});
    b.SetPartVisible();
    ExpectNear(b.ShowingPart->transform().localScale(), Vector3::one());
}

// ---- Slides ----------------------------------------------------------------------------------

TEST_F(BubbleNeighbourEventsTest, NewSlideReplacesTheOneUnderWay) {
    Bubble& b = Make(1);
    b.moveTo({2.0f, 0.0f, 0.0f}, 1.0f);
    EXPECT_TRUE(b.isMoving);
    Frames(10);
    // Started 10 frames into a slide of one second. If the old slide kept running, it would still
    // pull the bubble towards x = 2 and the final position would be off.
    b.moveTo({0.0f, 1.0f, 0.0f}, 0.2f);
    Frames(FramesIn(0.2) + 1);
    ExpectNear(b.transform().position(), {0.0f, 1.0f, 0.0f});
    EXPECT_FALSE(b.isMoving);

    b.transform().SetParent(&world().CreateObject("Slot").transform(), false);
    // The target is relative to the new parent, and the flag must be cleared at the end just as
    // for a slide in world space.
    b.moveToLocal({0.5f, 0.5f, 0.0f}, 0.1f);
    Frames(FramesIn(0.1) + 1);
    ExpectNear(b.transform().localPosition(), {0.5f, 0.5f, 0.0f});
    EXPECT_FALSE(b.isMoving);
}

}  // namespace
