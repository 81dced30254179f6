/*
 * Converts between local and world space by walking the parent chain, and keeps the parent links
 * that chain rests on. World values are worked out on demand and kept with the change number they
 * were valid at; Good decides whether they still hold. Every edit must therefore end in Changed,
 * or readers go on getting old values. SetParent also moves a whole subtree over to the change
 * counter of its new top transform.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {
namespace {
Vector3 RotateZ(Vector3 v, float degrees) {
    if (degrees == 0.f) return v;
    const float r = degrees * math::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// Level by level up the chain, so a stretched parent stretches a turned
// child along the parent's own axes.
Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then turn, then move: with scale 2, a turn of 90 degrees and position (10, 0), the
    // local point (1, 0) becomes (2, 0), (0, 2) and finally (10, 2).
    const Vector3 inParent = localPosition_ + RotateZ(Vector3::Scale(localScale_, local), localEuler_.z);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes the steps in reverse, starting from the topmost parent.
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 d = RotateZ(inParent - localPosition_, -localEuler_.z);
    // An axis scaled to zero has no inverse, so it gives 0 instead of dividing by zero.
    auto inv = [](float v, float k) { return k != 0.f ? v / k : 0.f; };
    return {inv(d.x, localScale_.x), inv(d.y, localScale_.y), inv(d.z, localScale_.z)};
}

std::uint64_t Transform::chainChanges() const {
    std::uint64_t last = own_;
    for (const Transform* t = parent_; t; t = t->parent_) last = std::max(last, t->own_);
    return last;
}

bool Transform::Good(Kept& kept) const {
    // The quick test needs no walk. If a sibling moved the tree from 7 to 9 while this chain's
    // latest number is 5, a value kept at 7 is still good and is marked 9, making the next read
    // quick again.
    if (kept.at == *changes_) return true;
    // Numbers only grow, so a change on the way up since has one above kept.at.
    if (chainChanges() > kept.at) return false;
    kept.at = *changes_;
    return true;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    if (!Good(position_)) position_ = {parent_->TransformPoint(localPosition_), *changes_};
    return position_.value;
}

void Transform::setPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Changed();
}

Vector3 Transform::eulerAngles() const {
    if (!parent_) return localEuler_;
    if (!Good(euler_)) euler_ = {parent_->eulerAngles() + localEuler_, *changes_};
    return euler_.value;
}

void Transform::setEulerAngles(Vector3 world) {
    // World angles are the plain sum along the chain, so subtracting the parent's sum gives the
    // local ones.
    localEuler_ = parent_ ? world - parent_->eulerAngles() : world;
    Changed();
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    if (!Good(scale_)) scale_ = {Vector3::Scale(parent_->lossyScale(), localScale_), *changes_};
    return scale_.value;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    const bool wasActive = owner_.activeInHierarchy();
    // The world values must be read before the link changes, since afterwards they would be worked
    // out through the new parent.
    const Vector3 worldPos = position();
    const Vector3 worldEuler = eulerAngles();
    const Vector3 worldScale = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    // The whole subtree has to switch counters, because its pointers would otherwise still lead to
    // the old top transform's count.
    CountChangesIn(parent_ ? parent_->changes_ : &tree_);
    // The fresh number is higher than any kept so far, so values from the old chain fail the check
    // here and in everything below, even if the new parents last changed long ago.
    Changed();
    if (parent_) parent_->children_.push_back(this);
    owner_.RefreshActive();
    owner_.world().SceneChanged();
    if (worldPositionStays) {
        setPosition(worldPos);
        setEulerAngles(worldEuler);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 gives local scale 3; under a parent scale of 0
        // the world scale itself is used.
        auto div = [](float a, float b) { return b != 0.f ? a / b : a; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        Changed();
    }
    // Comes last, once the links and local values are settled.
    owner_.OnHierarchyActiveMaybeChanged(wasActive);
}

void Transform::CountChangesIn(std::uint64_t* tree) {
    changes_ = tree;
    for (Transform* c : children_) c->CountChangesIn(tree);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_.name() == head) {
            if (slash == std::string_view::npos) return c;
            // A failed descent does not end the search: for "a/b", a second child named "a" is
            // tried when the first has no "b".
            if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    // The list holds at least this transform, so back() is valid; being last already leaves the
    // scene unmarked.
    if (sib.back() == this) return;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    sib.push_back(this);
    owner_.world().SceneChanged();
}

void Transform::DetachChildren() {
    // Iterates over a copy because each SetParent erases the child from children_.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace engine
