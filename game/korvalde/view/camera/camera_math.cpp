/*
 * Stateless arithmetic for the camera: time step, zoom choice, follow order, target bounds and
 * pixel snapping. Several comparisons are arranged so that NaN falls into a chosen branch instead
 * of spreading into the rig.
 */
#include "game/korvalde/view/camera/camera_math.hpp"

#include <algorithm>

#include "game/korvalde/view/camera/camera_rig.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::view::camera {
namespace {

// v held in [lo, hi]; when lo > hi, hi wins; NaN goes to lo first.
float clamp_upper_wins(float v, float lo, float hi) {
    const float above = v > lo ? v : lo;
    return above < hi ? above : hi;
}

}  // namespace

float frame_seconds(float real_delta) {
    return real_delta > 0.0f ? std::min(real_delta, MAX_FRAME_SECONDS) : 0.0f;
}

float base_zoom(std::uint32_t physical_height) {
    // A height of 1440 gives 2; a height of 300 is held at 1.
    return std::max(1.0f, mine_sim::num::round_away(static_cast<float>(physical_height) / 720.0f));
}

float zoom_after_step(float zoom, int step) {
    if (step == 0) return zoom;
    // The negated test also catches NaN.
    if (!(zoom <= ZOOM_STEPS.back())) return step > 0 ? ZOOM_STEPS[1] : ZOOM_STEPS[0];
    if (step > 0) {
        // Needs ZOOM_STEPS in ascending order. upper_bound skips a step equal to `zoom`, and the
        // entry before lower_bound is strictly smaller, so a zoom exactly on a step still moves.
        const auto above = std::upper_bound(ZOOM_STEPS.begin(), ZOOM_STEPS.end(), zoom);
        return above == ZOOM_STEPS.end() ? ZOOM_STEPS.back() : *above;
    }
    const auto below = std::lower_bound(ZOOM_STEPS.begin(), ZOOM_STEPS.end(), zoom);
    return below == ZOOM_STEPS.begin() ? ZOOM_STEPS.front() : *(below - 1);
}

float shown_zoom(float zoom_now) { return zoom_now >= ZOOM_STEPS.front() ? zoom_now : ZOOM_STEPS.front(); }

std::optional<std::uint32_t> next_follow(std::span<const std::uint32_t> ids, std::optional<std::uint32_t> current) {
    std::optional<std::uint32_t> best;
    for (const std::uint32_t id : ids)
        if ((!current || id > *current) && (!best || id < *best)) best = id;
    // With ids 7 and 3, repeated calls give 3, 7, none, then 3 again. `current` need not be among
    // the ids any more.
    return best;
}

engine::Vec2 clamp_target(engine::Vec2 target, std::int32_t shaft_row) {
    // Converted to float before adding, so a huge row cannot overflow the integer. Row 10 gives
    // -2240.
    const float lowest = -32.0f * (static_cast<float>(shaft_row) + static_cast<float>(ROWS_BELOW_SHAFT));
    return {clamp_upper_wins(target.x, -TARGET_X_LIMIT, TARGET_X_LIMIT),
            clamp_upper_wins(target.y, lowest, TARGET_Y_TOP)};
}

float snap_to_pixels(float position, float zoom, std::uint32_t size) {
    // At zoom 2 an odd size allows positions such as 10.25 and 10.75, an even one 10 and 10.5.
    const float half = static_cast<float>(size % 2u) / 2.0f;
    return (mine_sim::num::round_away(position * zoom - half) + half) / zoom;
}

}  // namespace korvalde::view::camera
