/*
 * Draws evenly spaced posts with light caps, then a rope one pixel thick that sags between them,
 * and outlines the result.
 */
#include <algorithm>

#include "game/korvalde/art/art_math.hpp"
#include "game/korvalde/art/works/construction.hpp"
#include "game/korvalde/art/works/parts.hpp"

namespace korvalde::art::works {

Canvas paint_railing(std::int32_t w) {
    Canvas canvas(w, 40);
    // Narrow sites still get one span, so the post spacing never divides by zero.
    const std::int32_t spans = std::max(1, w / 48);
    // There is one more post than spans: w = 100 gives two spans and three posts.
    for (std::int32_t k = 0; k <= spans; ++k) {
        const std::int32_t x = post_column(k, spans, w);
        plank(canvas, x, 14, 4, 26, 800u + static_cast<std::uint32_t>(k), false);
        fill_rect(canvas, x, 14, 4, 5, RAMPS[0][4]);
    }
    const float span = static_cast<float>(w) / static_cast<float>(spans);
    for (std::int32_t x = 4; x <= w - 5; ++x) {
        const float along = static_cast<float>(x) / span;
        const float f = frac_trunc(along);
        const std::uint32_t rope = x % 3 == 0 ? hex(0xecd095) : hex(0xb5874e);
        // f * (1 - f) is 0 at a span's ends and 0.25 midway, where 18 * 0.25 = 4.5 is cut to 4, so
        // the rope dips from row 20 to 24.
        put_pixel(canvas, x, 20 + trunc_i(18.0f * f * (1.0f - f)), rope);
    }
    outline(canvas, OUTLINE_COLOUR);
    return canvas;
}

}  // namespace korvalde::art::works
