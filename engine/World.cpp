#include "engine/World.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {
namespace {
World*& CurrentSlot() {
    static World* current = nullptr;
    return current;
}
}  // namespace

World::World() : routines_(*this), scenes_(*this) { CurrentSlot() = this; }

World::~World() {
    // Routine frames may hold pointers into objects: end them first.
    for (Component* c : components_)
        if (c) routines_.StopAllOf(c);
    routines_.Collect();
    for (auto& o : objects_)
        if (!o->destroyed_) o->destroyed_ = true;
    for (Component* c : components_)
        if (c && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
    components_.clear();
    objects_.clear();
    systems_.clear();
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

World& World::Current() { return *CurrentSlot(); }
World* World::CurrentOrNull() { return CurrentSlot(); }
void World::MakeCurrent() { CurrentSlot() = this; }

GameObject& World::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    if (parent) o.transform().SetParent(parent, false);
    return o;
}

void World::Register(Component* c) {
    c->seq_ = ++nextSeq_;
    components_.push_back(c);
    unstarted_.push_back(c);
    if (c->hooks_ & TypeKey::kUpdate) updaters_.push_back(c);
    if (c->hooks_ & TypeKey::kLateUpdate) lateUpdaters_.push_back(c);
    const auto key = static_cast<std::size_t>(c->typeKey_);
    if (byType_.size() <= key) byType_.resize(key + 1);
    if (std::find(typesHere_.begin(), typesHere_.end(), c->typeKey_) == typesHere_.end()) typesHere_.push_back(c->typeKey_);
    byType_[key].push_back(c);
    SceneChanged();
    if (buildDepth_ > 0) awakeQueue_.push_back(c);
    else Awaken(c);
}

void World::Awaken(Component* c) {
    if (c->destroyed_ || !c->gameObject().activeInHierarchy()) return;
    if (buildDepth_ > 0 && std::find(awakeQueue_.begin(), awakeQueue_.end(), c) != awakeQueue_.end()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    if (c->enabled_ && !c->onEnableCalled_ && !c->destroyed_ && c->gameObject().activeInHierarchy()) {
        c->onEnableCalled_ = true;
        if (!c->started_) mayStart_ = true;
        c->OnEnable();
    }
}

void World::FlushAwake() {
    // Awake for a whole template or scene runs after all of it exists, so
    // components can find their siblings.
    while (!awakeQueue_.empty()) {
        auto queue = std::move(awakeQueue_);
        awakeQueue_.clear();
        for (Component* c : queue) Awaken(c);
    }
}

GameObject* World::Instantiate(const Template& tmpl, Transform* parent) {
    const Template::Builder* builder = Template::Find(tmpl.name());
    if (!builder) {
        Log::Write("Instantiate: no template named '" + tmpl.name() + "'");
        return nullptr;
    }
    // Parented before Awake, so Awake sees its parent and an inactive parent
    // keeps the template asleep.
    ++buildDepth_;
    GameObject& o = CreateObject(tmpl.name());
    (*builder)(o);
    if (parent) o.transform().SetParent(parent, false);
    if (--buildDepth_ == 0) FlushAwake();
    return &o;
}

GameObject* World::Instantiate(const Template& tmpl, Vector3 position, Vector3 euler, Transform* parent) {
    ++buildDepth_;
    GameObject* o = Instantiate(tmpl, parent);
    if (o) {
        o->transform().setPosition(position);
        o->transform().setEulerAngles(euler);
    }
    if (--buildDepth_ == 0) FlushAwake();
    return o;
}

GameObject& World::CloneTree(const GameObject& original, Transform* parent) {
    // Taken first: the copy may be going under the original itself.
    const std::vector<Transform*> children = original.transform().children();
    GameObject& copy = CreateObject(original.name());
    copy.setTag(original.tag());
    copy.layer = original.layer;
    copy.activeSelf_ = original.activeSelf_;
    copy.RefreshActive();
    if (parent) copy.transform().SetParent(parent, false);
    const Transform& t = original.transform();
    copy.transform().setLocalPosition(t.localPosition());
    copy.transform().setLocalEulerAngles(t.localEulerAngles());
    copy.transform().setLocalScale(t.localScale());
    for (const auto& c : original.components())
        if (!c->destroyed_)
            if (auto clone = c->Clone()) {
                clone->awoken_ = clone->started_ = clone->onEnableCalled_ = false;
                copy.AddComponent(std::move(clone));
            }
    for (Transform* child : children) CloneTree(child->gameObject(), &copy.transform());
    return copy;
}

GameObject* World::Instantiate(const GameObject& original, Vector3 position, Vector3 euler, Transform* parent) {
    ++buildDepth_;
    GameObject& o = CloneTree(original, parent);
    o.setName(original.name() + "(Clone)");
    o.transform().setPosition(position);
    o.transform().setEulerAngles(euler);
    if (--buildDepth_ == 0) FlushAwake();
    return &o;
}

void World::Destroy(GameObject* object, float delay) {
    if (!object || object->destroyed_) return;
    const double at = time_.time + std::max(0.f, delay);
    if (object->destroyAt_ < 0 || at < object->destroyAt_) object->destroyAt_ = at;
    anyDestroyed_ = true;
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    if (component->onEnableCalled_) {
        component->onEnableCalled_ = false;
        component->OnDisable();
    }
    routines_.StopAllOf(component);
    component->destroyed_ = true;
    SceneChanged();
    component->OnDestroy();
    anyDestroyed_ = true;
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Only a root survives a load; keeping a child keeps its root.
    Transform* t = &object->transform();
    while (t->parent()) t = t->parent();
    t->gameObject().keepOnLoad_ = true;
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag() == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

Camera* World::MainCamera() const {
    if (mainCameraVersion_ == sceneVersion_) return mainCamera_;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (c->gameObject().CompareTag("MainCamera")) {
            tagged = c;
            break;
        }
        if (!first) first = c;
    }
    mainCamera_ = tagged ? tagged : first;
    mainCameraVersion_ = sceneVersion_;
    return mainCamera_;
}

void World::RunPass(const std::vector<Component*>& list, void (Component::*hook)()) {
    // Components added during the pass wait for the next frame; the list only
    // shrinks at the end of the frame, so indices stay good.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c->started_ || c->destroyed_ || !c->enabled_) continue;
        if (!c->gameObject().activeInHierarchy()) continue;
        (c->*hook)();
    }
}

void World::Step() {
    MakeCurrent();
    // 1. Clock.
    ++time_.frameCount;
    time_.unscaledDeltaTime = TimeState::kFixedDelta;
    time_.deltaTime = TimeState::kFixedDelta * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += time_.unscaledDeltaTime;
    // 2. Input queued by the backend since the last step.
    input_.BeginFrame();
    // 3. Fixed-step systems (physics).
    for (WorldSystem* s : systemOrder_) s->FixedStep(*this, time_.deltaTime);
    // 4. Start, for components that became active since the last frame. A
    // component becomes ready to start only through OnEnable: with none since
    // the last pass began, the pass would start nothing, and the components
    // waiting disabled or inactive (pooled ones, say) are not read.
    if (mayStart_) {
        mayStart_ = false;
        const std::size_t n = unstarted_.size();
        bool anyStarted = false;
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = unstarted_[i];
            if (c->started_ || !c->awoken_ || c->destroyed_ || !c->enabled_) continue;
            if (!c->gameObject().activeInHierarchy()) continue;
            c->started_ = true;
            anyStarted = true;
            c->Start();
        }
        if (anyStarted) std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
    }
    // 5. Update.
    RunPass(updaters_, &Component::Update);
    // 6. Routines.
    routines_.Resume(false);
    // 7. LateUpdate and the systems that follow it.
    RunPass(lateUpdaters_, &Component::LateUpdate);
    for (WorldSystem* s : systemOrder_) s->AfterLateUpdate(*this);
    // 8. Drawing.
    if (onRender) onRender(*this);
    // 9. End-of-frame routines.
    routines_.Resume(true);
    // 10. Objects destroyed this frame (or whose delay ran out), then scene loads.
    RemoveDestroyed();
    routines_.Collect();
    scenes_.ApplyPending();
}

