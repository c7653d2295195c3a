#pragma once
// The fragment program "sky": the banded, dithered gradient, the stars, the moon and the sun.
#include <cstdint>
#include <string>

namespace korvalde::view::sky {

// The program is built in three variants that draw the same pixels: by full day the
// night sky's parts are left out, by full night the sun's, and in between nothing. A
// software rasteriser runs both sides of every branch, so leaving out what the night
// factor rules out saves it the work.
enum class SkyVariant : std::uint8_t { Day, Twilight, Night };
inline constexpr std::size_t SKY_VARIANTS = 3;

// Day up to a night factor of 0.02 (no stars or moon), Night from 0.95 (no sun).
SkyVariant sky_variant(float night);

// GLSL 330 for the engine's material quads, reading the Sky block. Writes the colour
// divided by (1 + outdoor light) with alpha 0, so the light overlay's brightening of bare
// sky gives the colour back.
std::string sky_program(SkyVariant variant);

}  // namespace korvalde::view::sky
