#pragma once
// The pictures of the fixed scenery that no other picture shares: the headframe over the
// shaft, the log cabin and the stump of a felled tree. Painted from the art's primitives.
#include "game/korvalde/art/canvas.hpp"

namespace korvalde::view::scenery {

// 160 x 208: legs, braces, beams, ropes, the wheel platform with its posts and the roof.
art::Canvas headframe_picture();
// 168 x 136: chimney, log wall, stone footing, roof, two lit windows, door, bench, woodpile.
art::Canvas cabin_picture();
// 24 x 16: the trunk's foot with its cut face and rings.
art::Canvas stump_picture();

}  // namespace korvalde::view::scenery
