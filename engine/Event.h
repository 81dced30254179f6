#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners called in the order they were added. Invoke calls
// the listeners present when it starts: one added or removed by a listener
// takes effect from the next Invoke, so a listener may clear the list.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener; an empty function is not added (0).
    std::uint64_t AddListener(Listener listener) {
        if (!listener) return 0;
        entries_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(std::uint64_t id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    std::size_t listenerCount() const { return entries_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) e.listener(args...);
    }

private:
    struct Entry {
        std::uint64_t id;
        Listener listener;
    };
    std::vector<Entry> entries_;
    std::uint64_t lastId_ = 0;
};

}  // namespace engine
