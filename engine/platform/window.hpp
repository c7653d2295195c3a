#pragma once
// The primary window as a plain resource, and the window messages. No SDL here: the game
// writes the fields it wants changed (title, size, mode, present mode, visibility, a
// minimise request) and the window loop applies them after the frame; the loop writes
// back what the system reports (size, focus, cursor).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/geometry.hpp"

namespace engine::platform {

enum class PresentMode : std::uint8_t {
    AutoVsync,    // wait for vertical sync (adaptive where the driver offers it)
    AutoNoVsync,  // present at once
};

enum class WindowMode : std::uint8_t {
    Windowed,
    BorderlessFullscreen,  // on the monitor the window is on now
};

struct Window {
    std::string title = "engine";
    // Physical pixels. A minimised window keeps its last size; see WindowOccluded.
    std::uint32_t physical_width = 1280;
    std::uint32_t physical_height = 720;
    // Logical = physical / scale_factor. The window is always created at scale factor 1.
    float scale_factor = 1.0f;
    PresentMode present_mode = PresentMode::AutoVsync;
    WindowMode mode = WindowMode::Windowed;
    bool resizable = true;
    // Read when the window opens: compose straight into the window's framebuffer when the
    // driver gives one that stores sRGB with 8-bit alpha. Off, the picture is always
    // composed in a framebuffer of ours and copied over (the fallback; dearer on software GL).
    bool direct_composition = true;
    bool visible = true;
    bool focused = false;
    // Set to ask the system to minimise the window; the loop clears it once done.
    bool minimize_request = false;
    // The cursor in physical pixels (origin top left), when it is over the window.
    std::optional<Vec2> cursor_position;

    float width() const { return static_cast<float>(physical_width) / scale_factor; }
    float height() const { return static_cast<float>(physical_height) / scale_factor; }
    std::optional<Vec2> logical_cursor_position() const {
        if (!cursor_position) return std::nullopt;
        return *cursor_position / scale_factor;
    }
};

// The user asked to close the window (close button, Alt+F4). Nothing closes by itself:
// the game decides whether to write engine::AppExit.
struct WindowCloseRequested {};

struct WindowFocused {
    bool focused = false;
};

struct WindowResized {
    std::uint32_t physical_width = 0;
    std::uint32_t physical_height = 0;
};

// The window became hidden from view (minimised, hidden) or visible again.
struct WindowOccluded {
    bool occluded = false;
};

}  // namespace engine::platform
