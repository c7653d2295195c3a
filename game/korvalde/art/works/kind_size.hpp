#pragma once
// The sprite size of each building kind. The construction images (railing, scaffold,
// rubble pile) take the same sizes so that they line up with the building.
#include <array>
#include <cstdint>

#include "sim/mine_sim/data/kind.hpp"

namespace korvalde::art::works {

inline constexpr std::uint8_t KIND_COUNT = 7;
static_assert(KIND_COUNT == mine_sim::data::KIND_COUNT);
// Sawmill, Smelter, Forge, Workshop, Assembly, Lab, Drill.
inline constexpr std::array<std::uint8_t, KIND_COUNT> KIND_WIDTH = {200, 168, 168, 200, 232, 168, 112};
inline constexpr std::array<std::uint8_t, KIND_COUNT> KIND_HEIGHT = {128, 184, 144, 152, 168, 176, 64};

// Stops the program when the index names no kind.
void check_kind(std::uint8_t kind);
[[nodiscard]] std::int32_t kind_width(std::uint8_t kind);
[[nodiscard]] std::int32_t kind_height(std::uint8_t kind);

}  // namespace korvalde::art::works
