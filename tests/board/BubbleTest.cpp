/*
 * Checks how a Bubble builds its look and state from a kind, a sub-kind and a value.
 * SetBubbleColor does the work: it hangs the kind's template under the bubble as ShowingPart, adds
 * an AccessoryPart where one is needed, and sets ID, Lock, dataValue and FrostedState. Templates
 * come from BubblePrefabManager, so the fixture's manager must exist before a bubble is made. The
 * last tests cover the power mask and the predicates that read ID.
 */
#include "board/Bubble.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BoardScene.h"
#include "board/MovingQueue.h"

namespace {

class BubbleTest : public BoardScene {
protected:
    // The defaults describe a plain bubble: sub-kind 0 brings no accessory, and -1 is passed when
    // there is no inner bubble to name.
    Bubble& Make(int id, int subID = 0, int value = -1) {
        engine::GameObject* o = world().Instantiate(engine::Template(std::string(BubbleTemplates::kBubble)));
        Bubble* b = o->GetComponent<Bubble>();
        b->SetBubbleColor(id, 0, false, subID, value);
        return *b;
    }
    // Turns a null part into a readable mismatch in the test output instead of a crash.
    static std::string NameOf(const engine::GameObject* o) { return o ? o->name() : "<none>"; }
};

TEST_F(BubbleTest, TemplateDefaults) {
    Bubble& b = Make(0);
    EXPECT_EQ(b.KillID, 0);  // the template holds 0 so bursts thaw ice
    // A bubble made outside a board has no cell yet, which -1 in both coordinates expresses.
    EXPECT_EQ(b._positionX, -1);
    EXPECT_EQ(b._positionY, -1);
    EXPECT_EQ(b.effectID, 0);
    ASSERT_NE(b.movingQueue, nullptr);
    EXPECT_EQ(&b.movingQueue->gameObject(), &b.gameObject());
}

TEST_F(BubbleTest, VisualIsTheKindsTemplateUnderTheBubble) {
    struct Case {
        int id;
        const char* visual;
        float angle;
    };
    const Case cases[] = {{0, "Bubble/Blue", 0},        {3, "Bubble/Green", 0},       {69, "Bubble/Purple", 0},
                          {70, "Bubble/Pink", 0},       {4, "Bubble/Orange", 0},      {13, "Bubble/Death", 0},
                          {63, "Bubble/Cloud", 0},      {10, "Bubble/Metal", 0},      {29, "Bubble/Bumper1", -60},
                          {43, "Bubble/Bumper3", 60},   {64, "Bubble/LanternDrain", 0}, {78, "Bubble/Cannon", 0}};
    for (const Case& c : cases) {
        Bubble& b = Make(c.id);
        ASSERT_NE(b.ShowingPart, nullptr) << c.id;
        EXPECT_EQ(b.ShowingPart->name(), c.visual) << c.id;
        EXPECT_EQ(b.ShowingPart->transform().parent(), &b.transform()) << c.id;
        EXPECT_EQ(b.ShowingPart->transform().eulerAngles().z, c.angle) << c.id;
        // These three fields all refer to the one visual, so code that replaces ShowingPart has to
        // renew them too.
        EXPECT_EQ(b.s_transform, &b.ShowingPart->transform());
        EXPECT_EQ(b.firePart, b.ShowingPart);
        EXPECT_EQ(b.waterPart, b.ShowingPart);
        EXPECT_EQ(b.ID, c.id);
    }
}

TEST_F(BubbleTest, AccessoriesHangInFrontAtTheirOffsets) {
    struct Case {
        int subID;
        const char* accessory;
        engine::Vector3 offset;
    };
    // Accessories are children of the visual, not of the bubble, so the offsets are relative to
    // ShowingPart. A z of -0.2 puts them in front; the bubble held by a lock uses +0.2 and lies
    // behind.
    const Case cases[] = {{14, "Bubble/Bandit", {0, 0, -0.2f}},
                          {15, "Bubble/Plus", {0, 0, -0.2f}},
                          {51, "Bubble/Kid", {0, -0.04f, -0.2f}},
                          {62, "Bubble/LanternFill", {0, 0, -0.2f}}};
    for (const Case& c : cases) {
        Bubble& b = Make(1, c.subID);
        ASSERT_NE(b.AccessoryPart, nullptr) << c.subID;
        EXPECT_EQ(b.AccessoryPart->name(), c.accessory);
        EXPECT_EQ(b.AccessoryPart->transform().parent(), &b.ShowingPart->transform());
        EXPECT_EQ(b.AccessoryPart->transform().localPosition(), c.offset) << c.subID;
        EXPECT_EQ(b.AccessoryPart->transform().localScale(), engine::Vector3::one());
    }
    EXPECT_EQ(Make(1, 0).AccessoryPart, nullptr);
}

TEST_F(BubbleTest, LocksAndChainsShowTheirBubbleBehindThem) {
    struct Case {
        int id, value;
        const char* visual;
        float angle;
        int lock;
        const char* inside;
    };
    // The value names the bubble inside, and Lock goes with the turn: 1 at 0, 2 at 60 and 3 at -60
    // degrees. Kind 17 with value 3 therefore shows Bubble/Chain16 at -60, has Lock 3 and holds
    // Bubble/Green.
    const Case cases[] = {{17, 3, "Bubble/Chain16", -60, 3, "Bubble/Green"},
                          {19, 2, "Bubble/Lock19", 0, 1, "Bubble/Yellow"},
                          {46, 70, "Bubble/Lock44", 60, 2, "Bubble/Pink"},
                          {39, 12, "Bubble/Chain38", -60, 3, "Bubble/Ice"}};
    for (const Case& c : cases) {
        Bubble& b = Make(c.id, 0, c.value);
        EXPECT_EQ(NameOf(b.ShowingPart), c.visual) << c.id;
        EXPECT_EQ(b.ShowingPart->transform().eulerAngles().z, c.angle) << c.id;
        EXPECT_EQ(b.Lock, c.lock) << c.id;
        EXPECT_EQ(b.dataValue, c.value) << c.id;
        ASSERT_NE(b.AccessoryPart, nullptr) << c.id;
        EXPECT_EQ(b.AccessoryPart->name(), c.inside) << c.id;
        EXPECT_EQ(b.AccessoryPart->transform().localPosition(), (engine::Vector3{0, 0, 0.2f})) << c.id;
        // The bubble inside is not turned with the lock.
        EXPECT_EQ(b.AccessoryPart->transform().eulerAngles().z, 0.0f) << c.id;
    }
}

TEST_F(BubbleTest, QuestionBubbleTakesARandomColourUnderItsOverlay) {
    std::set<int> colours;
    for (int seed = 1; seed <= 30; ++seed) {
        engine::Random::Seed(static_cast<std::uint64_t>(seed));
        Bubble& b = Make(26);
        colours.insert(b.ID);
        // ID has been overwritten with the drawn colour, so dataValue is where the original kind
        // 26 survives.
        EXPECT_EQ(b.dataValue, 26);
        ASSERT_NE(b.AccessoryPart, nullptr);
        EXPECT_EQ(b.AccessoryPart->name(), "Bubble/Question");
        EXPECT_EQ(b.AccessoryPart->transform().localPosition(), (engine::Vector3{0, 0, -0.2f}));
        // The drawn colours are 0 to 3, where the kind number equals its slot in
        // NormalBubblePrefabs.
        EXPECT_EQ(b.ShowingPart->name(), BubblePrefabManager::_instance->NormalBubblePrefabs[b.ID].name());
    }
    EXPECT_EQ(colours, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(BubbleTest, UnknownKindsBecomeAPlainColour) {
    Bubble& plain = Make(14);
    EXPECT_TRUE(engine::Log::Contains("WARNING !!!!!!!!!!!!!!!!!!! ID NOT EXIST  -> 14"));
    // The kind itself is replaced by the substitute colour; 14 is not kept in ID.
    ASSERT_LT(plain.ID, 4);
    EXPECT_EQ(plain.ShowingPart->name(), BubblePrefabManager::_instance->NormalBubblePrefabs[plain.ID].name());

    // A lock around an unknown kind keeps its kind and holds the colour.
    engine::Log::Clear();
    // Here the unknown kind is the value, 71, so the substitute goes into dataValue while ID stays
    // 20. Both the inner visual and dataValue must name the same colour.
    Bubble& lock = Make(20, 0, 71);
    EXPECT_TRUE(engine::Log::Contains("ID NOT EXIST  -> 71"));
    EXPECT_EQ(lock.ID, 20);
    EXPECT_EQ(lock.Lock, 3);
    ASSERT_LT(lock.dataValue, 4);
    EXPECT_GE(lock.dataValue, 0);
    EXPECT_EQ(lock.AccessoryPart->name(), BubblePrefabManager::_instance->NormalBubblePrefabs[lock.dataValue].name());
}

TEST_F(BubbleTest, RecolouringReplacesTheVisualAtOnce) {
    Bubble& b = Make(19, 0, 1);
    // The pointer stays usable until the world steps, because the old visual is switched off first
    // and freed later.
    engine::GameObject* old = b.ShowingPart;
    b.SetBubbleColor(2, 0, false, 0, -1);
    // The old visual has already left the bubble although it still exists, so code that walks the
    // children right after a recolour meets just the new one.
    EXPECT_EQ(b.transform().childCount(), 1);
    EXPECT_EQ(NameOf(b.ShowingPart), "Bubble/Yellow");
    EXPECT_FALSE(old->activeSelf());
    EXPECT_EQ(b.AccessoryPart, nullptr);
    // The lock and the bubble inside it are freed with the frame.
    const std::size_t before = world().objectCount();
    world().Step();
    EXPECT_EQ(world().objectCount(), before - 2);
}

TEST_F(BubbleTest, FrozenKindStartsFrozen) {
    EXPECT_EQ(Make(12).FrostedState, 1);
    EXPECT_EQ(Make(2).FrostedState, 0);
}

// UpdateEffectID merges a kind's power into effectID and returns true when the mask is full. After
// 5, 0, 6 and 7 it holds three bits, 7, and the answer is still false; 8 brings the fourth, 7 + 8
// = 15, and that call returns true.
TEST_F(BubbleTest, PowerBitsAddUpToTheBird) {
    Bubble& b = Make(0);
    EXPECT_FALSE(b.UpdateEffectID(5));
    EXPECT_FALSE(b.UpdateEffectID(0));
    EXPECT_FALSE(b.UpdateEffectID(6));
    EXPECT_FALSE(b.UpdateEffectID(7));
    EXPECT_EQ(b.effectID, 7);
    EXPECT_TRUE(b.UpdateEffectID(8));
    EXPECT_EQ(b.effectID, 15);
}

TEST_F(BubbleTest, PredicatesReadTheBubblesOwnKind) {
    Bubble& b = Make(17, 0, 1);
    // Zeroed so that the 3 seen below can come just from IsChain, not from SetBubbleColor. The
    // predicate has a side effect: on a match it also writes Lock.
    b.Lock = 0;
    EXPECT_TRUE(b.IsChain());
    EXPECT_EQ(b.Lock, 3);
    EXPECT_FALSE(b.IsLock());
    EXPECT_EQ(b.Lock, 3);  // a failed test leaves Lock alone
    // Writing ID directly leaves the visual as it was, which is enough here because the predicates
    // go by the number.
    b.ID = 48;
    EXPECT_TRUE(b.IsLock());
    EXPECT_EQ(b.Lock, 3);
    // Kind 4 has a colour template of its own, yet it does not count as a normal colour, while 70
    // does.
    b.ID = 4;
    EXPECT_FALSE(b.IsNormalID());
    b.ID = 70;
    EXPECT_TRUE(b.IsNormalID());
    b.ID = 33;
    EXPECT_TRUE(b.IsABounce());
    b.ID = 77;
    EXPECT_TRUE(b.IsSmoke());
    b.ID = 83;
    EXPECT_TRUE(b.IsCannon());
    // 83 is the last cannon kind, so 84 checks the upper end of the range.
    b.ID = 84;
    EXPECT_FALSE(b.IsCannon());
}

}  // namespace
