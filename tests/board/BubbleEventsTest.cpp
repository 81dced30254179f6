// Flight, points, bursts, falls and the victory shoot-up of a bubble.
#include <gtest/gtest.h>

#include "BubbleEventsScene.h"
#include "engine/CircleCollider2D.h"
#include "engine/Rigidbody2D.h"

using engine::Vector3;

namespace {

// Adds a helper that fires a bubble the way the flight tests need it; the burst and fall tests use
// the shared scene as it is.
class BubbleEventsTest : public BubbleEventsScene {
protected:
    // A shot in flight at angle degrees from start.
    Bubble& Shoot(float angle, Vector3 start) {
        Bubble& b = Make(1, 0, -1, start);
        // The flight moves 1.2 times this velocity per frame. Straight up at 90 degrees that is
        // 1.2 * 0.25 = 0.3.
        const Vector3 v = gc->GetVelocity(angle);
        b.velocity = {v.x, v.y};
        // Velocity, flag and delegate must be in place before the routine starts, because its
        // first step is taken inside StartRoutine and it runs while isMoving holds.
        b.isMoving = true;
        b.MotionDelegate() = [this](Vector3 p, Bubble* s) { return gc->onBubbleMove(p, s); };
        b.StartRoutine(b.Move());
        return b;
    }
};

// ---- Flight ----------------------------------------------------------------

TEST_F(BubbleEventsTest, FlightStepsPointThreePerFrameUntilStopped) {
    Bubble& b = Shoot(90.0f, {0.5f, -3.0f, -0.5f});
    ExpectNear(b.transform().position(), {0.5f, -2.7f, -0.5f});  // the first step is taken at once
    // Nine more steps make ten in all: -3.0 + 10 * 0.3 = 0.
    Frames(9);
    ExpectNear(b.transform().position(), {0.5f, 0.0f, -0.5f});
    // Clearing the flag is how a flight is ended from outside; the three frames after it must not
    // move the bubble.
    b.isMoving = false;
    Frames(3);
    ExpectNear(b.transform().position(), {0.5f, 0.0f, -0.5f});
    EXPECT_FALSE(b.metWall);
    EXPECT_TRUE(engine::AudioLog::Events().empty());
}

TEST_F(BubbleEventsTest, SideWallsBounceTheShotBackFromTheirExactEdge) {
    struct Case {
        float angle, startX, edgeX;
    };
    // The centre turns half of R, 0.215, inside the wall.
    const float half = R * 0.5f;
    // Both shots start 0.1 inside the turning edge, which is less than one step sideways, so the
    // very first step overruns it.
    const Case cases[] = {{150.0f, IGameplayController::LeftWall + half + 0.1f, IGameplayController::LeftWall + half},
                          {30.0f, IGameplayController::RightWall - half - 0.1f, IGameplayController::RightWall - half}};
    for (const Case& c : cases) {
        engine::AudioLog::Clear();
        Bubble& b = Shoot(c.angle, {c.startX, -3.0f, -0.5f});
        const Vector3 v = gc->GetVelocity(c.angle);
        SCOPED_TRACE(c.angle);
        // The sideways overrun is cut back to the edge itself, while the upward part of the step
        // is taken in full.
        EXPECT_FLOAT_EQ(b.transform().position().x, c.edgeX);
        EXPECT_FLOAT_EQ(b.transform().position().y, -3.0f + 1.2f * v.y);
        // Sideways speed flips its sign and keeps its size, which the next frame's position below
        // relies on.
        EXPECT_FLOAT_EQ(b.velocity.x, -v.x);
        EXPECT_TRUE(b.metWall);
        EXPECT_EQ(Clips(), std::vector<std::string>{"bounce"});
        Frames(1);  // back into the play area, no second bounce
        EXPECT_NEAR(b.transform().position().x, c.edgeX - 1.2f * v.x, 1e-5f);
        EXPECT_EQ(Clips().size(), 1u);
        // Stops this shot so that it cannot fly on and add its own bounces to the next case's log.
        b.isMoving = false;
    }
}

TEST_F(BubbleEventsTest, DeflectionPointTurnsTheShotOnceItsColliderReachesIt) {
    Bubble& b = Make(1, 0, -1, {0.0f, -3.0f, -0.5f});
    // Each step is 1.2 * 0.25 = 0.3, so the centre is at -2.7 after the start and at -2.4 after
    // one frame. There the radius of 0.2 reaches up to -2.2 and covers the point at -2.25; one
    // step earlier it reached only -2.5.
    b.gameObject().AddComponent<engine::CircleCollider2D>().radius = 0.2f;
    b.velocity = {0.0f, 0.25f};
    b.isMoving = true;
    // The depth differs from the bubble's -0.5 and does not matter, since the overlap is
    // two-dimensional.
    gc->punch = {0.0f, -2.25f, 0.0f};  // reached after two steps
    gc->punchAngle = 60.0f;
    b.StartRoutine(b.Move());
    Frames(1);
    // The collider has just come to cover the point, but the turn is taken with the next step.
    EXPECT_FALSE(b.isBounced);
    EXPECT_EQ(gc->Count("ResetPunchPosition"), 0);

    const Vector3 before = b.transform().position();
    Frames(1);
    const Vector3 turned = gc->GetVelocity(60.0f);
    EXPECT_TRUE(b.isBounced);
    EXPECT_FLOAT_EQ(b.velocity.x, turned.x);
    EXPECT_FLOAT_EQ(b.velocity.y, turned.y);
    // The turning step is a full one in the new direction, measured from where the bubble stood
    // before it.
    ExpectNear(b.transform().position(), before + Vector3{1.2f * turned.x, 1.2f * turned.y, 0.0f});
    EXPECT_EQ(gc->Count("ResetPunchPosition"), 1);
    // The collider is used up by the turn. As a shot without one is not deflected, the same shot
    // cannot be turned twice.
    EXPECT_EQ(b.GetComponent<engine::Collider2D>(), nullptr);
    b.isMoving = false;
}

TEST_F(BubbleEventsTest, NoDeflectionWithoutAPointOrACollider) {
    // The collider covers the origin, which is what "no deflection point" reads as.
    Bubble& b = Make(1, 0, -1, {0.0f, -0.1f, -0.5f});
    // The centre goes from -0.1 to 0.2 with the first step, so a radius of 0.5 does overlap the
    // origin. The shot stays straight because the origin counts as no point.
    b.gameObject().AddComponent<engine::CircleCollider2D>().radius = 0.5f;
    b.velocity = {0.0f, 0.25f};
    b.isMoving = true;
    b.StartRoutine(b.Move());
    Frames(2);
    EXPECT_FALSE(b.isBounced);
    EXPECT_EQ(b.velocity.x, 0.0f);
    // The collider is spent by a real deflection alone, so here it must remain.
    EXPECT_NE(b.GetComponent<engine::Collider2D>(), nullptr);
    b.isMoving = false;

    // A shot without a collider flies straight through the point.
    Bubble& plain = Make(1, 0, -1, {1.0f, -1.0f, -0.5f});
    plain.velocity = {0.0f, 0.25f};
    plain.isMoving = true;
    // The first step carries the centre from -1.0 to -0.7, exactly onto the point, so the missing
    // collider is the one thing that prevents a turn.
    gc->punch = {1.0f, -0.7f, 0.0f};
    gc->punchAngle = 60.0f;
    plain.StartRoutine(plain.Move());
    Frames(2);
    EXPECT_FALSE(plain.isBounced);
    EXPECT_EQ(gc->Count("ResetPunchPosition"), 0);
    plain.isMoving = false;
}

// ---- Points ----------------------------------------------------------------

TEST_F(BubbleEventsTest, PointsFollowTheStreakCounters) {
    struct Case {
        bool fall;
        int streak;
        bool kid;
        int points;
    };
    // A burst is worth 10 per streak step up to 7, and a kid adds 500: streak 4 gives 40 or 540,
    // streak 10 gives 70 or 570. In the falls listed, a longer streak adds 40 a step: 60 to 100
    // for a plain bubble, and 550 to 630 over two steps with a kid.
    const Case cases[] = {
        {false, 1, false, 10}, {false, 4, false, 40},  {false, 7, false, 70},  {false, 8, false, 70},
        {false, 10, false, 70}, {false, 1, true, 510}, {false, 4, true, 540},  {false, 10, true, 570},
        {true, 1, false, 60},  {true, 2, false, 100},  {true, 1, true, 550},   {true, 3, true, 630},
    };
    Bubble& plain = Make(1);
    // Accessory 51 is the kid.
    Bubble& kid = Make(1, 51);
    for (const Case& c : cases) {
        // The counter that should not be read is set to 99, so a mix-up of burst and fall streaks
        // shows in the points.
        gc->shootScoredCount = c.fall ? 99 : c.streak;
        gc->shootDropedCount = c.fall ? c.streak : 99;
        const Bubble& b = c.kid ? kid : plain;
        EXPECT_EQ(b.CalculatePoint({1, 2, 3}, c.fall, 5), c.points)
            << (c.fall ? "fall" : "burst") << " streak " << c.streak << (c.kid ? " kid" : "");
        EXPECT_EQ(b.CalculatePoint({}, c.fall, -1), c.points);  // the lowest point and count do not count
    }
}

// ---- Burst -----------------------------------------------------------------

TEST_F(BubbleEventsTest, BurstWaveStepsFiftyMillisecondsPerDelayStep) {
    // A streak of 1 makes each pop worth 10, the value checked below.
    gc->shootScoredCount = 1;
    Bubble* wave[3] = {&Make(1), &Make(1), &Make(1)};
    // At 0.05 s a step these are pops at 0, 0.25 and 0.5 s.
    const int delays[3] = {0, 5, 10};
    std::vector<std::pair<const Bubble*, int>> popped;
    GameEvents::Current().onPop = [&](const Bubble& b, int points) { popped.emplace_back(&b, points); };
    const double start = Now();
    for (int i = 0; i < 3; ++i) {
        Animate(*wave[i]);
        wave[i]->dieDelayCount = delays[i];
        wave[i]->StartRoutine(wave[i]->Kill({}, -1));
        // The mark is set before the delay begins, so a bubble still waiting for its turn already
        // counts as dying.
        EXPECT_TRUE(wave[i]->markedToKill);
    }
    EXPECT_EQ(wave[0]->anim->currentState(), "Burst");  // the head of the wave pops at once
    EXPECT_EQ(wave[2]->anim->currentState(), "Idle");
    Frames(FramesIn(0.5));
    EXPECT_EQ(wave[2]->anim->currentState(), "Burst");

    ASSERT_EQ(gc->Count("GiveBubblePoint"), 3);
    for (int i = 0; i < 3; ++i) {
        // Indexing the calls directly works because the point awards are the first calls recorded
        // and arrive in wave order.
        EXPECT_NEAR(gc->calls[static_cast<std::size_t>(i)].time - start, delays[i] * 0.05, 1e-6) << i;
        EXPECT_EQ(gc->calls[static_cast<std::size_t>(i)].value, 10);
    }
    ASSERT_EQ(popped.size(), 3u);
    EXPECT_EQ(popped[2].first, wave[2]);
    EXPECT_EQ(popped[2].second, 10);
    EXPECT_EQ(Clips(), (std::vector<std::string>{"pop", "pop", "pop"}));

    // Each goes 1.1 s after its own pop.
    Frames(FramesIn(1.1) - 1);
    // The last bubble popped at 0.5 s and is due to go at 1.6 s. One frame before that it is still
    // there, while the first, due at 1.1 s, has gone.
    EXPECT_TRUE(wave[2]->gameObject().activeSelf());
    EXPECT_FALSE(wave[0]->gameObject().activeSelf());
    Frames(1);
    EXPECT_FALSE(wave[2]->gameObject().activeSelf());
}

TEST_F(BubbleEventsTest, AccessoriesCallTheControllerUnlessTheBubbleIsForceKilled) {
    struct Case {
        int subID;
        const char* call;
    };
    const Case cases[] = {
        {14, "ReduceShootTrigger"}, {15, "AddShootTrigger"}, {62, "PopLanternFill"}, {51, "AddKitToKitList"}};
    for (const Case& c : cases) {
        for (const bool force : {false, true}) {
            SCOPED_TRACE(std::to_string(c.subID) + (force ? " force" : ""));
            // Cleared for each pass, since bubbles of earlier passes share the same recorder.
            gc->calls.clear();
            Bubble& b = Make(3, c.subID, -1, {0.4f, 1.0f, -0.5f});
            engine::Animator& a = Animate(b);
            // Kept aside because the burst can take the accessory off the bubble, as the kid
            // release does.
            engine::GameObject* accessory = b.AccessoryPart;
            b.isForceKill = force;
            const double start = Now();
            b.StartRoutine(b.Kill({}, -1));
            Frames(FramesIn(1.0));
            if (force) {
                // A forced kill still gives points but skips what the accessory would do, and it
                // breaks instead of bursting.
                EXPECT_EQ(gc->Names(), std::vector<std::string>{"GiveBubblePoint"});
                EXPECT_EQ(a.currentState(), "Break");
                EXPECT_FALSE(accessory->activeSelf());  // every part on the visual is hidden
                continue;
            }
            const FakeController::Call* call = gc->Find(c.call);
            ASSERT_NE(call, nullptr);
            EXPECT_EQ(a.currentState(), "Burst");
            if (c.subID == 62) {
                EXPECT_EQ(call->value, 3);  // the lantern of the bubble's colour
            }
            // The kid is left out here: it is handed over about half a second later, from a place
            // of its own. The other three calls are made inside StartRoutine, before any frame
            // passes, so their time equals the start.
            if (c.subID == 14 || c.subID == 15 || c.subID == 62) {
                ExpectNear(call->at, {0.4f, 1.0f, -0.5f});
                EXPECT_NEAR(call->time, start, 1e-9);
                EXPECT_FALSE(accessory->activeSelf());
            }
        }
    }
}

TEST_F(BubbleEventsTest, BurstWaitsForTheAccessoryBeforePopping) {
    Bubble& b = Make(1, 14);
    engine::Animator& a = Animate(b);
    b.StartRoutine(b.Kill({}, -1));
    // The accessory holds the burst back by 0.2 s, which is 12 frames. The 1.1 s until the bubble
    // goes are counted from the burst, so it lasts 1.3 s in all.
    Frames(FramesIn(0.2) - 1);
    EXPECT_EQ(a.currentState(), "Idle");
    Frames(1);
    EXPECT_EQ(a.currentState(), "Burst");
    Frames(FramesIn(1.1) - 1);
    EXPECT_TRUE(b.gameObject().activeSelf());
    Frames(1);
    EXPECT_FALSE(b.gameObject().activeSelf());
}

TEST_F(BubbleEventsTest, KindsThatBurstTheirOwnWay) {
    // Smoke fades before it pops.
    Bubble& smoke = Make(72);
    // The cloud is found as the first child of the visual, so this depends on the order in which
    // the visual's children are built.
    engine::GameObject* cloud = &smoke.ShowingPart->transform().GetChild(0)->gameObject();
    ASSERT_TRUE(cloud->activeSelf());
    smoke.StartRoutine(smoke.Kill({}, -1));
    // The fade takes 0.9 s, 54 frames, and the usual 1.1 s start after it.
    Frames(FramesIn(0.9) - 1);
    EXPECT_TRUE(cloud->activeSelf());
    Frames(1);
    EXPECT_FALSE(cloud->activeSelf());
    Frames(FramesIn(1.1));
    EXPECT_FALSE(smoke.gameObject().activeSelf());

    // A cloud shows its puff in place of itself.
    Bubble& c = Make(63);
    c.StartRoutine(c.Kill({}, -1));
    // The renderer is switched off and not the object, because the puff is a child of that object
    // and would be hidden along with it.
    EXPECT_FALSE(c.ShowingPart->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_TRUE(c.ShowingPart->transform().GetChild(0)->gameObject().activeSelf());

    // A lantern drain drains the lanterns as it goes.
    Bubble& drain = Make(64);
    drain.StartRoutine(drain.Kill({}, -1));
    EXPECT_EQ(gc->Count("DrainLanterns"), 1);
}

TEST_F(BubbleEventsTest, QuestionBubbleBurstsAsItsColourAndKeepsItsMark) {
    Bubble& q = Make(26);
    ASSERT_NE(q.AccessoryPart, nullptr);
    // The burst and the look go by ID, one of the colours 0 to 3, while dataValue keeps the 26 the
    // bubble was made with.
    EXPECT_EQ(q.dataValue, 26);
    q.StartRoutine(q.Kill({}, -1));
    EXPECT_FALSE(q.AccessoryPart->activeSelf());  // the overlay goes with the burst
    EXPECT_EQ(q.dataValue, 26);
    EXPECT_GE(q.ID, 0);
    EXPECT_LE(q.ID, 3);
}

TEST_F(BubbleEventsTest, DeathBubbleEndsTheLevelUnlessEveryKidIsSafe) {
    struct Case {
        int rescued, target;
        bool alreadyEnded;
        bool defeat;
    };
    // With 0 of 1 kids rescued, the level is lost after 0.8 s. The same count in a game already
    // ended still explodes but announces nothing, and 2 of 2 gives an ordinary pop.
    const Case cases[] = {{0, 1, false, true}, {0, 1, true, false}, {2, 2, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rescued) + "/" + std::to_string(c.target) + (c.alreadyEnded ? " ended" : ""));
        gc->calls.clear();
        engine::AudioLog::Clear();
        gc->rescued = c.rescued;
        gc->target = c.target;
        gc->gameEnded = c.alreadyEnded;
        Bubble& death = Make(13);
        engine::Animator& a = Animate(death);
        const double start = Now();
        death.StartRoutine(death.Kill({}, -1));
        Frames(FramesIn(0.8) - 1);
        EXPECT_EQ(gc->Count("AnnounceDefeated"), 0);
        Frames(1);
        EXPECT_EQ(gc->Count("AnnounceDefeated"), c.defeat ? 1 : 0);
        // A further second, 1.8 s in total, shows that the announcement is not repeated and is
        // long enough for an ordinary pop to have removed its bubble at 1.1 s.
        Frames(FramesIn(1.0));
        EXPECT_EQ(gc->Count("AnnounceDefeated"), c.defeat ? 1 : 0);
        // Missing kids decide the explosion and its sounds; whether the game had already ended
        // affects the announcement alone.
        if (c.rescued != c.target) {
            EXPECT_EQ(a.currentState(), "DeathExplose");
            EXPECT_EQ(Clips(), (std::vector<std::string>{"death_active", "death_hit"}));
            EXPECT_TRUE(gc->gameEnded);
            EXPECT_TRUE(death.gameObject().activeSelf());  // it stays to explode
        } else {
            EXPECT_EQ(a.currentState(), "Burst");
            EXPECT_EQ(Clips(), std::vector<std::string>{"pop"});
            EXPECT_FALSE(death.gameObject().activeSelf());
        }
        if (c.defeat) {
            EXPECT_NEAR(gc->Find("AnnounceDefeated")->time - start, 0.8, 1e-6);
        }
    }
}

// ---- Powers --------------------------------------------------------------------

class RecordingEffects : public IEffectPlayer {
public:
    // Bubbles in the order their bursts were played; the world owns them.
    std::vector<const Bubble*> played;
    engine::Routine PlayBurst(Bubble& b) override {
        // Recorded before the first wait, so a test can check it as soon as StartRoutine returns.
        // The 0.3 s after it let a test see that the burst waits for the effect to finish.
        played.push_back(&b);
        co_await engine::WaitForSeconds{0.3};
    }
};

TEST_F(BubbleEventsTest, PoweredBurstGoesThroughTheEffectPlayer) {
    RecordingEffects fx;
    IEffectPlayer::current = &fx;
    Bubble& fire = Make(1);
    fire.effectID = 1;
    fire.StartRoutine(fire.Kill({}, -1));
    ASSERT_EQ(fx.played.size(), 1u);
    EXPECT_EQ(fx.played[0], &fire);
    // The effect's 0.3 s come first and the usual 1.1 s after it: 1.4 s, or 84 frames.
    Frames(FramesIn(0.3 + 1.1) - 1);
    EXPECT_TRUE(fire.gameObject().activeSelf());
    Frames(1);
    EXPECT_FALSE(fire.gameObject().activeSelf());

    // The rainbow shot is the bubble's own: its overlay goes and it pops.
    Bubble& rainbow = Make(2);
    engine::Animator& a = Animate(rainbow);
    engine::GameObject& overlay = world().CreateObject("Rainbow", &rainbow.transform());
    rainbow._rainbowPart() = &overlay;
    rainbow.effectID = 16;
    // Hidden beforehand, so finding it active below proves that the burst switched it on again.
    rainbow.ShowingPart->SetActive(false);
    rainbow.StartRoutine(rainbow.Kill({}, -1));
    // Still the one entry from the fire bubble: effect 16 does not go to the player.
    EXPECT_EQ(fx.played.size(), 1u);
    EXPECT_FALSE(overlay.activeSelf());
    EXPECT_TRUE(rainbow.ShowingPart->activeSelf());
    EXPECT_EQ(a.currentState(), "Burst");
}

TEST_F(BubbleEventsTest, PoweredBurstStillFreesItsKid) {
    // The board counts the kid of every bubble that bursts; a burst that plays
    // a power must release it too, or the victory waits for it forever.
    RecordingEffects fx;
    for (const bool player : {true, false}) {
        for (const int effect : {1, 3, 15}) {
            SCOPED_TRACE(std::to_string(effect) + (player ? " with effects" : " without effects"));
            // Both routes are tried for each effect, because with no player the burst falls back
            // to a plain pop and must free the kid there as well.
            IEffectPlayer::current = player ? &fx : nullptr;
            gc->calls.clear();
            Bubble& kid = Make(2, 51);
            kid.effectID = effect;
            kid.StartRoutine(kid.Kill({}, -1));
            // Long enough for the 0.3 s effect and the roughly half a second the kid release
            // takes. The counts of exactly one then rule out a kid that is missed or released
            // twice.
            Frames(FramesIn(1.5));
            EXPECT_EQ(gc->Count("AddKitToKitList"), 1);
            EXPECT_EQ(gc->Count("UpdateTarget"), 1);
        }
    }
    // The player is a local and is about to be destroyed.
    IEffectPlayer::current = nullptr;
}

TEST_F(BubbleEventsTest, PoweredBurstWithoutAnEffectPlayerStillPops) {
    Bubble& b = Make(1);
    engine::Animator& a = Animate(b);
    b.effectID = 3;
    b.StartRoutine(b.Kill({}, -1));
    // Checked with no frame in between: with nothing to play the effect, the pop follows at once.
    EXPECT_EQ(a.currentState(), "Burst");
    EXPECT_EQ(Clips(), std::vector<std::string>{"pop"});
}

// ---- Fall and shoot-up --------------------------------------------------------

TEST_F(BubbleEventsTest, FallGivesItsPointsFallsAndGoes) {
    engine::GameObject& boardObject = world().CreateObject("Board");
    boardObject.transform().setPosition({-1.0f, 2.0f, 0.0f});
    Bubble& b = Make(1, 14);
    b.transform().SetParent(&boardObject.transform(), false);
    // Relative to the board at (-1, 2, 0) this is (-0.5, 1.5, -0.5) in the world, the position the
    // bubble must keep when it leaves its parent.
    b.transform().setLocalPosition({0.5f, -0.5f, -0.5f});
    engine::Animator& a = Animate(b);
    gc->shootDropedCount = 1;
    int fallPoints = 0;
    GameEvents::Current().onFall = [&](const Bubble&, int points) { fallPoints = points; };

    b.StartRoutine(b.Drop({}, -1));
    EXPECT_TRUE(b.markedToKill);
    ASSERT_EQ(gc->Find("GiveBubblePoint")->value, 60);
    EXPECT_EQ(fallPoints, 60);
    // Off the board, the falling bubble no longer moves with it.
    EXPECT_EQ(b.transform().parent(), nullptr);
    ExpectNear(b.transform().position(), {-0.5f, 1.5f, -0.5f});
    ASSERT_NE(b.rigid, nullptr);
    EXPECT_FLOAT_EQ(b.rigid->angularDrag, 0.12f);
    EXPECT_EQ(b.rigid->bodyType, engine::RigidbodyType2D::Dynamic);

    Frames(FramesIn(0.8) - 1);
    EXPECT_TRUE(b.AccessoryPart->activeSelf());
    EXPECT_NE(b.transform().position().y, 1.5f);  // it is falling
    Frames(1);
    // Physics carries the bubble for 0.8 s, then the body turns kinematic for the break.
    EXPECT_EQ(b.rigid->bodyType, engine::RigidbodyType2D::Kinematic);
    EXPECT_FALSE(b.AccessoryPart->activeSelf());
    EXPECT_EQ(a.currentState(), "Break");
    EXPECT_EQ(Clips(), std::vector<std::string>{"pop"});
    // Another 66 frames bring the time from letting go to disappearing to 0.8 + 1.1 = 1.9 s.
    Frames(FramesIn(0.3 + 0.8) - 1);
    EXPECT_TRUE(b.gameObject().activeSelf());
    Frames(1);
    EXPECT_FALSE(b.gameObject().activeSelf());
}

TEST_F(BubbleEventsTest, FallingKindsBreakWithTheirOwnSound) {
    struct Case {
        int id;
        const char* clip;
    };
    // Kind 13 is here because a fall gives it the plain pop and not the two death cues of its
    // burst.
    const Case cases[] = {{22, "bounce_hit"}, {43, "bounce_hit"}, {10, "meta_pop"}, {11, "spike_pop"}, {13, "pop"}};
    for (const Case& c : cases) {
        engine::AudioLog::Clear();
        Bubble& b = Make(c.id);
        // Each kind gets a collider, so whether it is lost right after Drop depends on IsABounce
        // and can be checked both ways.
        b.gameObject().AddComponent<engine::CircleCollider2D>();
        b.StartRoutine(b.Drop({}, -1));
        // A bumper stops turning shots the moment it lets go.
        EXPECT_EQ(b.GetComponent<engine::Collider2D>() == nullptr, b.IsABounce()) << c.id;
        Frames(FramesIn(0.8));
        EXPECT_EQ(Clips(), std::vector<std::string>{c.clip}) << c.id;
    }
}

TEST_F(BubbleEventsTest, SmokeHidesItsCloudWhenItFalls) {
    Bubble& b = Make(76);
    // Unlike a burst, which fades the cloud for 0.9 s, a fall hides it immediately.
    b.StartRoutine(b.Drop({}, -1));
    EXPECT_FALSE(b.ShowingPart->transform().GetChild(0)->gameObject().activeSelf());
}

TEST_F(BubbleEventsTest, ShootUpFliesUpForItsPointsAndBursts) {
    Bubble& b = Make(0, 0, -1, {0.0f, -4.0f, -0.5f});
    engine::Animator& a = Animate(b);
    b.StartRoutine(b.ShootUp(500));
    EXPECT_TRUE(b.isMoving);
    // The award is the amount passed in, not one worked out from the streak counters.
    EXPECT_EQ(gc->Find("GiveBubblePoint")->value, 500);
    EXPECT_EQ(Clips(), std::vector<std::string>{"shoot"});
    ASSERT_NE(b.rigid, nullptr);
    EXPECT_FLOAT_EQ(b.rigid->angularDrag, 0.15f);
    Frames(10);
    EXPECT_GT(b.transform().position().y, -4.0f);
    // The 50 frames left of the first second; the flight then ends in its own sound, and the
    // bubble goes 0.8 s later, at 1.8 s.
    Frames(FramesIn(1.0) - 10);
    EXPECT_EQ(b.rigid->bodyType, engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(Clips(), (std::vector<std::string>{"shoot", "burst"}));
    EXPECT_EQ(a.currentState(), "Break");
    Frames(FramesIn(0.8) - 1);
    EXPECT_TRUE(b.gameObject().activeSelf());
    Frames(1);
    EXPECT_FALSE(b.gameObject().activeSelf());
}

}  // namespace
