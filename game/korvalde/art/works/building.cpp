/*
 * Picks the painter for a kind, gives it a canvas of that kind's size and outlines the result.
 */
#include "game/korvalde/art/works/building.hpp"

#include "game/korvalde/art/art_math.hpp"
#include "game/korvalde/art/works/drill.hpp"
#include "game/korvalde/art/works/kind_size.hpp"
#include "game/korvalde/art/works/pictures.hpp"

namespace korvalde::art::works {

Canvas paint_building(std::uint8_t kind, std::uint32_t state, float phase) {
    Canvas canvas(kind_width(kind), kind_height(kind));
    switch (kind) {
        case 0: paint_sawmill(canvas, state, phase); break;
        case 1: paint_smelter(canvas, state, phase); break;
        case 2: paint_forge(canvas, state, phase); break;
        case 3: paint_workshop(canvas, state, phase); break;
        case 4: paint_assembly(canvas, state, phase); break;
        case 5: paint_lab(canvas, state, phase); break;
        default: paint_drill(canvas, state, phase); break;
    }
    // Outlining comes last so that it follows the finished silhouette. paint_drill draws no
    // outline itself, which lets the Assembly show a drill without one.
    outline(canvas, OUTLINE_COLOUR);
    return canvas;
}

}  // namespace korvalde::art::works
