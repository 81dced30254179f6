/*
 * Filters raw input as it arrives and spreads pointer changes over steps. Offer drops or stores
 * each event by focus, pause and which pointers are down; Take then passes the stored ones through
 * Send, which puts them out or holds them for a later frame. Frame numbers given to Take must
 * rise, or held events stay held.
 */
#include "engine/sdl/PointerGate.h"

namespace engine {
namespace {
using K = InputEvent::Kind;
bool IsPress(const InputEvent& e) { return e.kind == K::PointerDown || e.kind == K::TouchBegan; }
bool IsRelease(const InputEvent& e) { return e.kind == K::PointerUp || e.kind == K::TouchEnded; }
bool IsKey(const InputEvent& e) { return e.kind == K::KeyDown || e.kind == K::KeyUp; }
}  // namespace

int PointerGate::PointerOf(const InputEvent& e) {
    return e.kind == K::PointerDown || e.kind == K::PointerUp || e.kind == K::PointerMove ? -1 : e.finger;
}

void PointerGate::SetFocus(bool focused, double now) {
    if (focused && !focused_) gainedAt_ = now;
    if (!focused) {
        awaitingResume_ = true;
        // The game drops what is held when the focus goes; so does the gate.
        down_.clear();
        offered_.clear();
        held_.clear();
    }
    focused_ = focused;
}

bool PointerGate::Offer(const InputEvent& e, double now, bool ownFinger) {
    if (!focused_) return false;
    if (awaitingResume_) {
        if (IsPress(e) || e.kind == K::KeyDown) awaitingResume_ = false;
        return false;
    }
    if (!IsKey(e)) {
        const int pointer = PointerOf(e);
        if (IsPress(e)) {
            // Once the pause is over, with focus back at 10.0 and a grace of 0.25, a press at 10.2
            // is refused and one at 10.25 passes. A refused press never enters down_, so its
            // release is refused below.
            if (down_.count(pointer) || (!ownFinger && now - gainedAt_ < focusGrace)) return false;
            down_.insert(pointer);
        } else if (IsRelease(e)) {
            if (!down_.erase(pointer)) return false;
        } else if (e.kind == K::TouchMoved && !down_.count(pointer)) {
            return false;
        }
    }
    offered_.push_back(e);
    return true;
}

void PointerGate::Send(const InputEvent& e, std::uint64_t frame, std::vector<InputEvent>& out) {
    if (!IsKey(e)) {
        const int pointer = PointerOf(e);
        const auto pressed = pressedFor_.find(pointer);
        // Press and release both taken for frame 7: the press goes out, the release waits with
        // heldFor_ 7, and frame 8 lets it out.
        const bool sameStepAsPress = IsRelease(e) && pressed != pressedFor_.end() && pressed->second == frame;
        if (!held_.empty() || sameStepAsPress) {
            if (held_.empty()) heldFor_ = frame;
            held_.push_back(e);
            return;
        }
        if (IsPress(e)) pressedFor_[pointer] = frame;
    }
    out.push_back(e);
}

void PointerGate::Take(std::uint64_t frame, std::vector<InputEvent>& out) {
    if (!held_.empty() && frame > heldFor_) {
        // What waited goes first, by the same rule.
        std::vector<InputEvent> waited;
        // Send tests held_ itself, so it must be empty here, or the waiting events would all queue
        // again.
        waited.swap(held_);
        for (const InputEvent& e : waited) Send(e, frame, out);
    }
    std::vector<InputEvent> now;
    now.swap(offered_);
    for (const InputEvent& e : now) Send(e, frame, out);
}

}  // namespace engine
