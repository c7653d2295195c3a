/*
 * Resets `out` before reading the object, so an item the object leaves out keeps its default count
 * and not an earlier value.
 */
#include "engine/json/tree_record.hpp"
#include "sim/mine_sim/snapshot/from_tree.hpp"

namespace mine_sim::snapshot {

Refusal from_tree(const Value& node, ItemCounts& out) {
    out = ItemCounts{};
    return engine::json::read_map(node, [&out](std::string_view key, const Value& v) -> Refusal {
        Item item{};
        if (auto e = from_key(key, item)) return e;
        return from_tree(v, out[item]);
    });
}

}  // namespace mine_sim::snapshot
