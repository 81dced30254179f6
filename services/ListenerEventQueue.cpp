/*
 * Collects functions under a lock and runs them in batches on the thread that calls Drain. Log
 * uses the same path for lines that come from other threads.
 */
#include "services/ListenerEventQueue.h"

#include <exception>

#include "engine/Log.h"

namespace Velmora::Common {

ListenerEventQueue& ListenerEventQueue::Main() {
    static ListenerEventQueue queue;
    return queue;
}

void ListenerEventQueue::Post(std::function<void()> work) {
    // Running an empty std::function would throw, so none gets into the queue.
    if (!work) return;
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

std::size_t ListenerEventQueue::Drain() {
    gameThread_.store(std::this_thread::get_id());
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // The batch is taken under the lock but runs after its release. A handler can therefore
        // call Post without deadlocking on the mutex.
        batch.swap(pending_);
    }
    for (auto& work : batch) {
        // One failing handler must not lose the events queued behind it.
        try {
            work();
        } catch (const std::exception& e) {
            engine::Log::Write(std::string("SDK event handler failed: ") + e.what());
        }
    }
    return batch.size();
}

void ListenerEventQueue::Clear() {
    std::lock_guard lock(mutex_);
    pending_.clear();
}

std::size_t ListenerEventQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

void ListenerEventQueue::Log(std::string line) {
    ListenerEventQueue& q = Main();
    if (q.OnGameThread()) engine::Log::Write(line);
    else q.Post([line = std::move(line)] { engine::Log::Write(line); });
}

}  // namespace Velmora::Common
