#pragma once
// How often the window loop runs a frame, separately for a focused and an unfocused
// window. A reactive mode waits up to `wait_seconds` after a frame began and wakes early
// on user input or a window event.
namespace engine::platform {

struct UpdateMode {
    enum class Kind { Continuous, Reactive };
    Kind kind = Kind::Continuous;
    double wait_seconds = 0.0;

    bool operator==(const UpdateMode&) const = default;
    static UpdateMode continuous() { return {Kind::Continuous, 0.0}; }
    static UpdateMode reactive(double wait_seconds) { return {Kind::Reactive, wait_seconds}; }
};

struct FrameLoop {
    UpdateMode focused_mode = UpdateMode::continuous();
    UpdateMode unfocused_mode = UpdateMode::continuous();

    bool operator==(const FrameLoop&) const = default;
};

}  // namespace engine::platform
