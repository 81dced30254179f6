#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/TypeKey.h"
#include "engine/Vector.h"

namespace engine {

class Camera;
class Component;
class GameObject;
class Transform;
class World;

// A subsystem stepped by the world at fixed points of the frame (physics,
// animation clocks, audio). Hooks default to nothing.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Before the Start and Update passes, with the scaled step.
    virtual void FixedStep(World&, float /*dt*/) {}
    // After LateUpdate, before drawing.
    virtual void AfterLateUpdate(World&) {}
    // An object is about to be freed.
    virtual void OnObjectDestroyed(GameObject&) {}
};

// Holds every scene object of the running game and steps them. Frame order
// of Step() is written down in docs/architecture.md.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code reaches through the static facades (Time, Input,
    // GameObject::Find). The newest world is current until another is made
    // current or it is destroyed.
    static World& Current();
    static World* CurrentOrNull();
    void MakeCurrent();

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A registered template at a world position and rotation under a parent.
    GameObject* Instantiate(const Template& tmpl, Vector3 position, Vector3 euler, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
    // A copy of an existing object and its children (copyable components only).
    GameObject* Instantiate(const GameObject& original, Vector3 position, Vector3 euler, Transform* parent = nullptr);
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    std::size_t objectCount() const { return objects_.size(); }
    // The camera tagged "MainCamera", else the first active camera (what
    // Camera::main answers), worked out again only after the scene changed.
    Camera* MainCamera() const;
    // Bumped whenever objects or components come or go, an object's
    // activity, parent or place among its siblings changes, or a name or tag
    // is set: answers cached from the scene's structure are good while it
    // stays the same.
    std::uint64_t sceneVersion() const { return sceneVersion_; }
    void SceneChanged() { ++sceneVersion_; }
    // The count of changes to this world's transforms: each change takes the
    // next number and leaves it on its tree (Transform::treeChanges).
    std::uint64_t* transformChanges() { return &transformChanges_; }
    // Moves whenever the scene changes shape, a transform changes, a
    // component is switched on or off or an animation starts, stops or
    // changes state: what starts most changes a player sees. A window at
    // rest draws again at once when it moves (other changes, a sprite or a
    // text set, are seen at its next look a few steps on).
    std::uint64_t visibleChanges() const { return sceneVersion_ + transformChanges_ + stateChanges_; }
    void StateChanged() { ++stateChanges_; }

    // One fixed step of 1/60 s (scaled by the time scale).
    void Step();
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    const TimeState& time() const { return time_; }
    std::uint64_t frameCount() const { return time_.frameCount; }
    void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }

    InputState& input() { return input_; }
    const InputState& input() const { return input_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return scenes_; }

    // Screen in pixels (the reference portrait screen by default).
    Vector2 screenSize() const { return screen_; }
    void setScreenSize(Vector2 s) { screen_ = s; }

    template <class T>
    T& System() {
        const auto key = static_cast<std::size_t>(TypeKey::Of<T>());
        if (systems_.size() <= key) systems_.resize(key + 1);
        if (!systems_[key]) {
            systems_[key] = std::make_unique<T>();
            systemOrder_.push_back(systems_[key].get());
        }
        return static_cast<T&>(*systems_[key]);
    }
    template <class T>
    T* FindSystem() const {
        const auto key = static_cast<std::size_t>(TypeKey::Of<T>());
        return key < systems_.size() ? static_cast<T*>(systems_[key].get()) : nullptr;
    }

    // Called between LateUpdate and the end-of-frame routines; a window
    // backend draws here.
    std::function<void(World&)> onRender;
    // The player's attention left the game (false) or came back (true), as
    // the game loop follows the backend. The world is frozen in between, so
    // a listener changes what the frozen picture shows.
    Event<bool> focusChanged;

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    void Register(Component* c);
    void Awaken(Component* c);
    void FlushAwake();
    void RunPass(const std::vector<Component*>& list, void (Component::*hook)());
    template <class T, class F>
    void ForEachOfType(F&& f) const;
    void RemoveDestroyed();
    void DestroyNow(GameObject& object);
    void UnloadSceneObjects();
    GameObject& CloneTree(const GameObject& original, Transform* parent);

    TimeState time_;
    InputState input_;
    RoutineScheduler routines_;
    SceneManager scenes_;
    Vector2 screen_{480, 800};
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // in the order they were added
    // The same components by what the step does with them, each in the
    // order they were added: not yet started, with an Update, with a LateUpdate.
    std::vector<Component*> unstarted_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    // By dynamic type (TypeKey), for FindObjectsOfType; typesHere_ lists the
    // keys that have a list here, in the order they first came.
    std::vector<std::vector<Component*>> byType_;
    std::vector<int> typesHere_;
    std::uint64_t nextSeq_ = 0;
    std::uint64_t sceneVersion_ = 1;
    std::uint64_t transformChanges_ = 0;
    std::uint64_t stateChanges_ = 0;
    mutable Camera* mainCamera_ = nullptr;
    mutable std::uint64_t mainCameraVersion_ = 0;
    std::vector<Component*> awakeQueue_;
    int buildDepth_ = 0;  // > 0 while a template or scene is being built
    bool anyDestroyed_ = false;
    bool mayStart_ = false;  // an unstarted component has had OnEnable since the last start pass began
    std::vector<std::unique_ptr<WorldSystem>> systems_;  // by TypeKey
    std::vector<WorldSystem*> systemOrder_;
};

// Calls f(list) on each list of components whose type converts to T.
template <class T, class F>
void World::ForEachOfType(F&& f) const {
    for (int key : typesHere_) {
        const std::vector<Component*>& list = byType_[static_cast<std::size_t>(key)];
        if (!list.empty() && TypeKey::Converts<T>(key, list.front())) f(list);
    }
}

template <class T>
T* World::FindObjectOfType() const {
    Component* best = nullptr;
    ForEachOfType<T>([&](const std::vector<Component*>& list) {
        for (Component* c : list)
            if (!c->destroyed_ && c->gameObject().activeInHierarchy()) {
                if (!best || c->seq_ < best->seq_) best = c;
                break;
            }
    });
    return best ? GameObject::As<T>(best) : nullptr;
}
template <class T>
std::vector<T*> World::FindObjectsOfType() const {
    std::vector<Component*> found;
    int lists = 0;
    ForEachOfType<T>([&](const std::vector<Component*>& list) {
        ++lists;
        for (Component* c : list)
            if (!c->destroyed_ && c->gameObject().activeInHierarchy()) found.push_back(c);
    });
    // Several types (a base asked for): back into the order they were added.
    if (lists > 1) std::sort(found.begin(), found.end(), [](const Component* a, const Component* b) { return a->seq_ < b->seq_; });
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(GameObject::As<T>(c));
    return out;
}

}  // namespace engine

