#pragma once
// The shared painter numbers under their older works names.
#include "game/korvalde/art/art_math.hpp"

namespace korvalde::art::works {

using art::frac_pos;
using art::frac_trunc;
using art::PI;
using art::TAU;
using art::trunc_i;

}  // namespace korvalde::art::works
