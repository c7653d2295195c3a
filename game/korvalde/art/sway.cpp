/*
 * Shears a picture sideways row by row, with the shift growing towards the top, and joins five
 * such frames from left to right lean.
 */
#include "game/korvalde/art/sway.hpp"

#include <array>

#include "sim/mine_sim/num.hpp"

namespace korvalde::art {

Canvas sway_frame(const Canvas& picture, float amplitude, std::int32_t step) {
    namespace num = mine_sim::num;
    const std::int32_t w = picture.width;
    const std::int32_t h = picture.height;
    Canvas out(w, h);
    const float lean = amplitude * static_cast<float>(step);
    for (std::int32_t j = 0; j < h; ++j) {
        // The top row takes the full lean and the bottom row almost none. With h = 32 and a lean
        // of 4, row 0 moves 4 pixels, row 16 moves 1 and row 31 stays.
        const float fall = num::pow(1.0f - static_cast<float>(j) / static_cast<float>(h), 1.6f);
        const std::int32_t shift = num::sat_i32(num::round_away(fall * lean));
        for (std::int32_t i = 0; i < w; ++i) {
            // Widened to 64 bits, since a saturated shift plus i could overflow 32. Pixels pushed
            // past the edge are dropped, so the picture needs side margins of about twice the
            // amplitude.
            const std::int64_t to = static_cast<std::int64_t>(i) + shift;
            if (to < 0 || to >= w) continue;
            out.pixels[static_cast<std::size_t>(j) * static_cast<std::size_t>(w) + static_cast<std::size_t>(to)] =
                picture.pixels[static_cast<std::size_t>(j) * static_cast<std::size_t>(w) + static_cast<std::size_t>(i)];
        }
    }
    return out;
}

Canvas sway_strip(const Canvas& picture, float amplitude) {
    const std::array<Canvas, SWAY_FRAMES> frames = {
        sway_frame(picture, amplitude, -2), sway_frame(picture, amplitude, -1), sway_frame(picture, amplitude, 0),
        sway_frame(picture, amplitude, 1), sway_frame(picture, amplitude, 2),
    };
    return hstack(std::span<const Canvas>(frames));
}

}  // namespace korvalde::art
