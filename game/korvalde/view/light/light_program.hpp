#pragma once
// The fragment program "light": the overlay that multiplies the picture by the light map.
#include <string_view>

namespace korvalde::view::light {

// GLSL 330 for the engine's material quads. Reads `region` (the grid's top-left tile and
// the map's size in tiles) and the light map; writes the light, squared back from its
// square-root encoding, in 40 dithered steps, with alpha 1.
std::string_view light_program();

}  // namespace korvalde::view::light
