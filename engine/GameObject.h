#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/TypeKey.h"

namespace engine {

class Component;
class World;

// A named object of the scene: a transform, children and components.
// Objects are owned by their world; Destroy marks them and the world removes
// them at the end of the frame, so pointers stay valid until then.
class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }

    bool activeSelf() const { return activeSelf_; }
    // Kept up to date by SetActive and SetParent, so asking is free.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // A deactivated object keeps its state; its components get OnDisable and
    // its routines stop.
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c), typeid(T), KeyNoted<T>(), HooksOf<T>());
        return ref;
    }
    // Adds a component made elsewhere (copies of objects, generic builders).
    Component& AddComponent(std::unique_ptr<Component> c);

    template <class T>
    T* GetComponent() const {
        // Its own type first, else the first that converts to it.
        const int want = TypeKey::Of<T>();
        Component* convertible = nullptr;
        for (const auto& c : components_) {
            if (IsDestroyed(*c)) continue;
            if (c->typeKey_ == want) return As<T>(c.get());
            if (!convertible && TypeKey::Converts<T>(c->typeKey_, c.get())) convertible = c.get();
        }
        return convertible ? As<T>(convertible) : nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectOwn(out);
        return out;
    }
    // This object first, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Active object by name in the current world, or null.
    static GameObject* Find(std::string_view name);

    // A component known to convert to T as a T: a plain cast for its own
    // type, dynamic_cast for a base or an interface.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>) {
            if (c->typeKey_ == TypeKey::Of<T>()) return static_cast<T*>(c);
        }
        return dynamic_cast<T*>(c);
    }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    template <class T>
    void CollectOwn(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!IsDestroyed(*c) && TypeKey::Converts<T>(c->typeKey_, c.get())) out.push_back(As<T>(c.get()));
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        CollectOwn(out);
        for (Transform* child : transform_.children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }
    // Which hooks T has of its own: a type that declares Update (or inherits
    // it from a class other than Component) is updated; one whose hook
    // cannot be seen from here counts as having it.
    template <class T>
    static constexpr std::uint8_t HooksOf() {
        constexpr bool inheritsUpdate = requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
        constexpr bool inheritsLate = requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };
        return static_cast<std::uint8_t>((inheritsUpdate ? 0 : TypeKey::kUpdate) | (inheritsLate ? 0 : TypeKey::kLateUpdate));
    }
    // T's key, with its hooks noted for copies made by generic code.
    template <class T>
    static int KeyNoted() {
        static const int key = [] {
            const int k = TypeKey::Of<T>();
            TypeKey::NoteHooks(k, HooksOf<T>());
            return k;
        }();
        return key;
    }
    static bool IsDestroyed(const Component& c) { return c.destroyed_; }
    void Attach(std::unique_ptr<Component> c, std::type_index type, int key, std::uint8_t hooks);
    // Runs Awake/OnEnable or OnDisable on this subtree after a change of
    // activeInHierarchy away from wasActive.
    void OnHierarchyActiveMaybeChanged(bool wasActive);
    void PropagateActivation(bool nowActive);
    // Works out activeInHierarchy again for this object and everything under it.
    void RefreshActive();

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool keepOnLoad_ = false;
    double destroyAt_ = -1;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
