/*
 * Draws uprights of uneven height first, then works upwards through the decks with one slanting
 * brace under each, and outlines the result.
 */
#include <algorithm>

#include "game/korvalde/art/art_math.hpp"
#include "game/korvalde/art/works/construction.hpp"
#include "game/korvalde/art/works/parts.hpp"

namespace korvalde::art::works {

Canvas paint_scaffold(std::int32_t w, std::int32_t h) {
    Canvas canvas(w, h);
    // Narrow sites still get one bay, so the post spacing never divides by zero.
    const std::int32_t bays = std::max(1, w / 44);
    for (std::int32_t k = 0; k <= bays; ++k) {
        // The remainder staggers the tops: k = 0, 1, 2, 3 start at rows 4, 11, 7 and 14. A length
        // of h reaches the bottom from each of them.
        plank(canvas, post_column(k, bays, w), 4 + (7 * k) % 11, 4, h, 820u + static_cast<std::uint32_t>(k), false);
    }
    for (std::int32_t y = h - 40; y >= 15; y -= 40) {
        plank(canvas, 0, y, w, 4, 830u + static_cast<std::uint32_t>(y), true);
        for (std::int32_t x = 6; x < w - 6; x += 11) put_pixel(canvas, x, y + 4, RAMPS[6][0]);
        // Decks are 40 rows apart, so this quotient changes parity at each one and the braces
        // switch sides.
        const bool right = (static_cast<std::uint32_t>(y) / 40u) % 2u == 1u;
        const float wf = static_cast<float>(w);
        const float x0 = right ? wf - 8.0f : 8.0f;
        const float x1 = right ? wf - 46.0f : 46.0f;
        const float yf = static_cast<float>(y);
        shaded_limb(canvas, x0, yf + 38.0f, x1, yf + 4.0f, 2.6f, 2.6f, RAMPS[6], 0.06f);
    }
    outline(canvas, OUTLINE_COLOUR);
    return canvas;
}

}  // namespace korvalde::art::works
