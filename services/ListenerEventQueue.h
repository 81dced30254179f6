#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Velmora::Common {

// Hands work from the SDK's threads to the game's frame loop.
//
// The SDK calls its listeners on threads of its own (a payment dialog's, a
// network callback's). Game code must never run there: it is not locked and
// expects one thread. So listener callbacks only Post() a function, from any
// thread; the game thread runs them in the order they were posted when it
// calls Drain() once per frame (SdkProxyController::Update does; so do the
// command-line tools that run without a controller).
//
// A function posted while Drain() runs waits for the next Drain(), so a
// handler that posts again cannot hold up the frame.
class ListenerEventQueue {
public:
    // The queue of the game thread. The thread that first asks for it is
    // taken as the game thread until a Drain() says otherwise.
    static ListenerEventQueue& Main();

    void Post(std::function<void()> work);
    // Runs everything posted before the call; answers how many ran.
    std::size_t Drain();
    void Clear();
    std::size_t Pending() const;
    bool OnGameThread() const { return std::this_thread::get_id() == gameThread_.load(); }

    // A log line from any thread: written at once on the game thread, posted
    // from any other (the engine's log is not locked).
    static void Log(std::string line);

private:
    ListenerEventQueue() : gameThread_(std::this_thread::get_id()) {}
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::atomic<std::thread::id> gameThread_;
};

}  // namespace Velmora::Common
