/*
 * Ties a component to the object and world that own it: lookups and routines are passed on through
 * owner_, and setEnabled turns a change of the flag into OnEnable or OnDisable. onEnableCalled_
 * keeps those two calls paired.
 */
#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_->activeInHierarchy(); }

void Component::NoteVisibleChange() {
    if (owner_) world().StateChanged();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    NoteVisibleChange();
    // Before Awake, or while the object is inactive, only the flag is kept and no hook runs.
    if (!awoken_ || destroyed_ || !owner_->activeInHierarchy()) return;
    if (enabled && !onEnableCalled_) {
        // Set before the hook runs, so a setEnabled call made inside it sees the new state.
        onEnableCalled_ = true;
        if (!started_) owner_->world().mayStart_ = true;
        OnEnable();
    } else if (!enabled && onEnableCalled_) {
        onEnableCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (destroyed_ || !owner_->activeInHierarchy()) {
        Log::Write("Routine not started: object '" + owner_->name() + "' is inactive");
        return {};
    }
    return world().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { world().routines().Stop(handle); }
void Component::StopAllRoutines() { world().routines().StopAllOf(this); }
bool Component::IsRoutineRunning(RoutineHandle handle) const { return world().routines().IsRunning(handle); }

}  // namespace engine
