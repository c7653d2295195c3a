/*
 * Scatters limbs and rounded lumps over a strip 30 rows high, placing them by hashes with a fixed
 * seed, then outlines the finished heap.
 */
#include "game/korvalde/art/works/construction.hpp"
#include "game/korvalde/art/art_math.hpp"

namespace korvalde::art::works {

Canvas paint_pile(std::int32_t w) {
    Canvas canvas(w, 30);
    const float spread = static_cast<float>(w - 16);
    // One item for each 7 columns: w = 70 gives ten, of which 0, 3, 6 and 9 are limbs.
    for (std::int32_t i = 0; i < w / 7; ++i) {
        const auto n = static_cast<std::uint32_t>(i);
        const float cx = 8.0f + hash01(840, n, 0) * spread;
        const float cy = 27.0f - 9.0f * hash01(840, n, 1);
        if (i % 3 == 0) {
            shaded_limb(canvas, cx - 9.0f, cy, cx + 9.0f, cy - 5.0f + 8.0f * hash01(840, n, 2), 3.4f, 3.4f, RAMPS[6], 0.05f);
        } else {
            shaded_ellipse(canvas, cx, cy, 4.2f, 3.4f, RAMPS[9], (hash01(840, n, 3) - 0.5f) * 0.3f);
        }
    }
    outline(canvas, OUTLINE_COLOUR);
    return canvas;
}

}  // namespace korvalde::art::works
