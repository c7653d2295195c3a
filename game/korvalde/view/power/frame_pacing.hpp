#pragma once
// The game's power policy: how often the frame loop wakes, how far the virtual clock may
// jump in one frame, and whether anything is rendered.
#include <cstdint>

#include "engine/platform/frame_loop.hpp"

namespace engine {
class World;
}

namespace korvalde {
struct LaunchOptions;
}

namespace korvalde::view::power {

// Without focus the loop wakes at most this often.
inline constexpr std::uint32_t UNFOCUSED_FPS = 30;
inline constexpr double HIDDEN_WAIT_SECONDS = 0.5;
// While hidden the virtual clock may make up a whole long gap at once, so the simulation
// keeps its pace; otherwise the engine's usual cap.
inline constexpr float HIDDEN_MAX_DELTA = 600.0f;
inline constexpr float VISIBLE_MAX_DELTA = 0.25f;
// What the settings file's frame rate means when it holds 0 (hand-edited).
inline constexpr std::uint32_t DEFAULT_FPS = 60;

// The wake modes for these options, frame rate and visibility.
engine::platform::FrameLoop frame_loop_for(const LaunchOptions& options, std::uint32_t fps, bool hidden);

// Update, after window_hidden: applies the policy in frames where Hidden or Settings
// changed (and in its first run).
void frame_pacing(engine::World& world);

}  // namespace korvalde::view::power
