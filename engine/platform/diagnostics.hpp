#pragma once
// Frame-time figures the renderer keeps up to date (a resource). The smoothed frames per
// second are engine::FrameTimeDiagnostics'.
#include <cstdint>

namespace engine::platform {

struct FrameDiagnostics {
    std::uint64_t frames = 0;
    float frame_time_ms = 0.0f;  // the last frame's real delta
    std::uint32_t sprites_drawn = 0;
    std::uint32_t draw_calls = 0;
};

}  // namespace engine::platform
