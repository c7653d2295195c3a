#pragma once
// Shapes shared by the side and back views of a miner.
#include <cstdint>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/people/pose.hpp"

namespace korvalde::art::people {

// The joint of a limb from root r to end e bent by k: the midpoint pushed k pixels along
// the normal of r -> e (to the left of the direction of travel on screen).
Vec2 bent_joint(Vec2 r, Vec2 e, float k);
void limb(Canvas& c, Vec2 a, Vec2 b, float w0, float w1, const Ramp& ramp, float bias);
// Root to joint to end; the joint's thickness is shared by both segments.
void bent_limb(Canvas& c, Vec2 r, Vec2 e, float k, float w0, float wj, float w1, const Ramp& ramp, float bias);
// The seven dome rows Y - 7 .. Y - 1 centred on column X, lighter to the left and at the
// top; `light` is the shade value of the middle of the fourth row.
void helmet_dome(Canvas& c, const Ramp& helmet, std::int32_t X, std::int32_t Y, float light);

}  // namespace korvalde::art::people
