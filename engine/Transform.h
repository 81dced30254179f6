#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Vector.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent.
// The game is 2D: rotation composes about the z axis only; x and y Euler
// angles are kept so callers can read back what they set.
//
// World position, rotation and scale are worked out up the chain and kept
// until this transform or one above it changes, so reading them again costs
// little and gives the very same numbers. Every change takes the next number
// from the world's count (`stamps`) and leaves it on the transform and on its
// tree (the objects under one top object), so a number seen on one tree is
// never seen again on any other.
class Transform {
public:
    Transform(GameObject& owner, std::uint64_t* stamps) : owner_(owner), stamps_(stamps), changes_(&tree_), tree_(++*stamps), own_(tree_) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) {
        localPosition_ = p;
        Changed();
    }
    Vector3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vector3 e) {
        localEuler_ = e;
        Changed();
    }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) {
        localScale_ = s;
        Changed();
    }

    Vector3 position() const;
    void setPosition(Vector3 world);
    Vector3 eulerAngles() const;
    void setEulerAngles(Vector3 world);
    Vector3 lossyScale() const;

    // World point of a local point, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 delta) { setPosition(position() + delta); }
    void Rotate(Vector3 euler) {
        localEuler_ += euler;
        Changed();
    }

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world position (and rotation) the object has now.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Direct child by name; "a/b" walks down.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void DetachChildren();

    // The number of the last change to any transform of this one's tree:
    // what is worked out from the tree's transforms stays good while it
    // stays the same.
    std::uint64_t treeChanges() const { return *changes_; }
    // The number of the last change to this transform or one above it: what
    // is worked out from this transform's chain alone stays good while it
    // stays the same, whatever else in the tree moves.
    std::uint64_t chainChanges() const;
    // Counts a change to the tree made elsewhere (a layout rectangle's size).
    void Changed() { own_ = *changes_ = ++*stamps_; }

private:
    friend class GameObject;
    friend class World;
    // A world value with the tree's count of changes it was last known good at.
    struct Kept {
        Vector3 value;
        std::uint64_t at = 0;
    };
    // Whether a kept value is still good: nothing in the tree changed since,
    // or at least nothing on the way up from here (a sibling moving does not
    // move this one). A good value is marked good at the tree's count.
    bool Good(Kept& kept) const;
    // This transform and everything under it count their changes in `tree`.
    void CountChangesIn(std::uint64_t* tree);
    GameObject& owner_;
    std::uint64_t* stamps_;   // the world's count of changes
    std::uint64_t* changes_;  // the tree's last change: its top transform's tree_
    std::uint64_t tree_;      // that number, while this transform is a top one
    std::uint64_t own_;       // the number of this transform's own last change
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1, 1, 1};
    mutable Kept position_, euler_, scale_;
};

}  // namespace engine
