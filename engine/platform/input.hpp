#pragma once
// Keyboard and mouse input as plain data: button state resources and the messages the
// window loop writes each frame. No SDL here, so headless code and tests can use it and
// write synthetic input the same way the window does.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/geometry.hpp"

namespace engine::platform {

// Physical keys (by position on a US layout). The keypad keys are distinct from the
// main block's digits and operators.
enum class KeyCode : std::uint16_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Enter, Tab, Backspace, Space, Delete, Insert, Home, End, PageUp, PageDown,
    ArrowLeft, ArrowRight, ArrowUp, ArrowDown,
    ShiftLeft, ShiftRight, ControlLeft, ControlRight, AltLeft, AltRight, SuperLeft, SuperRight,
    Minus, Equal, BracketLeft, BracketRight, Backslash, Semicolon, Quote, Backquote,
    Comma, Period, Slash, CapsLock,
    Numpad0, Numpad1, Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9,
    NumpadAdd, NumpadSubtract, NumpadMultiply, NumpadDivide, NumpadDecimal, NumpadEnter, NumpadEqual,
};

enum class MouseButton : std::uint8_t { Left, Right, Middle, Back, Forward };

enum class ButtonState : std::uint8_t { Pressed, Released };

// Held / just pressed / just released state of a set of buttons. `clear()` runs at the
// start of each frame's input update, so "just" means "since the last update".
template <class T>
class ButtonInput {
public:
    void press(T button) {
        if (!contains(pressed_, button)) {
            pressed_.push_back(button);
            add(just_pressed_, button);
        }
    }
    void release(T button) {
        if (erase(pressed_, button)) add(just_released_, button);
    }
    void release_all() {
        for (const T b : pressed_) add(just_released_, b);
        pressed_.clear();
    }
    // Forgets the button entirely (held and both "just" flags).
    void reset(T button) {
        erase(pressed_, button);
        erase(just_pressed_, button);
        erase(just_released_, button);
    }
    void clear() {
        just_pressed_.clear();
        just_released_.clear();
    }

    bool pressed(T button) const { return contains(pressed_, button); }
    bool just_pressed(T button) const { return contains(just_pressed_, button); }
    bool just_released(T button) const { return contains(just_released_, button); }
    template <class... Ts>
    bool any_pressed(Ts... buttons) const { return (pressed(buttons) || ...); }
    template <class... Ts>
    bool any_just_pressed(Ts... buttons) const { return (just_pressed(buttons) || ...); }

    // Held buttons in the order they were pressed.
    const std::vector<T>& get_pressed() const { return pressed_; }

private:
    static bool contains(const std::vector<T>& v, T b) { return std::find(v.begin(), v.end(), b) != v.end(); }
    static void add(std::vector<T>& v, T b) {
        if (!contains(v, b)) v.push_back(b);
    }
    static bool erase(std::vector<T>& v, T b) {
        const auto it = std::find(v.begin(), v.end(), b);
        if (it == v.end()) return false;
        v.erase(it);
        return true;
    }

    std::vector<T> pressed_;
    std::vector<T> just_pressed_;
    std::vector<T> just_released_;
};

// Messages. The window loop writes them before each frame; `update_input` (First)
// folds the button messages into the ButtonInput resources and the cursor messages into
// the Window resource. Code may write them too (synthetic input).
struct KeyboardInput {
    KeyCode key = KeyCode::Unknown;
    ButtonState state = ButtonState::Pressed;
    bool repeat = false;  // an auto-repeat of a held key: no change of state
};

struct MouseButtonInput {
    MouseButton button = MouseButton::Left;
    ButtonState state = ButtonState::Pressed;
};

enum class MouseScrollUnit : std::uint8_t { Line, Pixel };

// Wheel movement; y > 0 scrolls up / away from the user.
struct MouseWheel {
    MouseScrollUnit unit = MouseScrollUnit::Line;
    float x = 0.0f;
    float y = 0.0f;
};

// Raw pointer movement in physical pixels (x right, y down).
struct MouseMotion {
    Vec2 delta;
};

// The cursor moved over the window: its new position in physical pixels, origin top left.
struct CursorMoved {
    Vec2 position;
};

struct CursorLeft {};

}  // namespace engine::platform
