#pragma once
// Size, build work, required tech and base cost of each building kind.
#include <cstdint>
#include <optional>

#include "sim/mine_sim/data/kind.hpp"
#include "sim/mine_sim/data/tech.hpp"
#include "sim/mine_sim/item.hpp"

namespace mine_sim::data {

// Tile columns a ground building occupies from its left edge.
[[nodiscard]] std::int32_t kind_width(Kind kind);
// Where miners stand to build, deliver and take items, in tiles from the left edge (half the width).
[[nodiscard]] float work_point(Kind kind);
// Seconds of one miner's building.
[[nodiscard]] float build_work(Kind kind);
// The tech without which the kind cannot be placed; none for Sawmill and Lab.
[[nodiscard]] std::optional<Tech> kind_tech(Kind kind);
// The cost before the earth for levelling.
[[nodiscard]] ItemCounts base_cost(Kind kind);

}  // namespace mine_sim::data
