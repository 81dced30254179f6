/*
 * Replays scripted input into a world and stands in for a display clock. The touch, key and focus
 * helpers all end in Add, which files entries by frame; PollEvents drains the due ones, and
 * Present advances the counters that ShouldQuit and Now read. PollEvents has to run before the
 * step it feeds, since it takes the coming frame to be frameCount() + 1.
 */
#include "engine/HeadlessBackend.h"

#include <utility>

#include "engine/UiPointer.h"
#include "engine/World.h"

namespace engine {

void HeadlessBackend::Add(std::uint64_t frame, Entry entry) { script_.emplace(frame, std::move(entry)); }

void HeadlessBackend::Queue(std::uint64_t frame, const InputEvent& event) {
    Entry e;
    e.event = event;
    Add(frame, e);
}

void HeadlessBackend::TouchBegan(std::uint64_t frame, Vector2 screen, int finger) {
    Queue(frame, InputEvent::At(InputEvent::Kind::TouchBegan, screen, finger));
}
void HeadlessBackend::TouchMoved(std::uint64_t frame, Vector2 screen, int finger) {
    Queue(frame, InputEvent::At(InputEvent::Kind::TouchMoved, screen, finger));
}
void HeadlessBackend::TouchEnded(std::uint64_t frame, Vector2 screen, int finger) {
    Queue(frame, InputEvent::At(InputEvent::Kind::TouchEnded, screen, finger));
}
// Spread over two frames because a touch that begins and ends within one step would show only its
// Ended phase.
void HeadlessBackend::Tap(std::uint64_t frame, Vector2 screen) {
    TouchBegan(frame, screen);
    TouchEnded(frame + 1, screen);
}
void HeadlessBackend::KeyDown(std::uint64_t frame, Key key) {
    Queue(frame, InputEvent::OfKey(InputEvent::Kind::KeyDown, key));
}
void HeadlessBackend::KeyUp(std::uint64_t frame, Key key) {
    Queue(frame, InputEvent::OfKey(InputEvent::Kind::KeyUp, key));
}
void HeadlessBackend::KeyPress(std::uint64_t frame, Key key) {
    KeyDown(frame, key);
    KeyUp(frame + 1, key);
}

void HeadlessBackend::SetFocusAt(std::uint64_t frame, bool focus) {
    Entry e;
    e.isFocus = true;
    e.focus = focus;
    Add(frame, e);
}

void HeadlessBackend::PollEvents(World& world) {
    // The coming step makes the next frame; everything due by then goes in.
    const std::uint64_t coming = world.frameCount() + 1;
    // The map is sorted by frame, so looking at the first entry is enough. With frameCount() at 4,
    // entries for 3 and 5 go in and one for 6 waits.
    while (!script_.empty() && script_.begin()->first <= coming) {
        const Entry& e = script_.begin()->second;
        if (e.isFocus) setFocus(e.focus);
        else {
            if (ui) ui->Feed(world, e.event);
            world.input().Queue(e.event);
        }
        // Erased last, because e refers into this entry.
        script_.erase(script_.begin());
    }
}

void HeadlessBackend::Present(World& world) {
    ++presents_;
    lastPresentedFrame_ = world.frameCount();
    now_ += displayInterval_;
}

bool HeadlessBackend::ShouldQuit() const {
    // A limit of 0 means no limit.
    return quitRequested_ || (quitAfterPresents_ > 0 && presents_ >= quitAfterPresents_);
}

}  // namespace engine
