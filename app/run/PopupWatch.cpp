/*
 * Finds which popups opened or closed by comparing the focus scopes above layer 0 with the list
 * kept from the call before.
 */
#include "app/run/PopupWatch.h"

#include <algorithm>

#include "engine/FocusScope.h"
#include "engine/GameObject.h"
#include "engine/World.h"

void PopupWatch::Follow(const engine::World& world, const Report& report) {
    std::vector<std::pair<const engine::GameObject*, std::string>> now;
    for (const engine::FocusScope* s : engine::FocusScope::Open(world))
        if (s->layer > 0) now.emplace_back(&s->gameObject(), s->gameObject().name());
    // Closings are reported before openings. Object and name are compared together, so a renamed
    // popup counts as closed and opened.
    for (const auto& was : open_)
        if (std::find(now.begin(), now.end(), was) == now.end()) report(was.second, false);
    for (const auto& is : now)
        if (std::find(open_.begin(), open_.end(), is) == open_.end()) report(is.second, true);
    open_ = std::move(now);
}

void PopupWatch::CloseAll(const Report& report) {
    for (const auto& was : open_) report(was.second, false);
    open_.clear();
}
