/*
 * Paints every rotation frame of the wheel on a new canvas. Only the spokes depend on the frame
 * number; the rim and hub are the same each time, so their shading stays put while the wheel
 * turns. The rim is laid over the spoke ends and the hub over their crossing, and the outline
 * comes last.
 */
#include "game/korvalde/art/works/wheel.hpp"

#include <array>

#include "game/korvalde/art/art_math.hpp"

namespace korvalde::art::works {
namespace {

using mine_sim::num::cos;
using mine_sim::num::hypot;
using mine_sim::num::sin;

// One horizontal run of hub pixels: row y, columns x0 to x1 with both ends included, and k as the
// shade index into RAMPS[7].
struct HubRun {
    std::int32_t y, x0, x1, k;
};
constexpr std::array<HubRun, 13> HUB = {{{17, 18, 21, 5},
                                         {18, 17, 19, 5},
                                         {18, 20, 22, 4},
                                         {19, 17, 18, 5},
                                         {19, 19, 21, 4},
                                         {19, 22, 22, 3},
                                         {20, 17, 19, 4},
                                         {20, 20, 22, 3},
                                         {21, 17, 18, 4},
                                         {21, 19, 20, 3},
                                         {21, 21, 22, 2},
                                         {22, 18, 19, 3},
                                         {22, 20, 21, 2}}};

void spokes(Canvas& canvas, std::int32_t frame) {
    for (std::int32_t k = 0; k < 3; ++k) {
        // Three limbs through the centre, 60 degrees apart, make six spokes. Frame 1 adds 7.5
        // degrees; a frame 8 would put each limb where the next one started, and the last at 180
        // degrees, on the line of the first.
        const float theta = ((static_cast<float>(frame) / 8.0f + static_cast<float>(k)) * PI) / 3.0f;
        const float dx = 14.0f * cos(theta);
        const float dy = 14.0f * sin(theta);
        shaded_limb(canvas, 20.0f - dx, 20.0f - dy, 20.0f + dx, 20.0f + dy, 2.2f, 2.2f, RAMPS[7], 0.0f);
    }
}

void rim(Canvas& canvas) {
    for (std::int32_t y = 0; y < WHEEL_SIZE; ++y) {
        for (std::int32_t x = 0; x < WHEEL_SIZE; ++x) {
            // 19.5 is the middle of columns 0 to 39, which keeps the ring symmetrical.
            const float fx = static_cast<float>(x) - 19.5f;
            const float fy = static_cast<float>(y) - 19.5f;
            const float r = hypot(fx, fy);
            if (r < 13.5f || r >= 17.6f) continue;
            float e = 0.0f;
            // The ring has three bands: a dark inner edge, a plain middle and a light outer edge.
            if (r < 14.6f) {
                e = -0.2f;
            } else if (r > 16.4f) {
                e = 0.2f;
            }
            put_pixel(canvas, x, y, ramp_shade(RAMPS[7], 0.46f - 0.016f * fy - 0.008f * fx + e));
        }
    }
}

}  // namespace

std::vector<Canvas> paint_wheel() {
    std::vector<Canvas> frames;
    frames.reserve(WHEEL_FRAMES);
    for (std::int32_t i = 0; i < WHEEL_FRAMES; ++i) {
        Canvas canvas(WHEEL_SIZE, WHEEL_SIZE);
        spokes(canvas, i);
        rim(canvas);
        for (const HubRun& run : HUB) fill_rect(canvas, run.x0, run.y, run.x1 - run.x0 + 1, 1, RAMPS[7][run.k]);
        outline(canvas, OUTLINE_COLOUR);
        frames.push_back(std::move(canvas));
    }
    return frames;
}

}  // namespace korvalde::art::works
