/*
 * Keeps a list of clients and calls them in turn, once a frame and again when an object is
 * destroyed. While a pass runs, removal only blanks the slot, so indices stay valid, and Compact
 * drops the blanks afterwards.
 */
#include "engine/AnimationClock.h"

#include <algorithm>

namespace engine {

// A second Add of the same client does nothing, so it advances once per pass.
void AnimationClock::Add(Client& client) {
    if (std::find(clients_.begin(), clients_.end(), &client) == clients_.end()) clients_.push_back(&client);
}

void AnimationClock::Remove(Client& client) {
    auto it = std::find(clients_.begin(), clients_.end(), &client);
    if (it == clients_.end()) return;
    if (running_) *it = nullptr;  // compacted when the pass ends
    else clients_.erase(it);
}

std::size_t AnimationClock::clientCount() const {
    return static_cast<std::size_t>(std::count_if(clients_.begin(), clients_.end(), [](Client* c) { return c != nullptr; }));
}

void AnimationClock::Compact() { clients_.erase(std::remove(clients_.begin(), clients_.end(), nullptr), clients_.end()); }

void AnimationClock::AfterLateUpdate(World& world) {
    const float dt = world.time().deltaTime;
    const float udt = world.time().unscaledDeltaTime;
    running_ = true;
    // Indices rather than iterators, since an Add made by a client can reallocate the vector.
    const std::size_t n = clients_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Client* c = clients_[i]) c->AdvanceClock(dt, udt);
    running_ = false;
    Compact();
}

void AnimationClock::OnObjectDestroyed(GameObject& object) {
    running_ = true;
    const std::size_t n = clients_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Client* c = clients_[i]) c->OnObjectDestroyed(object);
    running_ = false;
    Compact();
}

}  // namespace engine
