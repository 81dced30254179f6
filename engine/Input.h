#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Vector.h"

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

enum class Key : std::uint8_t {
    Escape, Space, Return, Tab, Left, Right, Up, Down, Num1, Num2, Num3, Num4, P, M, F1, F2, F3, F4, F5, F6, Count
};

struct Touch {
    int fingerId = 0;
    Vector2 position;  // screen pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
};

// One raw event from a backend (window, script). Positions are screen pixels
// with the origin at the bottom-left of the reference screen.
struct InputEvent {
    enum class Kind : std::uint8_t { PointerDown, PointerUp, PointerMove, TouchBegan, TouchMoved, TouchEnded, KeyDown, KeyUp };
    Kind kind = Kind::PointerMove;
    Vector2 position;
    int finger = 0;
    Key key = Key::Escape;

    // A pointer or touch event at a screen point.
    static InputEvent At(Kind kind, Vector2 screen, int finger = 0) {
        InputEvent e;
        e.kind = kind;
        e.position = screen;
        e.finger = finger;
        return e;
    }
    static InputEvent OfKey(Kind kind, Key key) {
        InputEvent e;
        e.kind = kind;
        e.key = key;
        return e;
    }
};

// Input state of the current frame, built from the events a backend queued
// before the step. Touches also drive the primary mouse button, as on a phone.
class InputState {
public:
    void Queue(const InputEvent& e) { pending_.push_back(e); }
    void BeginFrame();

    bool mouseDown(int button) const { return button == 0 && mouseDown_; }
    bool mouseHeld(int button) const { return button == 0 && mouseHeld_; }
    bool mouseUp(int button) const { return button == 0 && mouseUp_; }
    Vector2 mousePosition() const { return mousePos_; }
    const std::vector<Touch>& touches() const { return touches_; }
    bool keyDown(Key k) const { return keyDown_[Index(k)]; }
    bool keyHeld(Key k) const { return keyHeld_[Index(k)]; }
    bool keyUp(Key k) const { return keyUp_[Index(k)]; }
    // Drops everything held, e.g. when the window loses focus.
    void Reset();

private:
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
    std::vector<InputEvent> pending_;
    std::vector<Touch> touches_;
    Vector2 mousePos_;
    bool mouseDown_ = false, mouseHeld_ = false, mouseUp_ = false;
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyDown_{}, keyHeld_{}, keyUp_{};
};

// Game-facing reads of the current world's input.
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
};

}  // namespace engine
