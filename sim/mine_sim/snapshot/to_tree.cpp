/*
 * Builds value-tree nodes for factory state, item counts and the ledger, in the shapes that the
 * from_tree readers take back. Records become objects, and each overload calls the ones for its
 * parts, so the Factory overload reaches down to buildings, places, stages and jobs. A variant
 * with a payload becomes an object with one key, its name, while one without becomes a bare
 * string. Nodes are built locally and moved into their parent.
 */
#include "sim/mine_sim/snapshot/to_tree.hpp"

#include <cstddef>
#include <string>
#include <utility>

#include "engine/json/text.hpp"
#include "sim/mine_sim/num.hpp"
#include "sim/mine_sim/snapshot/enum_names.hpp"

namespace mine_sim::snapshot {

namespace json = engine::json;
using json::Value;

namespace {

// Saturated like the text writer's floats, so the tree reads back.
Value float_node(float f) { return Value(num::sat_finite(f)); }

// The shape of a variant with a payload: one_key("Make", p) gives {"Make": p}.
Value one_key(std::string_view key, Value value) {
    json::Object o;
    o.set(std::string(key), std::move(value));
    return Value(std::move(o));
}

// Elements keep the container's own order, so a std::set comes out ascending. The element type
// needs a to_tree overload.
template <class T>
Value array_of(const T& items) {
    json::Array a;
    a.reserve(items.size());
    for (const auto& item : items) a.push_back(to_tree(item));
    return Value(std::move(a));
}

}  // namespace

Value to_tree(const ItemCounts& v) {
    json::Object o;
    // Items with a count of zero are left out, so counts that are all zero give an empty object.
    for (const Item item : ALL_ITEMS)
        if (v[item] != 0) o.set(std::string(ITEM_NAMES[item_index(item)]), Value(v[item]));
    return Value(std::move(o));
}

Value to_tree(const Ledger& v) {
    json::Object o;
    o.set("mined", to_tree(v.mined));
    o.set("made", to_tree(v.made));
    o.set("used", to_tree(v.used));
    return Value(std::move(o));
}

// The name tables here and below are indexed by the enumerator's number, so a table must list its
// names in the order of its enum.
Value to_tree(data::Kind v) { return Value(KIND_NAMES[static_cast<std::size_t>(v)]); }
Value to_tree(data::Process v) { return Value(PROCESS_NAMES[static_cast<std::size_t>(v)]); }
Value to_tree(data::Tech v) { return Value(TECH_NAMES[static_cast<std::size_t>(v)]); }
Value to_tree(data::Priority v) { return Value(PRIORITY_NAMES[static_cast<std::size_t>(v)]); }

Value to_tree(const factory::Place& v) {
    json::Object fields;
    if (const auto* g = std::get_if<factory::Place::Ground>(&v.value)) {
        fields.set("x", Value(g->x));
        fields.set("y", Value(g->y));
        return one_key("Ground", Value(std::move(fields)));
    }
    // Gallery is taken to be the only other alternative; with a third one, std::get would throw
    // std::bad_variant_access.
    const auto& g = std::get<factory::Place::Gallery>(v.value);
    fields.set("level", Value(g.level));
    fields.set("side", Value(g.side));
    fields.set("at", float_node(g.at));
    return one_key("Gallery", Value(std::move(fields)));
}

Value to_tree(const factory::Stage& v) {
    if (const auto* site = std::get_if<factory::Stage::Site>(&v.value)) {
        json::Object fields;
        fields.set("built", float_node(site->built));
        return one_key("Site", Value(std::move(fields)));
    }
    // The variant's index picks the name, so STAGE_NAMES must follow the order of the alternatives
    // and keep a slot for Site, although Site itself returns above.
    return Value(STAGE_NAMES[v.value.index()]);
}

Value to_tree(const factory::Job& v) {
    if (const auto* make = std::get_if<factory::Job::Make>(&v.value)) return one_key("Make", to_tree(make->process));
    if (const auto* study = std::get_if<factory::Job::Study>(&v.value)) return one_key("Study", to_tree(study->tech));
    // Whatever is neither Make nor Study ends here, so a new kind of job needs its own branch
    // before this line.
    return Value("Bore");
}

Value to_tree(const factory::Order& v) {
    json::Object o;
    o.set("target", Value(v.target));
    o.set("priority", to_tree(v.priority));
    return Value(std::move(o));
}

Value to_tree(const factory::Building& v) {
    json::Object o;
    o.set("id", Value(v.id));
    o.set("kind", to_tree(v.kind));
    o.set("place", to_tree(v.place));
    o.set("stage", to_tree(v.stage));
    o.set("cost", to_tree(v.cost));
    o.set("input", to_tree(v.input));
    o.set("output", to_tree(v.output));
    if (v.job) {
        // With a job the node is the two-element array [Job, progress], and without one it is
        // null; read_job accepts both.
        o.set("job", Value(json::Array{to_tree(v.job->job), float_node(v.job->progress)}));
    } else {
        o.set("job", Value(nullptr));
    }
    return Value(std::move(o));
}

Value to_tree(const factory::Factory& v) {
    json::Object o;
    o.set("buildings", array_of(v.buildings));
    o.set("next_id", Value(v.next_id));
    json::Object orders;
    // An object key must be text, so the process name is looked up directly here and not taken
    // from to_tree, which returns a node.
    for (const auto& [process, order] : v.orders)
        orders.set(std::string(PROCESS_NAMES[static_cast<std::size_t>(process)]), to_tree(order));
    o.set("orders", Value(std::move(orders)));
    o.set("wood_target", Value(v.wood_target));
    o.set("known", array_of(v.known));
    o.set("queue", array_of(v.queue));
    json::Object rounds;
    for (const auto& [tech, n] : v.rounds) rounds.set(std::string(TECH_NAMES[static_cast<std::size_t>(tech)]), Value(n));
    o.set("rounds", Value(std::move(rounds)));
    json::Object stumps;
    for (const auto& [column, tick] : v.stumps) {
        std::string key;
        // The column is written as decimal text, so column -3 becomes the key "-3", which
        // read_stumps parses back.
        json::write_i64(key, column);
        stumps.set(std::move(key), Value(tick));
    }
    o.set("stumps", Value(std::move(stumps)));
    return Value(std::move(o));
}

}  // namespace mine_sim::snapshot
