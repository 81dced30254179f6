/*
 * Keeps a scene object's active state and its component list in step with the world. Both
 * AddComponent forms end in Attach, which fills in a component's bookkeeping before the world
 * registers it. Activation runs in two passes: RefreshActive first settles the cached flags of the
 * whole subtree, then PropagateActivation runs the hooks, so a hook that asks about any object
 * below finds its new state.
 */
#include "engine/GameObject.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this, world.transformChanges()) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
    name_ = std::move(name);
    world_.SceneChanged();
}

void GameObject::setTag(std::string tag) {
    tag_ = std::move(tag);
    world_.SceneChanged();
}

void GameObject::RefreshActive() {
    const Transform* p = transform_.parent();
    const bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    // An unchanged flag ends the walk here, because children depend on their ancestors only
    // through this value.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (Transform* child : transform_.children()) child->gameObject().RefreshActive();
}

void GameObject::Attach(std::unique_ptr<Component> c, std::type_index type, int key, std::uint8_t hooks) {
    c->owner_ = this;
    c->type_ = type;
    c->typeKey_ = key;
    c->hooks_ = hooks;
    // Taken before the move, which leaves c null.
    Component* raw = c.get();
    components_.push_back(std::move(c));
    world_.Register(raw);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    const std::type_index type = typeid(ref);
    // A type added by its name before tells which hooks it has; else all.
    const int key = TypeKey::Of(typeid(ref));
    Attach(std::move(c), type, key, TypeKey::HooksOf(key));
    return ref;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before RefreshActive overwrites the cached flag.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    RefreshActive();
    world_.SceneChanged();
    OnHierarchyActiveMaybeChanged(was);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
    const bool now = activeInHierarchy();
    if (now != wasActive) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
    // Goes by index because a hook may add a component, and the push_back in Attach would
    // invalidate iterators.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (nowActive) {
            world_.Awaken(c);
        } else {
            if (c->onEnableCalled_) {
                // Cleared before the call, so a nested deactivation from inside OnDisable does not
                // call it twice.
                c->onEnableCalled_ = false;
                c->OnDisable();
            }
            world_.routines().StopAllOf(c);
        }
    }
    // Children whose own flag is off were inactive before and stay so.
    auto children = transform_.children();
    for (Transform* child : children)
        if (child->gameObject().activeSelf_) child->gameObject().PropagateActivation(nowActive);
}

GameObject* GameObject::Find(std::string_view name) { return World::Current().Find(name); }

}  // namespace engine
