#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {
namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.z, expected.z, kEps);
}

struct Pose {
    Vector3 position;
    float rotation = 0;  // degrees about z
    Vector3 scale{1, 1, 1};
};

void Apply(Transform& t, const Pose& p) {
    t.setLocalPosition(p.position);
    t.setLocalEulerAngles({0, 0, p.rotation});
    t.setLocalScale(p.scale);
}

// A chain of objects, each posed relative to the one before it.
struct ChainCase {
    const char* name;
    std::vector<Pose> chain;
    Vector3 expectedLast;
};

TEST(Transform, WorldPositionComposesScaleThenRotationThenOffsetUpTheChain) {
    const ChainCase cases[] = {
        {"offset only", {{{1, 2}}, {{3, 4}}}, {4, 6}},
        {"parent turned a quarter", {{{1, 1}, 90}, {{1, 0}}}, {1, 2}},
        {"parent scaled", {{{0, 0}, 0, {2, 3, 1}}, {{1, 1}}}, {2, 3}},
        {"scale applies before the turn", {{{0, 0}, 90, {2, 1, 1}}, {{1, 0}}}, {0, 2}},
        {"depth is kept", {{{0, 0, 5}}, {{0, 0, -1}}}, {0, 0, 4}},
        {"three levels, uniform scales", {{{1, 1}, 30, {2, 2, 1}}, {{1, 0}, 60, {0.5f, 0.5f, 1}}, {{0, 2}}},
         {1 - 0.26795f, 2.0f}},
        // A turned child under a stretched parent: the stretch acts along the parent's axes.
        {"turned child under a stretched parent", {{{0, 0}, 0, {2, 1, 1}}, {{0, 0}, 90}, {{1, 0}}}, {0, 1}},
        {"stretched child under a turned parent", {{{0, 0}, 90}, {{0, 0}, 0, {2, 1, 1}}, {{1, 0}}}, {0, 2}},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Transform* parent = nullptr;
        for (const Pose& p : c.chain) {
            Transform& t = world.CreateObject("link", parent).transform();
            Apply(t, p);
            parent = &t;
        }
        ExpectNear(parent->position(), c.expectedLast);
        // Setting the world position back through the chain lands where asked.
        const Vector3 target{-3, 7, 1};
        parent->setPosition(target);
        ExpectNear(parent->position(), target);
    }
}

TEST(Transform, SetParentKeepsTheWorldPoseOnlyWhenAsked) {
    World world;
    Transform& board = world.CreateObject("Board").transform();
    Apply(board, {{1, 1}, 90, {2, 2, 1}});

    Transform& kept = world.CreateObject("Kept").transform();
    kept.setPosition({5, 5});
    kept.setEulerAngles({0, 0, 10});
    kept.SetParent(&board, true);
    ExpectNear(kept.position(), {5, 5});
    ExpectNear(kept.localPosition(), {2, -2});
    EXPECT_NEAR(kept.eulerAngles().z, 10, kEps);
    ExpectNear(kept.lossyScale(), {1, 1, 1});

    Transform& moved = world.CreateObject("Moved").transform();
    moved.setPosition({5, 5});
    moved.SetParent(&board, false);
    ExpectNear(moved.localPosition(), {5, 5});
    ExpectNear(moved.position(), {-9, 11});
    ExpectNear(moved.lossyScale(), {2, 2, 1});

    // Back to the root keeps the world pose too.
    kept.SetParent(nullptr);
    ExpectNear(kept.position(), {5, 5});
    EXPECT_EQ(board.childCount(), 1);
    EXPECT_EQ(board.GetChild(0), &moved);
}

