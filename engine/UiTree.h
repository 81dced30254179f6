#pragma once
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class World;

// The order screen-space UI draws in, shared by drawing and by the pointer's
// hit test so that what is seen on top is what a tap reaches: root canvases
// by sortingOrder (ties by age), each one's objects depth first with parents
// before their children and siblings in order. Inactive objects and their
// subtrees are left out.
class UiTree {
public:
    static std::vector<Canvas*> RootCanvases(const World& world);
    // Every active object of the canvases' subtrees, in drawing order, each
    // with its depth below its canvas (the canvas itself is depth 0).
    struct Entry {
        GameObject* object;
        int depth;
    };
    static std::vector<Entry> InDrawingOrder(const World& world);
    // One canvas's part of that order: the root and its active subtree.
    static void AppendSubtree(GameObject& root, std::vector<Entry>& out);
    // Whether a Canvas sits on this object or above it.
    static bool UnderCanvas(const GameObject& object);
};

}  // namespace engine
