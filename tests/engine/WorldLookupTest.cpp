// The world keeps its components in lists by hook and by type and caches
// each object's activeInHierarchy; these tests hold those shortcuts to what
// a full scan of the scene would answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

// A family of types: an interface reached by a cross cast, a base with its
// own Update, a subclass that inherits it, and one that adds LateUpdate.
class Tickable {
public:
    virtual ~Tickable() = default;
    virtual int tickCount() const = 0;
};

class Ticker : public CopyableComponent<Ticker>, public Tickable {
public:
    explicit Ticker(Trace* trace = nullptr) : trace_(trace) {}
    void Update() override {
        ++ticks;
        if (trace_) trace_->push_back(gameObject().name() + ".Update");
    }
    int tickCount() const override { return ticks; }
    int ticks = 0;

protected:
    Trace* trace_;
};

class QuietTicker : public Ticker {
public:
    using Ticker::Ticker;
};

class LateTicker : public Ticker {
public:
    using Ticker::Ticker;
    void LateUpdate() override {
        if (trace_) trace_->push_back(gameObject().name() + ".LateUpdate");
    }
};

// No hooks of its own at all.
class Marker : public Component {};

std::vector<std::string> NamesOf(const std::vector<Ticker*>& found) {
    std::vector<std::string> out;
    for (const Ticker* t : found) out.push_back(t->gameObject().name());
    return out;
}

TEST(WorldLookup, ActiveInHierarchyFollowsAncestorsReparentingAndCopies) {
    World world;
    GameObject& root = world.CreateObject("root");
    GameObject& mid = world.CreateObject("mid", &root.transform());
    GameObject& leaf = world.CreateObject("leaf", &mid.transform());
    GameObject& away = world.CreateObject("away");

    root.SetActive(false);
    EXPECT_FALSE(mid.activeInHierarchy());
    EXPECT_FALSE(leaf.activeInHierarchy());
    // Out from under the inactive root, and back in under an inactive parent.
    leaf.transform().SetParent(&away.transform());
    EXPECT_TRUE(leaf.activeInHierarchy());
    away.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    leaf.transform().SetParent(&mid.transform());
    away.SetActive(true);
    EXPECT_FALSE(leaf.activeInHierarchy());
    // A child switched off on its own stays off when its parent comes back.
    mid.SetActive(false);
    root.SetActive(true);
    EXPECT_TRUE(root.activeInHierarchy());
    EXPECT_FALSE(mid.activeInHierarchy());
    EXPECT_FALSE(leaf.activeInHierarchy());
    mid.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());

    // A copy of an inactive object is inactive, and so is everything in it.
    mid.SetActive(false);
    GameObject* copy = world.Instantiate(mid, {}, {});
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeInHierarchy());
    ASSERT_EQ(copy->transform().childCount(), 1);
    EXPECT_FALSE(copy->transform().GetChild(0)->gameObject().activeInHierarchy());
    copy->SetActive(true);
    EXPECT_TRUE(copy->transform().GetChild(0)->gameObject().activeInHierarchy());
}

TEST(WorldLookup, FindObjectsOfTypeAnswersInTheOrderComponentsWereAdded) {
    World world;
    world.CreateObject("a").AddComponent<LateTicker>();
    world.CreateObject("b").AddComponent<Ticker>();
    world.CreateObject("plain").AddComponent<Marker>();
    world.CreateObject("c").AddComponent<QuietTicker>();
    GameObject& hidden = world.CreateObject("hidden");
    hidden.AddComponent<Ticker>();
    hidden.SetActive(false);
    GameObject& doomed = world.CreateObject("doomed");
    doomed.AddComponent<QuietTicker>();
    world.CreateObject("d").AddComponent<LateTicker>();
    world.Destroy(&doomed);
    world.Step();  // objects go at the end of the frame

    EXPECT_EQ(NamesOf(world.FindObjectsOfType<Ticker>()), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(world.FindObjectsOfType<LateTicker>().size(), 2u);
    EXPECT_EQ(world.FindObjectOfType<Ticker>()->gameObject().name(), "a");
    EXPECT_EQ(world.FindObjectOfType<QuietTicker>()->gameObject().name(), "c");
    EXPECT_EQ(world.FindObjectsOfType<Tickable>().size(), 4u);
    EXPECT_EQ(world.FindObjectOfType<Camera>(), nullptr);

    hidden.SetActive(true);
    world.CreateObject("e").AddComponent<Ticker>();
    EXPECT_EQ(NamesOf(world.FindObjectsOfType<Ticker>()), (std::vector<std::string>{"a", "b", "c", "hidden", "d", "e"}));
}

TEST(WorldLookup, GetComponentFindsExactTypesBasesAndInterfaces) {
    World world;
    GameObject& o = world.CreateObject("o");
    auto& marker = o.AddComponent<Marker>();
    auto& late = o.AddComponent<LateTicker>();
    auto& plain = o.AddComponent<Ticker>();
    // The exact type wins over an earlier subclass.
    EXPECT_EQ(o.GetComponent<Ticker>(), &plain);
    EXPECT_EQ(o.GetComponent<LateTicker>(), &late);
    EXPECT_EQ(o.GetComponent<Tickable>(), static_cast<Tickable*>(&late));
    EXPECT_EQ(o.GetComponent<Marker>(), &marker);
    EXPECT_EQ(o.GetComponent<QuietTicker>(), nullptr);
    EXPECT_EQ(o.GetComponent<Camera>(), nullptr);
    EXPECT_EQ(o.GetComponents<Ticker>(), (std::vector<Ticker*>{&late, &plain}));
    world.Destroy(&plain);
    EXPECT_EQ(o.GetComponent<Ticker>(), &late);
}

TEST(WorldLookup, EveryComponentWithAnUpdateGetsItInTheOrderAdded) {
    World world;
    Trace trace;
    world.CreateObject("late").AddComponent<LateTicker>(&trace);
    world.CreateObject("marker").AddComponent<Marker>();
    world.CreateObject("inherited").AddComponent<QuietTicker>(&trace);
    // Added by generic code, which cannot see the type's hooks.
    GameObject& generic = world.CreateObject("generic");
    generic.AddComponent(std::make_unique<Ticker>(&trace));
    world.Step();
    // A copy of an object made since, with its copyable component.
    GameObject* copy = world.Instantiate(generic, {}, {});
    ASSERT_NE(copy, nullptr);
    trace.clear();
    world.Step();
    EXPECT_EQ(trace, (Trace{"late.Update", "inherited.Update", "generic.Update", "generic(Clone).Update", "late.LateUpdate"}));
}

TEST(WorldLookup, MainCameraFollowsTagsActivityParentsAndDestruction) {
    World world;
    GameObject& holder = world.CreateObject("holder");
    auto& first = world.CreateObject("first").AddComponent<Camera>();
    GameObject& tagged = world.CreateObject("tagged");
    auto& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &first);
    tagged.setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &main);
    holder.SetActive(false);
    tagged.transform().SetParent(&holder.transform());
    EXPECT_EQ(Camera::main(), &first);
    tagged.transform().SetParent(nullptr);
    EXPECT_EQ(Camera::main(), &main);
    world.Destroy(&main);
    EXPECT_EQ(Camera::main(), &first);
    world.Destroy(&first.gameObject());
    world.Step();
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine
