#pragma once
// Rewriting the tree of a version-1 save into the version-2 form: item counts as objects
// instead of arrays, every miner idle, a ledger derived from what exists, no drilled
// tiles, the default factory and no pads.
#include <optional>

#include "engine/json/value.hpp"
#include "sim/mine_sim/item.hpp"

namespace mine_sim::snapshot {

// An array of counts in item order: non-negative integers count modulo 2^32, any other
// element counts 0, elements after the 17th are ignored. Not an array: nothing.
[[nodiscard]] std::optional<ItemCounts> migrate_stock(const engine::json::Value& v);

// False when the tree cannot be migrated; the tree may then be half rewritten.
[[nodiscard]] bool migrate_v1(engine::json::Value& root);

}  // namespace mine_sim::snapshot
