#pragma once
// The stateless seeded hash and the value noise built on it. The simulation's terrain,
// the art and the view all draw their "random" values from here, so every operation is
// written in the exact order that keeps the results bit-identical.
#include <cstdint>

namespace mine_sim::world {

std::uint64_t mix64(std::uint64_t z);
std::uint64_t cell_hash(std::uint64_t seed, std::int32_t x, std::int32_t y);
// The hash's low 32 bits >> 8, scaled into [0, 1).
float cell_value(std::uint64_t seed, std::int32_t x, std::int32_t y);
float value_noise(std::uint64_t seed, float x, float y);
// NaN for 0 octaves.
float fbm_noise(std::uint64_t seed, float x, float y, std::uint32_t octaves);

}  // namespace mine_sim::world
