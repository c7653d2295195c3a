/*
 * Turns value-tree nodes into factory state: single orders, buildings and the whole factory. Each
 * reader hands json::read_record a table of named fields bound by reference to members of out, and
 * those fields call from_tree again or a local helper for the maps, the set and the optional job.
 * A refusal from a nested reader is passed straight up, and out may then be partly filled. The
 * factory's lists, maps and set are emptied before their elements are read, so a reused object
 * does not mix old and new entries.
 */
#include "engine/json/convert.hpp"
#include "sim/mine_sim/snapshot/from_tree.hpp"
#include "sim/mine_sim/snapshot/tree_fields.hpp"

namespace mine_sim::snapshot {

namespace json = engine::json;

Refusal from_tree(const Value& node, factory::Order& out) {
    const json::Field f[] = {fields::of("target", out.target), fields::of("priority", out.priority)};
    return json::read_record(node, "Order", f);
}

namespace {

// null: no job; else [Job, progress].
Refusal read_job(const Value& node, std::optional<factory::JobProgress>& job) {
    if (node.is_null()) {
        job.reset();
        return std::nullopt;
    }
    // Both parts are read into a local first, so job is set only once the whole pair has been
    // accepted.
    factory::JobProgress jp;
    if (auto e = fields::pair(node, jp.job, jp.progress, json::tuple_of_size(2))) return e;
    job = jp;
    return std::nullopt;
}

}  // namespace

Refusal from_tree(const Value& node, factory::Building& out) {
    // The job field is optional, so this reset keeps a reused building from holding on to an
    // earlier job when the node has none.
    out.job.reset();
    json::Field job{"job", "", [&out](const Value& v) { return read_job(v, out.job); }};
    job.optional = true;
    const json::Field f[] = {fields::of("id", out.id),         fields::of("kind", out.kind),
                             fields::of("place", out.place),   fields::of("stage", out.stage),
                             fields::of("cost", out.cost),     fields::of("input", out.input),
                             fields::of("output", out.output), std::move(job)};
    return json::read_record(node, "Building", f);
}

namespace {

Refusal read_orders(const Value& node, std::map<data::Process, factory::Order>& orders) {
    orders.clear();
    return json::read_map(node, [&orders](std::string_view key, const Value& v) -> Refusal {
        data::Process p{};
        if (auto e = from_key(key, p)) return e;
        factory::Order order;
        if (auto e = from_tree(v, order)) return e;
        // If two keys name the same process, the later order replaces the earlier one.
        orders[p] = order;
        return std::nullopt;
    });
}

Refusal read_rounds(const Value& node, std::map<data::Tech, std::uint32_t>& rounds) {
    rounds.clear();
    return json::read_map(node, [&rounds](std::string_view key, const Value& v) -> Refusal {
        data::Tech t{};
        if (auto e = from_key(key, t)) return e;
        // The entry is created at 0 and the count is read straight into it, so a refused value
        // leaves that 0 in the map while the refusal goes up.
        return from_tree(v, rounds[t]);
    });
}

Refusal read_stumps(const Value& node, std::map<std::int32_t, std::uint64_t>& stumps) {
    stumps.clear();
    return json::read_map(node, [&stumps](std::string_view key, const Value& v) -> Refusal {
        // Object keys are text, so the column is parsed back from it: key "-3" with value 900
        // gives stumps[-3] = 900.
        auto column = json::read_i32_key(key);
        if (!column) return column.error();
        return from_tree(v, stumps[column.value()]);
    });
}

Refusal read_known(const Value& node, std::set<data::Tech>& known) {
    known.clear();
    return json::read_sequence(node, [&known](const Value& v) -> Refusal {
        data::Tech t{};
        if (auto e = from_tree(v, t)) return e;
        // A tech listed twice is kept once.
        known.insert(t);
        return std::nullopt;
    });
}

}  // namespace

Refusal from_tree(const Value& node, factory::Factory& out) {
    const json::Field f[] = {
        fields::list_of("buildings", out.buildings),
        fields::of("next_id", out.next_id),
        json::Field{"orders", "", [&out](const Value& v) { return read_orders(v, out.orders); }},
        fields::of("wood_target", out.wood_target),
        json::Field{"known", "", [&out](const Value& v) { return read_known(v, out.known); }},
        fields::list_of("queue", out.queue),
        json::Field{"rounds", "", [&out](const Value& v) { return read_rounds(v, out.rounds); }},
        json::Field{"stumps", "", [&out](const Value& v) { return read_stumps(v, out.stumps); }}};
    return json::read_record(node, "Factory", f);
}

}  // namespace mine_sim::snapshot
