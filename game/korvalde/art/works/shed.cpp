/*
 * Paints one of two layers of the shed on a canvas of the same size. Each layer is outlined on its
 * own, and both use the same coordinates, so they line up when stacked.
 */
#include "game/korvalde/art/works/shed.hpp"

#include "game/korvalde/art/art_math.hpp"
#include "game/korvalde/art/works/parts.hpp"

namespace korvalde::art::works {
namespace {

void back_wall(Canvas& c) {
    plank_wall(c, 18, 60, 188, 80, 13, 0.24f);
    // The strip under the roof is 12, 13 or 14 rows deep in turn, which gives it a ragged lower
    // edge.
    for (std::int32_t x = 18; x <= 205; ++x) fill_rect(c, x, 60, 1, 12 + x % 3, RAMPS[6][0]);
    plank(c, 12, 138, 200, 6, 17, true);
}

void front_frame(Canvas& c) {
    roof_shingles(c, 18, 44, 36, 188, 2, 222, RAMPS[11], 31);
    plank(c, 8, 62, 208, 6, 18, true);
    for (std::int32_t k = 0; k <= 4; ++k) {
        const std::int32_t p = 14 + 47 * k;
        plank(c, p, 66, 7, 78, 40u + static_cast<std::uint32_t>(k), false);
        // Two braces run down from the beam and meet the post at row 74, one on each side.
        for (std::int32_t t = 0; t <= 7; ++t) {
            fill_rect(c, p + 7 + t, 74 - t, 2, 2, RAMPS[6][3]);
            fill_rect(c, p - 2 - t, 74 - t, 2, 2, RAMPS[6][2]);
        }
    }
    // Posts are 7 wide and 47 apart, so a 40-wide rail starting at 21 exactly fills each gap.
    for (std::int32_t k = 0; k <= 3; ++k) plank(c, 21 + 47 * k, 132, 40, 5, 50u + static_cast<std::uint32_t>(k), true);
    fill_rect(c, 111, 68, 1, 6, RAMPS[7][3]);
    fill_rect(c, 108, 74, 8, 2, RAMPS[7][2]);
    fill_rect(c, 109, 76, 6, 6, RAMPS[8][4]);
    fill_rect(c, 111, 77, 2, 4, RAMPS[8][5]);
    fill_rect(c, 108, 82, 8, 1, RAMPS[7][2]);
}

}  // namespace

Canvas paint_shed(std::uint8_t layer) {
    Canvas c(SHED_WIDTH, SHED_HEIGHT);
    if (layer == 0) {
        back_wall(c);
    } else {
        front_frame(c);
    }
    outline(c, OUTLINE_COLOUR);
    return c;
}

}  // namespace korvalde::art::works
