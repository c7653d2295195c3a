/*
 * Paints the headframe picture on a fresh canvas and returns it. The order of the calls is the
 * depth order, since later parts cover earlier ones: inner legs, braces, outer legs, crossbeams,
 * ropes, then platform, posts, roof and foot planks. Coordinates are canvas pixels with y growing
 * downward, and the legs, braces and bolts mirror about x = 80, the middle of the 160 px width.
 */
#include <array>

#include "game/korvalde/art/works/parts.hpp"
#include "game/korvalde/view/scenery/surface_pictures.hpp"

namespace korvalde::view::scenery {

using art::Canvas;
using art::RAMPS;
namespace row = art::row;

Canvas headframe_picture() {
    Canvas c(160, 208);
    const art::Ramp& wood = RAMPS[row::WOOD];
    const std::uint32_t bolt = RAMPS[row::STEEL][4];
    const std::uint32_t rope_dark = RAMPS[row::STEEL][2];

    // The legs are drawn to y = 210 on a canvas 208 high, so the bottom edge clips them and no
    // rounded end shows.
    art::shaded_limb(c, 66.0f, 46.0f, 48.0f, 210.0f, 6.0f, 7.0f, wood, -0.2f);
    art::shaded_limb(c, 94.0f, 46.0f, 112.0f, 210.0f, 6.0f, 7.0f, wood, -0.2f);

    // Three X braces between the inner legs, each wider than the one above.
    struct Brace {
        float left, right, top, bottom;
    };
    constexpr std::array<Brace, 3> braces{{{54.11f, 105.89f, 80.0f, 114.0f},
                                           {47.22f, 112.78f, 118.0f, 152.0f},
                                           {40.33f, 119.67f, 156.0f, 190.0f}}};
    // Left and right add up to 160 in each row, for example 54.11 + 105.89, which keeps the
    // crossings on the centre line.
    for (const Brace& b : braces) {
        art::shaded_limb(c, b.left, b.bottom, b.right, b.top, 3.6f, 3.6f, wood, -0.14f);
        art::shaded_limb(c, b.left, b.top, b.right, b.bottom, 3.6f, 3.6f, wood, -0.06f);
    }

    art::shaded_limb(c, 58.0f, 46.0f, 30.0f, 210.0f, 8.0f, 9.0f, wood, 0.02f);
    art::shaded_limb(c, 102.0f, 46.0f, 130.0f, 210.0f, 8.0f, 9.0f, wood, -0.06f);

    struct Beam {
        std::int32_t x, y, w;
        std::uint32_t seed;
        std::int32_t bolt_left, bolt_right;
    };
    // The beams lie at y = 80, 118 and 156, the tops of the three braces, and so cover the upper
    // brace ends. Bolts are 2 px wide: the first pair fills 58 to 60 and 100 to 102, mirrored
    // about 80.
    constexpr std::array<Beam, 3> beams{{{53, 80, 55, 80, 58, 100}, {46, 118, 68, 118, 51, 107}, {40, 156, 81, 156, 45, 113}}};
    for (const Beam& b : beams) {
        art::works::plank(c, b.x, b.y, b.w, 6, b.seed, true);
        art::fill_rect(c, b.bolt_left, b.y + 2, 2, 2, bolt);
        art::fill_rect(c, b.bolt_right, b.y + 2, 2, 2, bolt);
    }

    // The two hoist ropes, their strands offset so that they seem to run the other way.
    for (std::int32_t y = 40; y <= 207; ++y) {
        art::put_pixel(c, 72, y, y % 3 == 0 ? bolt : rope_dark);
        art::put_pixel(c, 88, y, y % 3 == 1 ? bolt : rope_dark);
    }

    // The platform comes after the ropes so that it hides them where they pass behind it.
    art::works::plank(c, 48, 50, 64, 7, 2, true);
    art::works::plank(c, 54, 12, 5, 40, 3, false);
    art::works::plank(c, 101, 12, 5, 40, 4, false);
    art::works::roof_shingles(c, 2, 14, 66, 94, 42, 118, RAMPS[row::SLATE], 21);
    art::works::plank(c, 30, 188, 16, 5, 14, true);
    art::works::plank(c, 114, 188, 16, 5, 15, true);
    // The outline goes last because it has to follow the finished shape.
    art::outline(c, art::OUTLINE_COLOUR);
    return c;
}

}  // namespace korvalde::view::scenery