// Kept world values answer for their own tree only: a move elsewhere keeps
// them, a move in the tree (or into another) is seen all the way down.
TEST(Transform, KeptWorldValuesFollowTheirOwnTree) {
    World w;
    Transform& a = w.CreateObject("a").transform();
    Transform& b = w.CreateObject("b").transform();
    Transform& child = w.CreateObject("child", &a).transform();
    Transform& grandchild = w.CreateObject("grandchild", &child).transform();
    a.setPosition({1, 0, 0});
    b.setPosition({10, 0, 0});
    child.setLocalPosition({1, 0, 0});
    grandchild.setLocalPosition({0, 1, 0});
    ExpectNear(grandchild.position(), {2, 1, 0});

    const std::uint64_t bBefore = b.treeChanges();
    a.setPosition({3, 0, 0});
    EXPECT_EQ(b.treeChanges(), bBefore) << "another tree's change";
    ExpectNear(grandchild.position(), {4, 1, 0});

    child.SetParent(&b, false);
    ExpectNear(grandchild.position(), {11, 1, 0});
    a.setPosition({-5, 0, 0});  // no longer theirs
    ExpectNear(grandchild.position(), {11, 1, 0});
    b.setLocalScale({2, 2, 1});
    ExpectNear(grandchild.position(), {12, 2, 0});
    ExpectNear(grandchild.lossyScale(), {2, 2, 1});

    child.SetParent(nullptr, true);  // a top object of its own, where it was
    ExpectNear(grandchild.position(), {12, 2, 0});
    b.setPosition({0, 0, 0});
    ExpectNear(grandchild.position(), {12, 2, 0});
    child.Translate({1, 0, 0});
    ExpectNear(grandchild.position(), {13, 2, 0});
}

// Within one tree a kept value outlives a sibling's move, and what moves on
// the way up after that is still seen: each read against the chain worked
// out afresh.
TEST(Transform, KeptWorldValuesOutliveASiblingsMoveButNotOneAbove) {
    World w;
    Transform& root = w.CreateObject("root").transform();
    Transform& parent = w.CreateObject("parent", &root).transform();
    Transform& leaf = w.CreateObject("leaf", &parent).transform();
    Transform& sibling = w.CreateObject("sibling", &root).transform();
    Transform& other = w.CreateObject("other").transform();
    Apply(parent, {{1, 2, 0}, 30, {2, 1, 1}});
    Apply(leaf, {{0.5f, -1, 0}, 15, {1, 3, 1}});
    const auto fresh = [&] { return parent.TransformPoint(leaf.localPosition()); };
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"a sibling moves", [&] { sibling.setLocalPosition({4, 4, 0}); }},
        {"the top moves", [&] { root.setLocalPosition({-2, 1, 0}); }},
        {"the sibling again", [&] { sibling.setLocalEulerAngles({0, 0, 45}); }},
        {"the parent turns", [&] { parent.setLocalEulerAngles({0, 0, -60}); }},
        {"the top is scaled", [&] { root.setLocalScale({0.5f, 2, 1}); }},
        {"the parent joins another tree", [&] { parent.SetParent(&other, false); }},
        {"the old tree moves", [&] { root.setLocalPosition({9, 9, 0}); }},
        {"the new tree moves", [&] { other.setLocalPosition({0, -3, 0}); }},
    };
    for (const auto& [what, move] : moves) {
        SCOPED_TRACE(what);
        (void)leaf.position();  // kept before the move
        move();
        ExpectNear(leaf.position(), fresh());
        EXPECT_NEAR(leaf.eulerAngles().z, parent.eulerAngles().z + 15, kEps);
        ExpectNear(leaf.lossyScale(), Vector3::Scale(parent.lossyScale(), {1, 3, 1}));
    }
}

TEST(Transform, SetParentRefusesToMakeACycle) {
    World world;
    Transform& a = world.CreateObject("A").transform();
    Transform& b = world.CreateObject("B", &a).transform();
    Transform& c = world.CreateObject("C", &b).transform();
    a.SetParent(&c);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_TRUE(c.IsChildOf(&a));
    EXPECT_FALSE(a.IsChildOf(&c));
}

TEST(Transform, FindWalksAPathOfChildNames) {
    World world;
    Transform& board = world.CreateObject("Board").transform();
    world.CreateObject("Row", &board);
    Transform& row2 = world.CreateObject("Row", &board).transform();
    Transform& bubble = world.CreateObject("Bubble", &row2).transform();
    Transform& glow = world.CreateObject("Glow", &bubble).transform();

    EXPECT_EQ(board.Find("Row/Bubble"), &bubble);  // the first "Row" has no bubble; the second does
    EXPECT_EQ(board.Find("Row/Bubble/Glow"), &glow);
    EXPECT_EQ(board.Find("Row"), board.GetChild(0));
    EXPECT_EQ(board.Find("Bubble"), nullptr);  // only direct children match a name
    EXPECT_EQ(board.Find("Row/Missing"), nullptr);
    EXPECT_EQ(row2.GetSiblingIndex(), 1);
    board.GetChild(0)->SetAsLastSibling();
    EXPECT_EQ(row2.GetSiblingIndex(), 0);
}

}  // namespace
}  // namespace engine
