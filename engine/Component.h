#pragma once
#include <cstdint>
#include <memory>
#include <typeindex>

#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;

// Base of everything attached to a scene object. The world calls the hooks
// below; a component does nothing else for itself.
//
// Life cycle: created -> Awake -> OnEnable -> Start (before its first
// Update) -> Update/LateUpdate each frame -> OnDisable -> OnDestroy.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    // Disabling stops Update and calls OnDisable; routines keep running.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // The same as the life cycle last told this component (OnEnable ran and
    // OnDisable has not since), read from the component alone: a pass over
    // many components each step spares reading all their objects. Differs
    // only while a template is being built, before its Awake.
    bool enabledInLifeCycle() const { return onEnableCalled_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Runs the routine at once up to its first wait; it then belongs to this
    // component and stops with it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Called once, when the component is added to an active object (after
    // the whole template or scene it belongs to is built), or when its
    // object first becomes active.
    virtual void Awake() {}
    // Called after Awake and each time the component or its object is
    // enabled again.
    virtual void OnEnable() {}
    // Called once, at the start of the first frame the component is active
    // and enabled, before any Update of that frame.
    virtual void Start() {}
    // Called once per frame while active and enabled.
    virtual void Update() {}
    // Called once per frame after every Update and the routine pass.
    virtual void LateUpdate() {}
    // Called when the component or its object is disabled, and before OnDestroy.
    virtual void OnDisable() {}
    // Called when the object is removed at the end of the frame it was destroyed in.
    virtual void OnDestroy() {}
    // A copy for Instantiate of an existing object; components that cannot
    // be copied return null and are left out of the copy.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    bool started() const { return started_; }
    std::type_index type() const { return type_; }
    int typeKey() const { return typeKey_; }

protected:
    // A change a player sees begins here (World::visibleChanges).
    void NoteVisibleChange();

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    std::type_index type_ = typeid(Component);
    int typeKey_ = 0;
    std::uint8_t hooks_ = 0;  // TypeKey::Hooks of the dynamic type
    std::uint64_t seq_ = 0;   // order of registration in the world
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
};

// Gives a component a Clone() through its copy constructor.
template <class Derived, class Base = Component>
class CopyableComponent : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine

// GameObject.h defines the template members above once GameObject is complete.
#include "engine/GameObject.h"
