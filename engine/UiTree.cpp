/*
 * Flattens the canvases' object trees into one back-to-front list. RootCanvases picks and sorts
 * the canvases, then Walk appends each tree to the same vector. The entries hold plain pointers
 * into the world, so a list is good only while its objects live.
 */
#include "engine/UiTree.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {
namespace {
// Returning before the children are visited is what drops a whole inactive or destroyed subtree.
void Walk(GameObject& o, int depth, std::vector<UiTree::Entry>& out) {
    if (!o.activeSelf() || o.destroyed()) return;
    out.push_back({&o, depth});
    for (Transform* child : o.transform().children()) Walk(child->gameObject(), depth + 1, out);
}
}  // namespace

void UiTree::AppendSubtree(GameObject& root, std::vector<Entry>& out) { Walk(root, 0, out); }

// The sort is stable, so sorting orders 1, 0, 1 come out as second, first, third.
std::vector<Canvas*> UiTree::RootCanvases(const World& world) {
    std::vector<Canvas*> roots;
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas()) roots.push_back(c);
    // FindObjectsOfType answers in the order the components were added.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

std::vector<UiTree::Entry> UiTree::InDrawingOrder(const World& world) {
    std::vector<Entry> out;
    for (Canvas* c : RootCanvases(world)) AppendSubtree(c->gameObject(), out);
    return out;
}

// A disabled Canvas counts too, since only its presence is tested.
bool UiTree::UnderCanvas(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return true;
    return false;
}

}  // namespace engine
