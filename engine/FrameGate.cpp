#include "engine/FrameGate.h"

namespace engine {

bool FrameGate::WantFrame(double now, bool focused, const Changes& changes) const {
    if (!focused) return true;
    // A frame that changed nothing says nothing moves by itself just now:
    // then the counts are watched even in the midst of play.
    const bool quiet = settled_ || now - lastBusy_ > kQuietAfter;
    return !quiet || !(changes == built_) || stepsSinceBuild_ >= kStepsAtRest;
}

void FrameGate::Built(const Changes& changes) {
    built_ = changes;
    stepsSinceBuild_ = 0;
}

void FrameGate::Shown(double now, bool changedPixels, bool onlyAmbient) {
    settled_ = !changedPixels;
    if (changedPixels && !onlyAmbient) lastBusy_ = now;
}

}  // namespace engine
