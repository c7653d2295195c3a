/*
 * Paints the log cabin on a canvas of 168 x 136 pixels, with y growing downward. The parts are
 * painted from back to front and later ones cover earlier ones, so the order of calls in
 * cabin_picture is part of the picture. Bricks and footing stones share one method: joint pixels
 * get the mortar colour, and the others a shade picked per stone with cell_value.
 */
#include <array>

#include "game/korvalde/art/works/parts.hpp"
#include "game/korvalde/view/scenery/surface_pictures.hpp"
#include "sim/mine_sim/world/seeded.hpp"

namespace korvalde::view::scenery {
namespace {

using art::Canvas;
using art::RAMPS;
namespace row = art::row;

const art::Ramp& stone() { return RAMPS[row::GREY_STONE]; }

// Both ends are inclusive: 114 to 133 is 20 columns.
void fill_span(Canvas& c, std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1, std::uint32_t colour) {
    art::fill_rect(c, x0, y0, x1 - x0 + 1, y1 - y0 + 1, colour);
}

// Bricks in courses of six rows, every other course shifted by half a brick, a little
// darker toward the right.
void chimney(Canvas& c) {
    const std::uint32_t mortar = stone()[0];
    for (std::int32_t y = 10; y <= 59; ++y) {
        const std::int32_t course = y / 6;
        for (std::int32_t x = 116; x <= 131; ++x) {
            // Half a brick is 4 columns: even courses have their upright joints at x 120 and 128,
            // odd ones at 116 and 124.
            const std::int32_t shifted = x + 4 * (course % 2);
            if (y % 6 == 5 || shifted % 8 == 0) {
                art::put_pixel(c, x, y, mortar);
                continue;
            }
            const float u = mine_sim::world::cell_value(8, shifted / 8, course);
            // With u = 0.5 the shade falls from 0.5 at x 116 to 0.32 at x 131.
            const float v = (u - 0.5f) * 0.4f + 0.5f - 0.012f * static_cast<float>(x - 116);
            art::put_pixel(c, x, y, art::ramp_shade(stone(), v));
        }
    }
    // The cap is two columns wider than the shaft on each side and is painted after the bricks, as
    // it covers their top rows.
    fill_span(c, 114, 133, 8, 11, stone()[4]);
    fill_span(c, 114, 133, 12, 12, mortar);
}

// Courses of five rows whose joints step three columns along per course.
void footing(Canvas& c) {
    const std::uint32_t mortar = stone()[0];
    for (std::int32_t y = 127; y <= 135; ++y) {
        const std::int32_t course = y / 5;
        for (std::int32_t x = 14; x <= 155; ++x) {
            // Rows 127 to 129 are course 25, with joints at x 15 and 24; in course 26 they are at
            // 21 and 30.
            const std::int32_t along = 3 * course + x;
            if (y % 5 == 4 || along % 9 == 0) {
                art::put_pixel(c, x, y, mortar);
                continue;
            }
            const float u = mine_sim::world::cell_value(5, along / 9, course);
            art::put_pixel(c, x, y, art::ramp_shade(stone(), (u - 0.5f) * 0.3f + 0.48f));
        }
    }
}

void door(Canvas& c) {
    const art::Ramp& wood = RAMPS[row::WOOD];
    // The dark rectangle goes first and stays visible as a narrow edge beside the planks; the
    // steel bands, the handle and the surrounding planks then go over it.
    fill_span(c, 73, 100, 86, 127, wood[0]);
    art::works::plank_wall(c, 75, 88, 24, 40, 7, -0.06f);
    fill_span(c, 75, 98, 97, 98, RAMPS[row::STEEL][2]);
    fill_span(c, 75, 98, 116, 117, RAMPS[row::STEEL][2]);
    fill_span(c, 94, 95, 106, 109, RAMPS[row::FIRE][3]);
    art::works::plank(c, 66, 80, 42, 5, 5, true);
    art::works::plank(c, 66, 85, 4, 43, 6, false);
    art::works::plank(c, 104, 85, 4, 43, 6, false);
    art::works::plank(c, 64, 128, 46, 4, 9, true);
}

void bench_and_woodpile(Canvas& c) {
    const art::Ramp& wood = RAMPS[row::WOOD];
    art::works::plank(c, 22, 118, 30, 3, 4, true);
    fill_span(c, 25, 27, 121, 129, wood[1]);
    fill_span(c, 46, 48, 121, 129, wood[1]);
    struct Log {
        float x, y;
    };
    // Rows of four, three and two logs. Centres are 8 apart, twice the radius, and each higher row
    // is moved 4 across and 7 up, so its logs rest in the gaps below.
    constexpr std::array<Log, 9> logs{{{118, 130}, {126, 130}, {134, 130}, {142, 130}, {122, 123},
                                       {130, 123}, {138, 123}, {126, 116}, {134, 116}}};
    for (const Log& log : logs) {
        art::shaded_ellipse(c, log.x, log.y, 4.0f, 4.0f, wood, 0.22f);
        art::shaded_ellipse(c, log.x, log.y, 1.4f, 1.4f, wood, 0.0f);
    }
}

}  // namespace

Canvas cabin_picture() {
    Canvas c(168, 136);
    // Goes first so that parts painted later can cover its lower end.
    chimney(c);
    art::works::log_wall(c, 72, 134, 3);
    fill_span(c, 18, 151, 72, 75, RAMPS[row::WOOD][0]);
    fill_span(c, 18, 151, 76, 78, RAMPS[row::WOOD][1]);
    footing(c);
    art::works::roof_shingles(c, 34, 42, 34, 134, 6, 162, RAMPS[row::SLATE], 11);
    art::works::lit_window(c, 37, 92, 18, 18);
    art::works::lit_window(c, 119, 92, 18, 18);
    door(c);
    bench_and_woodpile(c);
    // Comes last, so that the outline follows the finished shape with all its parts.
    art::outline(c, art::OUTLINE_COLOUR);
    return c;
}

}  // namespace korvalde::view::scenery
