#pragma once
// Resumable routines on C++20 coroutines.
//
// A routine is a coroutine returning `Routine`. A component starts one with
// Component::StartRoutine, which runs it at once up to its first wait and
// returns a RoutineHandle. From then on the world's RoutineScheduler owns the
// coroutine frame; it resumes the routine once per frame after the Update
// pass (end-of-frame waits after drawing) when its wait is over.
//
// Waits (all at least one frame long, even for zero seconds):
//   co_await WaitForSeconds{t};          scaled game time
//   co_await WaitForSecondsRealtime{t};  unscaled time
//   co_await NextFrame{};                one frame
//   co_await WaitUntil{pred}; co_await WaitWhile{pred};
//   co_await WaitForEndOfFrame{};
//   co_await handle;                     another routine has ended
//   co_await OtherRoutine();             runs it nested, continues when it ends
//
// Lifetime: a routine belongs to the component that started it. Stopping it,
// stopping all of the component's routines, deactivating the object or
// destroying it stops the routine; its frame (and every nested routine's) is
// destroyed, running destructors of locals. A routine that stops itself or
// its owner is destroyed after it suspends, never while it runs. An exception
// out of a routine (or any routine nested in it) is logged and stops it.
//
// A predicate written inside the co_await (WaitUntil{[p] {...}}) must not
// own anything (a shared_ptr, a string): g++ 12 destroys such temporaries
// twice when the routine is destroyed while it waits. Capture pointers, or
// name the awaiter first (WaitUntil w{...}; co_await w;).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class World;
class RoutineScheduler;
struct RoutineTask;

enum class WaitKind : std::uint8_t { None, Frame, Seconds, RealSeconds, Until, While, EndOfFrame, Task };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // Seconds / RealSeconds
    std::uint64_t frame = 0;          // frame the wait began on
    std::function<bool()> predicate;  // Until / While
    std::uint64_t taskId = 0;         // Task
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        RoutineTask* task = nullptr;
        std::coroutine_handle<promise_type> parent;  // set when run nested

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a Routine runs it nested inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Identifies a started routine; default-constructed means none.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const RoutineHandle&) const = default;

    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}

private:
    std::uint64_t id_ = 0;
};

struct WaitAwaiterBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
struct NextFrame : WaitAwaiterBase {
    void await_suspend(Routine::Handle h) const noexcept;
};
struct WaitForSeconds : WaitAwaiterBase {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const noexcept;
};
struct WaitForSecondsRealtime : WaitAwaiterBase {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const noexcept;
};
struct WaitUntil : WaitAwaiterBase {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
};
struct WaitWhile : WaitAwaiterBase {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    void await_suspend(Routine::Handle h) const noexcept;
};
struct WaitForEndOfFrame : WaitAwaiterBase {
    void await_suspend(Routine::Handle h) const noexcept;
};

// One started routine: its root frame, the innermost nested frame that is
// waiting, and its owner.
struct RoutineTask {
    std::uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    Routine::Handle root;
    Routine::Handle leaf;
    bool done = false;
    bool stopped = false;
    bool running = false;
};

// Steps every routine of one world. Order of resumption is the order the
// routines were started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle h);
    void StopAllOf(const Component* owner);
    bool IsRunning(RoutineHandle h) const;
    // Resumes routines whose waits are over; endOfFrame selects the
    // end-of-frame waits or every other kind.
    void Resume(bool endOfFrame);
    // Destroys the frames of stopped and finished routines.
    void Collect();
    std::size_t Count() const;
    World& world() const { return world_; }
    std::uint64_t endOfFramePasses() const { return eofPass_; }
    bool IsFinished(std::uint64_t id) const;

private:
    bool Ready(const WaitState& w) const;
    void RunTask(RoutineTask& t);
    World& world_;
    std::uint64_t nextId_ = 1;
    std::uint64_t eofPass_ = 0;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
};

}  // namespace engine
