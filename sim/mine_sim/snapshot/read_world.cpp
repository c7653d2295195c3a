/*
 * Reads the world's part of a save, from the clock, mine, store, pads and terrain edits up to the
 * whole Snapshot. Control starts in snapshot_from_value, which calls the Snapshot reader; its
 * field table then leads down through the from_tree overloads, including those for the factory and
 * the miners. Records are read by field name, while small pairs and entries are tuples read by
 * position. A refusal at a lower level stops its callers in turn and comes out as the error of the
 * Result.
 */
#include <string>

#include "sim/mine_sim/snapshot/from_tree.hpp"
#include "sim/mine_sim/snapshot/tree_fields.hpp"

namespace mine_sim::snapshot {

namespace json = engine::json;

Refusal from_tree(const Value& node, Clock& out) {
    // Built once, on the first call, and kept for later ones.
    static const std::string expected = "u64 at most " + std::to_string(MAX_TICK);
    const json::Field f[] = {json::Field{"tick", "", [&out](const Value& v) -> Refusal {
                                             if (auto e = from_tree(v, out.tick)) return e;
                                             // The limit is inclusive: a tick equal to MAX_TICK is
                                             // accepted and MAX_TICK + 1 is refused. The check
                                             // runs after the store, so out.tick already holds the
                                             // refused number.
                                             if (out.tick > MAX_TICK) return json::invalid_value(v, expected);
                                             return std::nullopt;
                                         }}};
    return json::read_record(node, "Clock", f);
}

Refusal from_tree(const Value& node, mine::Level& out) {
    const json::Field f[] = {fields::of("floor", out.floor), json::Field{"len", "", [&out](const Value& v) {
                                                                  // Both lengths are required, and they fill len[0]
                                                                  // and len[1] in the order given.
                                                                  return fields::pair(v, out.len[0], out.len[1],
                                                                                      json::array_of_length(2));
                                                              }}};
    return json::read_record(node, "Level", f);
}

namespace {

Refusal read_ores(const Value& node, std::set<std::pair<std::size_t, std::int32_t>>& ores) {
    ores.clear();
    return json::read_sequence(node, [&ores](const Value& v) -> Refusal {
        std::size_t level = 0;
        std::int32_t x = 0;
        // fields::pair does not fit here, since the level is a std::size_t and needs
        // usize_from_tree. The element [2, -5] becomes the pair level 2, x -5.
        if (auto e = json::read_tuple(v, 2, json::tuple_of_size(2), [&](std::size_t i, const Value& e) -> Refusal {
                return i == 0 ? usize_from_tree(e, level) : from_tree(e, x);
            }))
            return e;
        // Being a set, ores keeps a repeated position once and does not depend on the order in the
        // save.
        ores.emplace(level, x);
        return std::nullopt;
    });
}

Refusal read_recent(const Value& node, std::deque<Unload>& recent) {
    recent.clear();
    return json::read_sequence(node, [&recent](const Value& v) -> Refusal {
        Unload u;
        if (auto e = fields::pair(v, u.tick, u.amount, json::tuple_of_size(2))) return e;
        // Appending keeps the order of the save, so the first pair listed is at the front of the
        // deque.
        recent.push_back(u);
        return std::nullopt;
    });
}

}  // namespace

Refusal from_tree(const Value& node, mine::Mine& out) {
    const json::Field f[] = {fields::of("shaft", out.shaft), fields::list_of("levels", out.levels),
                             json::Field{"ores", "", [&out](const Value& v) { return read_ores(v, out.ores); }}};
    return json::read_record(node, "Mine", f);
}

Refusal from_tree(const Value& node, Ledger& out) {
    const json::Field f[] = {fields::of("mined", out.mined), fields::of("made", out.made),
                             fields::of("used", out.used)};
    return json::read_record(node, "Ledger", f);
}

Refusal from_tree(const Value& node, Store& out) {
    const json::Field f[] = {fields::of("stock", out.stock), fields::of("ledger", out.ledger),
                             fields::of("dug", out.dug), fields::of("drilled", out.drilled),
                             json::Field{"recent", "", [&out](const Value& v) { return read_recent(v, out.recent); }}};
    return json::read_record(node, "Store", f);
}

Refusal from_tree(const Value& node, world::Pad& out) {
    const json::Field f[] = {fields::of("from", out.from), fields::of("to", out.to), fields::of("y", out.y)};
    return json::read_record(node, "Pad", f);
}

Refusal from_tree(const Value& node, EditsEntry& out) {
    // Tiles are appended below, so an entry used before has to be emptied first.
    out.tiles.clear();
    return json::read_tuple(node, 3, json::tuple_of_size(3), [&out](std::size_t i, const Value& v) -> Refusal {
        if (i == 0) return from_tree(v, out.cx);
        if (i == 1) return from_tree(v, out.cy);
        return json::read_sequence(v, [&out](const Value& t) -> Refusal {
            std::pair<std::uint8_t, std::uint16_t> tile{};
            if (auto e = fields::pair(t, tile.first, tile.second, json::tuple_of_size(2))) return e;
            // A tile index listed twice is kept twice here; edits_from_list later lets the last
            // one win.
            out.tiles.push_back(tile);
            return std::nullopt;
        });
    });
}

// The version is read as a plain number and is not compared with CURRENT_VERSION here.
Refusal from_tree(const Value& node, Snapshot& out) {
    const json::Field f[] = {fields::of("version", out.version),  fields::of("seed", out.seed),
                             fields::of("clock", out.clock),      fields::of("mine", out.mine),
                             fields::of("store", out.store),      fields::of("factory", out.factory),
                             fields::list_of("miners", out.miners), fields::list_of("edits", out.edits),
                             fields::list_of("pads", out.pads)};
    return json::read_record(node, "Snapshot", f);
}

json::Result<Snapshot> snapshot_from_value(Value tree) {
    // Reading fills a local, so on a refusal the half-filled snapshot is dropped and the caller
    // gets only the error.
    Snapshot s;
    if (auto e = from_tree(tree, s)) return std::move(*e);
    return s;
}

}  // namespace mine_sim::snapshot
