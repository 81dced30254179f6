/*
 * Checks how a World builds objects from templates and copies, and how its SceneManager swaps one
 * scene for another. Small components record what they could see in Awake or LateUpdate, which
 * reveals the order of building, waking and loading. Templates and scenes are registered under
 * names through static calls before they are used. Loads asked for through LoadScene or
 * LoadSceneAsync take effect while the world steps, so the tests compare the state before and
 * after a Step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/World.h"

namespace engine {
namespace {

class Flame;

// Root of the lantern template: in Awake it looks for the flame built after it.
class LanternBody : public Component {
public:
    int awakes = 0;
    bool sawFlame = false;
    Transform* parentInAwake = nullptr;
    void Awake() override;
};

class Flame : public Component {
public:
    bool sawBody = false;
    void Awake() override { sawBody = gameObject().GetComponentInParent<LanternBody>() != nullptr; }
};

// Defined after Flame because the child lookup needs the complete type. The flame is added after
// the body, so the lookup can succeed only if the whole tree stands before this runs.
void LanternBody::Awake() {
    ++awakes;
    sawFlame = GetComponentInChildren<Flame>() != nullptr;
    parentInAwake = transform().parent();
}

const Template& Lantern() {
    // The static local runs the registration once, on the first call, however many tests use the
    // lantern.
    static const Template t = [] {
        Template::Register("SceneTest.Lantern", [](GameObject& root) {
            root.AddComponent<LanternBody>();
            GameObject& flame = root.world().CreateObject("Flame", &root.transform());
            flame.transform().setLocalPosition({0, 0.5f});
            flame.AddComponent<Flame>();
        });
        return Template("SceneTest.Lantern");
    }();
    return t;
}

TEST(Template, InstantiatePlacesTheWholeTemplateBeforeAnyAwake) {
    World world;
    Transform& holder = world.CreateObject("Holder").transform();
    holder.setPosition({10, 0});
    holder.setLocalScale({2, 2, 1});

    GameObject* lantern = world.Instantiate(Lantern(), {1, 2, 0}, {0, 0, 90}, &holder);
    ASSERT_TRUE(lantern);
    auto* body = lantern->GetComponent<LanternBody>();
    ASSERT_TRUE(body);
    EXPECT_EQ(lantern->transform().parent(), &holder);
    EXPECT_NEAR(lantern->transform().position().x, 1, 1e-4);
    EXPECT_NEAR(lantern->transform().position().y, 2, 1e-4);
    EXPECT_NEAR(lantern->transform().eulerAngles().z, 90, 1e-4);
    // The position passed to Instantiate is in world space even with a parent. The flame's offset
    // (0, 0.5) becomes (0, 1) under the holder's scale, (-1, 0) after the 90 degree turn, and
    // added to (1, 2) gives (0, 2).
    const Vector3 flameAt = lantern->transform().Find("Flame")->position();
    EXPECT_NEAR(flameAt.x, 0, 1e-4);  // (0, 0.5) scaled by 2 and turned a quarter
    EXPECT_NEAR(flameAt.y, 2, 1e-4);

    EXPECT_EQ(body->awakes, 1);
    EXPECT_TRUE(body->sawFlame);
    EXPECT_EQ(body->parentInAwake, &holder);
    EXPECT_TRUE(lantern->GetComponentInChildren<Flame>()->sawBody);
}

TEST(Template, InstantiateUnderAnInactiveParentWaitsToAwake) {
    World world;
    GameObject& shelf = world.CreateObject("Shelf");
    shelf.SetActive(false);
    GameObject* lantern = world.Instantiate(Lantern(), &shelf.transform());
    ASSERT_TRUE(lantern);
    auto* body = lantern->GetComponent<LanternBody>();
    // An object under an inactive parent is built in full but not woken; activating the shelf
    // wakes it once, with the parent already set.
    EXPECT_EQ(body->awakes, 0);

    shelf.SetActive(true);
    EXPECT_EQ(body->awakes, 1);
    EXPECT_EQ(body->parentInAwake, &shelf.transform());
    EXPECT_TRUE(body->sawFlame);
}

TEST(Template, UnknownTemplateMakesNothing) {
    World world;
    Log::Clear();
    EXPECT_EQ(world.Instantiate(Template("SceneTest.NoSuchThing")), nullptr);
    EXPECT_TRUE(Log::Contains("SceneTest.NoSuchThing"));
    EXPECT_EQ(world.objectCount(), 0u);
    EXPECT_FALSE(Template("SceneTest.NoSuchThing"));
}

// Deriving from CopyableComponent is what lets Instantiate carry a component over to a copy;
// Unshared below lacks it and is left out. awokenOn tells on which object Awake ran.
class Colour : public CopyableComponent<Colour> {
public:
    int id = 0;
    const GameObject* awokenOn = nullptr;
    void Awake() override { awokenOn = &gameObject(); }
};
class Unshared : public Component {};

TEST(Template, CopyOfAnObjectTakesItsCopyableComponentsAndChildren) {
    World world;
    GameObject& original = world.CreateObject("Bubble");
    original.setTag("Ball");
    original.AddComponent<Colour>().id = 3;
    original.AddComponent<Unshared>();
    GameObject& glow = world.CreateObject("Glow", &original.transform());
    glow.transform().setLocalPosition({0.25f, 0});
    // Deactivated before the component is added, so Colour's Awake does not run on the original
    // glow and awokenOn stays null there and in the copy.
    glow.SetActive(false);
    glow.AddComponent<Colour>().id = 5;

    GameObject* copy = world.Instantiate(original, {4, 4, 0}, {}, nullptr);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "Bubble(Clone)");
    EXPECT_EQ(copy->tag(), "Ball");
    EXPECT_NEAR(copy->transform().position().x, 4, 1e-4);
    auto* colour = copy->GetComponent<Colour>();
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->id, 3);
    EXPECT_EQ(colour->awokenOn, copy);
    EXPECT_EQ(&colour->gameObject(), copy);
    EXPECT_EQ(original.GetComponent<Colour>()->awokenOn, &original);
    EXPECT_EQ(copy->GetComponent<Unshared>(), nullptr);

    Transform* glowCopy = copy->transform().Find("Glow");
    ASSERT_TRUE(glowCopy);
    EXPECT_FALSE(glowCopy->gameObject().activeSelf());
    EXPECT_EQ(glowCopy->gameObject().GetComponent<Colour>()->id, 5);
    EXPECT_EQ(glowCopy->gameObject().GetComponent<Colour>()->awokenOn, nullptr);  // inactive: not awake yet
    EXPECT_NEAR(glowCopy->position().x, 4.25f, 1e-4);
    EXPECT_EQ(original.transform().childCount(), 1);
}

TEST(Template, CopyPlacedUnderItsOriginalCopiesOnlyWhatWasThere) {
    World world;
    GameObject& original = world.CreateObject("Bubble");
    world.CreateObject("Glow", &original.transform());
    // The copy becomes a child of the object being copied, so a walk over the live child list
    // could run into the copy itself. The totals rule that out: Bubble, Glow, the copy and its own
    // Glow make 4.
    GameObject* copy = world.Instantiate(original, {}, {}, &original.transform());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform().parent(), &original.transform());
    EXPECT_EQ(original.transform().childCount(), 2);
    ASSERT_EQ(copy->transform().childCount(), 1);
    EXPECT_EQ(copy->transform().GetChild(0)->gameObject().name(), "Glow");
    EXPECT_EQ(world.objectCount(), 4u);
}

// Marks the root object each test scene builds.
class SceneRoot : public Component {
public:
    bool awake = false;
    void Awake() override { awake = true; }
};

// Several tests call this and may share one process, so registering the same index and name again
// has to be accepted.
void RegisterTestScenes() {
    SceneManager::RegisterScene(801, "SceneTest.Home",
                                [](World& w) { w.CreateObject("HomeRoot").AddComponent<SceneRoot>(); });
    SceneManager::RegisterScene(802, "SceneTest.Map", [](World& w) {
        w.CreateObject("MapRoot").AddComponent<SceneRoot>();
        w.CreateObject("MapSky");
    });
}

// Asks for a scene load from its Update once, and notes what it still sees in LateUpdate.
class SceneSwitcher : public Component {
public:
    std::string loadOnNextUpdate;
    bool homeSeenInLateUpdate = false;
    void Update() override {
        if (loadOnNextUpdate.empty()) return;
        world().scenes().LoadScene(loadOnNextUpdate);
        // Clearing the name makes the request happen once; otherwise each later Update would ask
        // for the scene again.
        loadOnNextUpdate.clear();
    }
    // Runs after Update in the same frame, so finding HomeRoot here shows that the load was not
    // applied on the spot.
    void LateUpdate() override { homeSeenInLateUpdate = world().Find("HomeRoot") != nullptr; }
};

Routine Tick(int* ticks) {
    for (;;) {
        co_await NextFrame{};
        ++*ticks;
    }
}

TEST(Scene, LoadIsAppliedAtTheEndOfTheFrameAndKeptObjectsSurvive) {
    RegisterTestScenes();
    World world;
    world.scenes().LoadSceneImmediately("SceneTest.Home");
    GameObject& keeper = world.CreateObject("Keeper");
    auto& switcher = keeper.AddComponent<SceneSwitcher>();
    GameObject& keptChild = world.CreateObject("KeptChild", &keeper.transform());
    world.DontDestroyOnLoad(&keptChild);  // keeps its whole root
    int ticks = 0;
    switcher.StartRoutine(Tick(&ticks));
    world.Step();

    switcher.loadOnNextUpdate = "SceneTest.Map";
    // Update asks for the map, LateUpdate still sees the home scene, and the swap happens before
    // Step returns.
    world.Step();
    EXPECT_TRUE(switcher.homeSeenInLateUpdate);
    EXPECT_EQ(world.scenes().activeSceneName(), "SceneTest.Map");
    EXPECT_EQ(world.scenes().activeSceneIndex(), 802);
    EXPECT_FALSE(world.Find("HomeRoot"));
    GameObject* mapRoot = world.Find("MapRoot");
    ASSERT_TRUE(mapRoot);
    EXPECT_TRUE(mapRoot->GetComponent<SceneRoot>()->awake);
    // New objects wake during the load, but their Start waits for the next frame.
    EXPECT_FALSE(mapRoot->GetComponent<SceneRoot>()->started());
    EXPECT_EQ(world.Find("KeptChild"), &keptChild);
    // Left are Keeper, KeptChild, MapRoot and MapSky.
    EXPECT_EQ(world.objectCount(), 4u);

    world.Step();
    EXPECT_TRUE(mapRoot->GetComponent<SceneRoot>()->started());
    EXPECT_EQ(ticks, 3);  // the kept object's routine went on through the load
}

TEST(Scene, AsyncLoadReadsForAFrameThenActivates) {
    RegisterTestScenes();
    World world;
    world.scenes().LoadSceneImmediately("SceneTest.Home");
    std::shared_ptr<AsyncOperation> op = world.scenes().LoadSceneAsync("SceneTest.Map");
    // The first step leaves the old scene active with progress below 1, and the second performs
    // the swap.
    world.Step();
    EXPECT_FALSE(op->isDone);
    EXPECT_LT(op->progress, 1.f);
    EXPECT_EQ(world.scenes().activeSceneName(), "SceneTest.Home");
    world.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(op->progress, 1.f);
    EXPECT_TRUE(world.Find("MapRoot"));

    // Held activation waits at 0.9 until it is allowed.
    op = world.scenes().LoadSceneAsync(801);
    // Must be set before the steps, since a load left alone activates in the second one.
    op->allowSceneActivation = false;
    world.Steps(5);
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_TRUE(world.Find("MapRoot"));
    op->allowSceneActivation = true;
    world.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(world.Find("HomeRoot"));
    EXPECT_FALSE(world.Find("MapRoot"));
}

TEST(Scene, BuildIndexNamesTheSceneAndUnknownScenesAreLogged) {
    RegisterTestScenes();
    World world;
    EXPECT_EQ(SceneManager::NameOf(801), "SceneTest.Home");
    EXPECT_EQ(SceneManager::NameOf(-5), "");
    world.scenes().LoadScene(802);
    EXPECT_TRUE(world.scenes().loadPending());
    world.Step();
    EXPECT_EQ(world.scenes().activeSceneName(), "SceneTest.Map");

    Log::Clear();
    world.scenes().LoadScene("SceneTest.Nowhere");
    // An unknown name is refused at once, so no load is pending. The async form returns a finished
    // operation instead of null, which keeps a caller that waits for isDone from waiting for ever.
    EXPECT_FALSE(world.scenes().loadPending());
    EXPECT_TRUE(Log::Contains("SceneTest.Nowhere"));
    EXPECT_TRUE(world.scenes().LoadSceneAsync("SceneTest.Nowhere")->isDone);
    world.scenes().LoadScene(99999);
    world.Step();
    EXPECT_EQ(world.scenes().activeSceneName(), "SceneTest.Map");
    EXPECT_TRUE(world.Find("MapRoot"));
}

// Leaves sparks behind when it goes, as effects do.
class SparksOnDestroy : public Component {
public:
    void OnDestroy() override {
        // Creates objects while the world is destroying others, so the teardown has to take in
        // objects that did not exist when it began.
        for (int i = 0; i < 16; ++i) world().CreateObject("Spark");
    }
};

TEST(Scene, ObjectsMadeWhileTheOldSceneIsTornDownGoWithIt) {
    RegisterTestScenes();
    World world;
    world.scenes().LoadSceneImmediately("SceneTest.Home");
    world.CreateObject("Bomb").AddComponent<SparksOnDestroy>();
    world.scenes().LoadScene("SceneTest.Map");
    world.Step();
    EXPECT_EQ(world.scenes().activeSceneName(), "SceneTest.Map");
    EXPECT_FALSE(world.Find("Spark"));
    // MapRoot and MapSky; one surviving spark would raise the count.
    EXPECT_EQ(world.objectCount(), 2u);
}

}  // namespace
}  // namespace engine
