#pragma once
// The fragment program "sky": the banded, dithered gradient, the stars, the moon and the sun.
#include <string_view>

namespace korvalde::view::sky {

// GLSL 330 for the engine's material quads, reading the Sky block. Writes the colour
// divided by (1 + outdoor light) with alpha 0, so the light overlay's brightening of bare
// sky gives the colour back.
std::string_view sky_program();

}  // namespace korvalde::view::sky
