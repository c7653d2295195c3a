#pragma once
// Checks across the records of a read snapshot that the simulation relies on and that no
// single record reader can see: a file that passes every reader can still describe a world
// the simulation would stop on.
#include <optional>
#include <string>

#include "sim/mine_sim/snapshot/snapshot.hpp"

namespace mine_sim::snapshot {

// Ground buildings further from the shaft than this many columns (or rows) are refused;
// play keeps them within 140 columns.
inline constexpr std::int32_t GROUND_LIMIT = 4096;

// The first broken rule, as a text for the load notice; nothing when the world is sound.
[[nodiscard]] std::optional<std::string> check_snapshot(const Snapshot& snapshot);

}  // namespace mine_sim::snapshot
