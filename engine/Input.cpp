/*
 * Turns a batch of raw events into the input state of one frame, which the static Input functions
 * read from the current world. BeginFrame belongs after the backend has queued its events and
 * before game code reads them: it clears last frame's presses and releases, ages the touches, then
 * applies the pending events in order. Held flags and the mouse position carry over from frame to
 * frame.
 */
#include "engine/Input.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {

void InputState::BeginFrame() {
    // Only the edges are cleared; mouseHeld_ and keyHeld_ last until a release or Reset.
    mouseDown_ = mouseUp_ = false;
    keyDown_.fill(false);
    keyUp_.fill(false);
    // Touches that ended last frame are gone; the rest are stationary until moved.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                   touches_.end());
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;

    for (const InputEvent& e : pending_) {
        using K = InputEvent::Kind;
        switch (e.kind) {
            case K::PointerDown:
                mouseDown_ = true;
                mouseHeld_ = true;
                mousePos_ = e.position;
                break;
            case K::PointerUp:
                // A press and release in the same batch leave both edges set and the button not
                // held, so a quick click is still seen.
                mouseUp_ = true;
                mouseHeld_ = false;
                mousePos_ = e.position;
                break;
            case K::PointerMove: mousePos_ = e.position; break;
            case K::TouchBegan:
            case K::TouchMoved:
            case K::TouchEnded: {
                auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
                if (e.kind == K::TouchBegan) {
                    // A finger that begins again reuses its entry, so there is one touch per
                    // finger id.
                    if (it == touches_.end()) touches_.push_back({e.finger, e.position, TouchPhase::Began});
                    else *it = {e.finger, e.position, TouchPhase::Began};
                } else if (it != touches_.end()) {
                    // A move or end of an unknown finger adds no touch, though finger 0 still
                    // drives the mouse below.
                    it->position = e.position;
                    // Began outlasts a move in the same frame, so the game still sees the touch
                    // start; an end replaces it.
                    if (e.kind == K::TouchEnded) it->phase = TouchPhase::Ended;
                    else if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                }
                // The first finger also works the primary mouse button.
                if (e.finger == 0) {
                    mousePos_ = e.position;
                    if (e.kind == K::TouchBegan) mouseDown_ = mouseHeld_ = true;
                    if (e.kind == K::TouchEnded) {
                        mouseUp_ = true;
                        mouseHeld_ = false;
                    }
                }
                break;
            }
            case K::KeyDown:
                // Reads keyHeld_ before the next line sets it, so a repeat from a key held since
                // an earlier frame is no new press.
                keyDown_[Index(e.key)] = !keyHeld_[Index(e.key)];
                keyHeld_[Index(e.key)] = true;
                break;
            case K::KeyUp:
                // A release counts only for a held key; one that arrives after Reset raises no
                // edge.
                keyUp_[Index(e.key)] = keyHeld_[Index(e.key)];
                keyHeld_[Index(e.key)] = false;
                break;
        }
    }
    pending_.clear();
}

// Held input vanishes without an up edge, so code waiting for a release will not get one. The
// mouse position stays.
void InputState::Reset() {
    pending_.clear();
    touches_.clear();
    mouseDown_ = mouseHeld_ = mouseUp_ = false;
    keyDown_.fill(false);
    keyHeld_.fill(false);
    keyUp_.fill(false);
}

bool Input::GetMouseButtonDown(int b) { return World::Current().input().mouseDown(b); }
bool Input::GetMouseButton(int b) { return World::Current().input().mouseHeld(b); }
bool Input::GetMouseButtonUp(int b) { return World::Current().input().mouseUp(b); }
Vector2 Input::mousePosition() { return World::Current().input().mousePosition(); }
int Input::touchCount() { return static_cast<int>(World::Current().input().touches().size()); }
// An index out of range gives a default Touch, which reads as finger 0 in phase Began, so compare
// with touchCount() first.
Touch Input::GetTouch(int i) {
    const auto& t = World::Current().input().touches();
    return i >= 0 && i < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(i)] : Touch{};
}
bool Input::GetKeyDown(Key k) { return World::Current().input().keyDown(k); }
bool Input::GetKey(Key k) { return World::Current().input().keyHeld(k); }
bool Input::GetKeyUp(Key k) { return World::Current().input().keyUp(k); }

}  // namespace engine
