/*
 * Paints the icons pixel by pixel into small canvases, which build_hud turns into images once at
 * start.
 */
#include "game/korvalde/ui/icons.hpp"

#include <cmath>

#include "game/korvalde/ui/colors.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::ui {

art::Canvas paint_speed_icon(std::int32_t index) {
    art::Canvas c(SPEED_ICON_WIDTH, SPEED_ICON_HEIGHT);
    if (index == 0) {
        art::fill_rect(c, 6, 1, 3, 8, ICON_WORD);
        art::fill_rect(c, 11, 1, 3, 8, ICON_WORD);
        return c;
    }
    for (std::int32_t k = 0; k < index; ++k) {
        // Triangles are 4 columns wide and start 6 apart; the first moves left by 3 for each one
        // added. Index 3 starts them at columns 1, 7 and 13.
        const std::int32_t x0 = 10 - 3 * index + 6 * k;
        // Each column one row shorter at both ends: rows 1-8, 2-7, 3-6, 4-5.
        for (std::int32_t d = 0; d < 4; ++d) art::fill_rect(c, x0 + d, 1 + d, 1, 8 - 2 * d, ICON_WORD);
    }
    return c;
}

art::Canvas paint_gear_icon() {
    art::Canvas c(GEAR_ICON_SIZE, GEAR_ICON_SIZE);
    for (std::int32_t y = 0; y < GEAR_ICON_SIZE; ++y) {
        for (std::int32_t x = 0; x < GEAR_ICON_SIZE; ++x) {
            // Column and row 7 are the middle of the 15 px canvas.
            const float dx = static_cast<float>(x - 7);
            const float dy = static_cast<float>(y - 7);
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = mine_sim::num::atan2(dy, dx);
            // The cosine of eight times the angle peaks eight times per turn, which makes the
            // teeth: the edge lies at 7.2 there and at 5.3 between them.
            const float outer = mine_sim::num::cos(8.0f * a) > 0.1f ? 7.2f : 5.3f;
            if (r > 2.3f && r < outer) art::put_pixel(c, x, y, ICON_WORD);
        }
    }
    return c;
}

}  // namespace korvalde::ui
