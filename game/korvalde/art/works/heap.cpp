/*
 * Paints a heap as rows of shaded lumps, from a narrow top down to a wide foot. paint_heap makes
 * one canvas per stage and hands the painted ones to paint_stage, which scales height and
 * half-width by stage / 7. That 7 is HEAP_STAGES - 1, so the two must change together.
 */
#include "game/korvalde/art/works/heap.hpp"

#include <algorithm>

#include "game/korvalde/art/art_math.hpp"

namespace korvalde::art::works {
namespace {

using mine_sim::num::pow;

void paint_stage(Canvas& canvas, std::int32_t stage, const Ramp& ramp, const Ramp& rim) {
    const float grown = static_cast<float>(stage) / 7.0f;
    const float e = grown * 36.0f + 6.0f;
    const float base = grown * 12.0f + 9.0f;
    for (std::int32_t g = 0;; ++g) {
        const float f = e - 3.0f * static_cast<float>(g);
        if (!(f > 0.0f)) break;
        // Half-width of the row: at stage 7 the top row gives 21 * 0.04 = 0.84 and one lump, the
        // lowest (f = 3) about 20.6 and eight.
        const float h = base * std::max(1.0f - pow(f / e, 1.5f), 0.04f);
        const std::int32_t n = trunc_i(h / 2.6f) + 1;
        for (std::int32_t m = 0; m < n; ++m) {
            const auto gu = static_cast<std::uint32_t>(g);
            const auto mu = static_cast<std::uint32_t>(m);
            const float a = hash01(61, gu, mu);
            const float b = hash01(62, gu, mu);
            const float c = hash01(63, gu, mu);
            const float cx = ((static_cast<float>(m) + 0.5f) / static_cast<float>(n) * h * 2.0f + 22.0f - h) + (a - 0.5f) * 3.0f;
            const float cy = 52.0f - f;
            const float rx = 2.6f + 2.0f * b;
            const float ry = 0.9f * rx;
            const float bias = 0.22f * (c - 0.5f) - 0.008f * (cx - 22.0f);
            // The larger dark ellipse goes first, so a rim stays visible between this lump and
            // those already painted.
            shaded_ellipse(canvas, cx, cy, rx + 0.9f, ry + 0.6f, rim, 0.0f);
            shaded_ellipse(canvas, cx, cy, rx, ry, ramp, bias);
        }
    }
}

}  // namespace

std::vector<Canvas> paint_heap(const Ramp& ramp) {
    // The lumps' dark rims: every shade of this ramp is the heap's darkest colour.
    Ramp rim{};
    rim.fill(ramp[0]);
    std::vector<Canvas> stages;
    stages.reserve(HEAP_STAGES);
    for (std::int32_t i = 0; i < HEAP_STAGES; ++i) {
        Canvas canvas(HEAP_WIDTH, HEAP_HEIGHT);
        // Stage 0 has to be skipped, as paint_stage would still draw a mound 6 pixels high.
        if (i > 0) paint_stage(canvas, i, ramp, rim);
        stages.push_back(std::move(canvas));
    }
    return stages;
}

}  // namespace korvalde::art::works
