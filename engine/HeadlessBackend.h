#pragma once
#include <cstddef>
#include <cstdint>
#include <map>

#include "engine/Backend.h"
#include "engine/Input.h"
#include "engine/Vector.h"

namespace engine {

class UiPointer;

// A backend without a window, for tests, the simulator and the bot. Input
// comes from a script of events, each for the step that makes a given world
// frame (the first step makes frame 1); an event whose frame has already gone
// arrives with the next step. It never sleeps: its clock is the display it
// pretends to have, which moves on by one display interval per Present.
class HeadlessBackend : public Backend {
public:
    // When set, pointer events tap the UI on their way in, as a window's do.
    UiPointer* ui = nullptr;

    void Queue(std::uint64_t frame, const InputEvent& event);
    void TouchBegan(std::uint64_t frame, Vector2 screen, int finger = 0);
    void TouchMoved(std::uint64_t frame, Vector2 screen, int finger = 0);
    void TouchEnded(std::uint64_t frame, Vector2 screen, int finger = 0);
    // Finger down on `frame`, up on the next one.
    void Tap(std::uint64_t frame, Vector2 screen);
    void KeyDown(std::uint64_t frame, Key key);
    void KeyUp(std::uint64_t frame, Key key);
    // Key down on `frame`, up on the next one.
    void KeyPress(std::uint64_t frame, Key key);
    // The window loses (false) or gets back (true) the focus on `frame`.
    void SetFocusAt(std::uint64_t frame, bool focus);

    void RequestQuit() { quitRequested_ = true; }
    // ShouldQuit() turns true once this many frames have been presented.
    void QuitAfterPresents(std::uint64_t presents) { quitAfterPresents_ = presents; }
    // How far Now() moves per Present; 1/60 s unless set.
    void setDisplayInterval(double seconds) { displayInterval_ = seconds; }

    std::uint64_t presentCount() const { return presents_; }
    std::uint64_t lastPresentedFrame() const { return lastPresentedFrame_; }
    std::size_t pendingEvents() const { return script_.size(); }

    void PollEvents(World& world) override;
    void Present(World& world) override;
    bool ShouldQuit() const override;
    double Now() const override { return now_; }

private:
    struct Entry {
        bool isFocus = false;
        bool focus = true;
        InputEvent event;
    };
    void Add(std::uint64_t frame, Entry entry);
    // Equal frames keep the order they were scripted in.
    std::multimap<std::uint64_t, Entry> script_;
    bool quitRequested_ = false;
    std::uint64_t quitAfterPresents_ = 0;
    std::uint64_t presents_ = 0;
    std::uint64_t lastPresentedFrame_ = 0;
    double displayInterval_ = 1.0 / 60;
    double now_ = 0;
};

}  // namespace engine
