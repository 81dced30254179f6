/*
 * Runs coroutines in steps, each as a task whose leaf names the innermost nested frame. Awaiting
 * something records a WaitState in that frame's promise and gives control back to the scheduler;
 * Resume() later tests the leaf's wait and continues it. Stopping only sets a flag, and Collect()
 * destroys the frames afterwards, so a frame is not destroyed while its own code is running.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {
// Forgives rounding in summed frame times: a wait until 0.5 is over at 0.4999995 instead of a
// frame later.
constexpr double kTimeEpsilon = 1e-6;

RoutineScheduler* SchedulerOf(Routine::Handle h) {
    RoutineTask* t = h.promise().task;
    return t ? t->scheduler : nullptr;
}

WaitState& Begin(Routine::Handle h, WaitKind kind) {
    WaitState& w = h.promise().wait;
    // Cleared as a whole, so no predicate or time from an earlier wait in this frame is left over.
    w = WaitState{};
    w.kind = kind;
    if (RoutineScheduler* s = SchedulerOf(h)) w.frame = s->world().frameCount();
    return w;
}
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // A stopped routine (one that threw, too) goes no further up its callers.
    if (p.parent && p.task && p.task->stopped) return std::noop_coroutine();
    if (p.parent) {
        // Hands the task back to the caller before continuing it, so its next wait is looked up in
        // the right frame.
        if (p.task) p.task->leaf = p.parent;
        return p.parent;
    }
    if (p.task) p.task->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // The flag is set on the shared task, so FinalAwaiter does not continue the callers of a
    // nested routine that threw.
    if (task) task->stopped = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Write(std::string("Routine stopped by exception: ") + e.what());
    } catch (...) {
        Log::Write("Routine stopped by exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

// Nested routines are destroyed this way when the frame holding them goes; a started root was
// released and is the scheduler's to destroy.
Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.parent = parent;
    // The child shares its caller's task, which is how its waits find the scheduler. Returning its
    // handle starts it at once, within the same resume.
    child.task = parent.promise().task;
    if (child.task) child.task->leaf = handle_;
    return handle_;
}

bool RoutineHandle::await_ready() const noexcept { return id_ == 0; }

// Waits by id, not by pointer, because the awaited task may be collected before this one is
// checked again.
void RoutineHandle::await_suspend(Routine::Handle h) const noexcept { Begin(h, WaitKind::Task).taskId = id_; }

void NextFrame::await_suspend(Routine::Handle h) const noexcept { Begin(h, WaitKind::Frame); }

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    WaitState& w = Begin(h, WaitKind::Seconds);
    if (RoutineScheduler* s = SchedulerOf(h)) w.until = s->world().time().time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    WaitState& w = Begin(h, WaitKind::RealSeconds);
    if (RoutineScheduler* s = SchedulerOf(h)) w.until = s->world().time().unscaledTime + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) const noexcept { Begin(h, WaitKind::Until).predicate = predicate; }

void WaitWhile::await_suspend(Routine::Handle h) const noexcept { Begin(h, WaitKind::While).predicate = predicate; }

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    WaitState& w = Begin(h, WaitKind::EndOfFrame);
    // End-of-frame waits count end-of-frame passes, not frames.
    if (RoutineScheduler* s = SchedulerOf(h)) w.frame = s->endOfFramePasses();
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& t : tasks_)
        if (t->root) t->root.destroy();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    auto task = std::make_unique<RoutineTask>();
    // Ids start at 1, since 0 stands for no routine.
    task->id = nextId_++;
    task->scheduler = this;
    task->owner = owner;
    task->root = routine.release();
    task->leaf = task->root;
    // Must be set before the first run, because the waits reach the scheduler's clock and frame
    // count through it.
    task->root.promise().task = task.get();
    // Refers to the task itself, not its slot, so it stays good if the routine starts others and
    // tasks_ grows.
    RoutineTask& t = *task;
    tasks_.push_back(std::move(task));
    RunTask(t);
    return RoutineHandle(t.id);
}

void RoutineScheduler::RunTask(RoutineTask& t) {
    t.running = true;
    t.leaf.resume();
    t.running = false;
}

void RoutineScheduler::Stop(RoutineHandle h) {
    for (auto& t : tasks_)
        if (t->id == h.id()) t->stopped = true;
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (auto& t : tasks_)
        if (t->owner == owner) t->stopped = true;
}

bool RoutineScheduler::IsFinished(std::uint64_t id) const {
    for (const auto& t : tasks_)
        if (t->id == id) return t->done || t->stopped;
    // Collected tasks are gone from the list, so an unknown id counts as finished; otherwise
    // whoever awaits it would wait forever.
    return true;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const { return h && !IsFinished(h.id()); }

bool RoutineScheduler::Ready(const WaitState& w) const {
    const std::uint64_t frame = world_.frameCount();
    switch (w.kind) {
        case WaitKind::None: return true;
        // Resume(true) raises the pass count before testing. A wait begun at count 4 ends in pass
        // 5, while one begun during pass 5 waits for pass 6.
        case WaitKind::EndOfFrame: return eofPass_ > w.frame;
        case WaitKind::Frame: return frame > w.frame;
        case WaitKind::Seconds: return frame > w.frame && world_.time().time + kTimeEpsilon >= w.until;
        case WaitKind::RealSeconds: return frame > w.frame && world_.time().unscaledTime + kTimeEpsilon >= w.until;
        case WaitKind::Until: return frame > w.frame && (!w.predicate || w.predicate());
        case WaitKind::While: return frame > w.frame && (!w.predicate || !w.predicate());
        case WaitKind::Task: return frame > w.frame && IsFinished(w.taskId);
    }
    return true;
}

void RoutineScheduler::Resume(bool endOfFrame) {
    if (endOfFrame) ++eofPass_;
    // Routines started during this pass wait for the next one.
    const std::size_t n = tasks_.size();
    // Goes by index because a resumed routine may start another and reallocate tasks_. Collect()
    // must not run inside this loop, as it would shift the tasks still to be visited.
    for (std::size_t i = 0; i < n; ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.done || t.stopped || t.running) continue;
        WaitState& w = t.leaf.promise().wait;
        if ((w.kind == WaitKind::EndOfFrame) != endOfFrame) continue;
        if (!Ready(w)) continue;
        // Cleared before running, since the routine may store its next wait in this same state.
        w.kind = WaitKind::None;
        w.predicate = nullptr;
        RunTask(t);
    }
}

void RoutineScheduler::Collect() {
    auto dead = [](const std::unique_ptr<RoutineTask>& t) { return (t->done || t->stopped) && !t->running; };
    for (auto& t : tasks_)
        if (dead(t) && t->root) {
            // Destroying the root is enough: nested routines are held in their callers' frames and
            // go with them.
            t->root.destroy();
            t->root = {};
        }
    // The survivors keep their order, and so their order of resumption.
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), dead), tasks_.end());
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->done && !t->stopped; }));
}

}  // namespace engine
