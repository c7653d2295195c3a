/*
 * Reads miners from the value tree: the miner's own record, its body's record, and the entry that
 * joins both with the bag. The entry is a plain three-element tuple, so its parts are known by
 * position and not by name. The first refusal met in a part is returned to the caller.
 */
#include "sim/mine_sim/snapshot/from_tree.hpp"
#include "sim/mine_sim/snapshot/tree_fields.hpp"

namespace mine_sim::snapshot {

namespace json = engine::json;

Refusal from_tree(const Value& node, miner::Miner& out) {
    const json::Field f[] = {fields::of("id", out.id),       fields::of("name", out.name),
                             fields::of("look", out.look),   fields::of("quirk", out.quirk),
                             fields::of("walk", out.walk),   fields::of("climb", out.climb),
                             fields::of("dig", out.dig),     fields::of("capacity", out.capacity),
                             fields::of("xp", out.xp)};
    return json::read_record(node, "Miner", f);
}

Refusal from_tree(const Value& node, miner::Body& out) {
    const json::Field f[] = {fields::of("x", out.x),           fields::of("y", out.y),
                             fields::of("lift", out.lift),     fields::of("facing", out.facing),
                             fields::of("phase", out.phase),   fields::of("climbing", out.climbing),
                             fields::of("swing", out.swing)};
    return json::read_record(node, "Body", f);
}

Refusal from_tree(const Value& node, MinerEntry& out) {
    // The order is miner, body, bag. The third element is the bag's item counts themselves, with
    // no record around them, which is why it goes to bag.items.
    return json::read_tuple(node, 3, json::tuple_of_size(3), [&out](std::size_t i, const Value& v) -> Refusal {
        if (i == 0) return from_tree(v, out.miner);
        if (i == 1) return from_tree(v, out.body);
        return from_tree(v, out.bag.items);
    });
}

}  // namespace mine_sim::snapshot
