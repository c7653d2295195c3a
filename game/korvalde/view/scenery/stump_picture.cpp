#include <array>

#include "game/korvalde/view/scenery/surface_pictures.hpp"

namespace korvalde::view::scenery {

using art::Canvas;

Canvas stump_picture() {
    const art::Ramp& wood = art::RAMPS[art::row::WOOD];
    Canvas c(24, 16);
    // The trunk runs on below the canvas; the bottom edge clips it.
    art::shaded_limb(c, 12.0f, 5.0f, 12.0f, 18.0f, 9.0f, 13.0f, wood, 0.0f);
    // The cut face, an ellipse lit from the upper left.
    for (std::int32_t y = 2; y <= 8; ++y) {
        const float l = (static_cast<float>(y) + 0.5f - 5.0f) / 2.4f;
        for (std::int32_t x = 6; x <= 18; ++x) {
            const float m = (static_cast<float>(x) + 0.5f - 12.0f) / 5.2f;
            if (l * l + m * m > 1.0f) continue;
            art::put_pixel(c, x, y, art::ramp_shade(wood, 0.88f - 0.3f * l - 0.2f * m));
        }
    }
    struct Ring {
        std::int32_t x, y;
        std::size_t shade;
    };
    constexpr std::array<Ring, 8> rings{{{10, 4, 5}, {11, 4, 4}, {12, 4, 4}, {13, 4, 3},
                                         {10, 5, 3}, {11, 5, 3}, {12, 5, 2}, {13, 5, 2}}};
    for (const Ring& r : rings) art::put_pixel(c, r.x, r.y, wood[r.shade]);
    art::outline(c, art::OUTLINE_COLOUR);
    return c;
}

}  // namespace korvalde::view::scenery
