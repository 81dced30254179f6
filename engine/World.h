#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Vector.h"

namespace engine {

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
        auto it = systems_.find(typeid(T));
        if (it == systems_.end()) it = systems_.emplace(typeid(T), std::make_unique<T>()).first, systemOrder_.push_back(it->second.get());
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* FindSystem() const {
        auto it = systems_.find(typeid(T));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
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
    void RunPass(void (Component::*hook)());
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
    std::vector<Component*> awakeQueue_;
    int buildDepth_ = 0;  // > 0 while a template or scene is being built
    bool anyDestroyed_ = false;
    std::unordered_map<std::type_index, std::unique_ptr<WorldSystem>> systems_;
    std::vector<WorldSystem*> systemOrder_;
};

template <class T>
T* World::FindObjectOfType() const {
    for (Component* c : components_)
        if (c)
            if (auto* t = dynamic_cast<T*>(c); t && !c->destroyed_ && c->gameObject().activeInHierarchy()) return t;
    return nullptr;
}
template <class T>
std::vector<T*> World::FindObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : components_)
        if (c)
            if (auto* t = dynamic_cast<T*>(c); t && !c->destroyed_ && c->gameObject().activeInHierarchy()) out.push_back(t);
    return out;
}

}  // namespace engine

