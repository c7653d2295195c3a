/*
 * Paints the idle frame and then the working frames in phase order, and joins them side by side.
 */
#include "game/korvalde/art/works/strip.hpp"

#include <vector>

#include "game/korvalde/art/works/building.hpp"

namespace korvalde::art::works {

Canvas building_strip(std::uint8_t kind) {
    std::vector<Canvas> frames;
    frames.reserve(STRIP_FRAMES);
    frames.push_back(paint_building(kind, 0, 0.0f));
    // The divisor 12 has to stay equal to STRIP_FRAMES - 1.
    for (std::int32_t i = 0; i < STRIP_FRAMES - 1; ++i) {
        frames.push_back(paint_building(kind, 1, static_cast<float>(i) / 12.0f));
    }
    return hstack(frames);
}

}  // namespace korvalde::art::works