void World::DestroyNow(GameObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    SceneChanged();
    for (Transform* child : object.transform().children()) DestroyNow(child->gameObject());
    for (auto& c : object.components_) {
        if (c->destroyed_) continue;
        if (c->onEnableCalled_) {
            c->onEnableCalled_ = false;
            c->OnDisable();
        }
        routines_.StopAllOf(c.get());
        c->destroyed_ = true;
        c->OnDestroy();
    }
}

void World::RemoveDestroyed() {
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (o.destroyed_ || o.destroyAt_ < 0) continue;
        if (o.destroyAt_ <= time_.time + 1e-9) DestroyNow(o);
        else anyDestroyed_ = true;  // a later delay is still waiting
    }
    // Routine frames go before their objects: their locals' destructors may
    // still use the component that owned them.
    routines_.Collect();
    for (auto& o : objects_)
        if (o->destroyed_)
            for (WorldSystem* s : systemOrder_) s->OnObjectDestroyed(*o);
    // Unhook from surviving parents before freeing.
    for (auto& o : objects_) {
        if (!o->destroyed_) continue;
        Transform* p = o->transform().parent();
        if (p && !p->gameObject().destroyed_) {
            auto& sib = p->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), &o->transform()), sib.end());
        }
    }
    // Every component of a destroyed object is destroyed too; those
    // destroyed alone (Destroy(component)) are freed as well.
    const auto gone = [](const Component* c) { return c->destroyed_; };
    std::erase_if(components_, gone);
    std::erase_if(unstarted_, gone);
    std::erase_if(updaters_, gone);
    std::erase_if(lateUpdaters_, gone);
    for (int key : typesHere_) std::erase_if(byType_[static_cast<std::size_t>(key)], gone);
    for (auto& o : objects_) {
        if (o->destroyed_) continue;
        auto& cs = o->components_;
        cs.erase(std::remove_if(cs.begin(), cs.end(), [](const auto& c) { return c->destroyed_; }), cs.end());
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->destroyed_; }), objects_.end());
}

void World::UnloadSceneObjects() {
    // By index: OnDestroy may make objects, and those belong to the old scene too.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (o.destroyed_ || o.transform().parent()) continue;
        if (!o.keepOnLoad_) DestroyNow(o);
    }
    anyDestroyed_ = true;
    RemoveDestroyed();
    routines_.Collect();
}

}  // namespace engine
