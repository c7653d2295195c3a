/*
 * Reads saved variants in two steps: read_variant matches the node against a name table and gives
 * an index with a payload, and the index then picks what to build. Plain enumerations cast the
 * index. Variants with data read their payload, either named fields or one bare value, into a
 * local and store it in `out` only when that read succeeds. A refusal at any depth is passed
 * straight up to the caller.
 */
#include <span>

#include "engine/json/variant_node.hpp"
#include "sim/mine_sim/snapshot/enum_names.hpp"
#include "sim/mine_sim/snapshot/from_tree.hpp"
#include "sim/mine_sim/snapshot/tree_fields.hpp"

namespace mine_sim::snapshot {

namespace json = engine::json;

namespace {

// An enumeration whose variants all carry nothing.
template <class E, std::size_t N>
Refusal unit_enum(const Value& node, const std::array<std::string_view, N>& names, E& out) {
    auto v = json::read_variant(node, std::span<const std::string_view>(names));
    if (!v) return v.error();
    // The payload check comes before the cast, so a variant carrying unexpected data is refused
    // with `out` unchanged.
    if (auto e = json::unit_payload(v.value())) return e;
    // The cast is right only while `names` is in enumerator order: index 2 becomes the enumerator
    // whose value is 2.
    out = static_cast<E>(v.value().index);
    return std::nullopt;
}

// Reads an enumeration from an object key. A key is bare text and can carry no payload, so only
// the name is looked up; the item counts reader uses this through from_key.
template <class E, std::size_t N>
Refusal key_enum(std::string_view key, const std::array<std::string_view, N>& names, E& out) {
    auto v = json::read_variant_name(key, std::span<const std::string_view>(names));
    if (!v) return v.error();
    out = static_cast<E>(v.value());
    return std::nullopt;
}

// The payload object of a variant with named fields.
Refusal struct_fields(const json::VariantNode& v, std::span<const json::Field> fields) {
    // The field list refers to the caller's local struct, so a refusal partway can leave that
    // local half-filled, and the caller must not store it.
    auto payload = json::struct_payload(v);
    if (!payload) return payload.error();
    return json::read_fields(*payload.value(), fields);
}

// Reads a variant that wraps one unnamed value. The type of `out` selects the from_tree overload
// for the payload, so wrapping a new type needs an overload for it.
template <class T>
Refusal newtype(const json::VariantNode& v, T& out) {
    auto payload = json::newtype_payload(v);
    if (!payload) return payload.error();
    return from_tree(*payload.value(), out);
}

}  // namespace

Refusal from_tree(const Value& node, Item& out) { return unit_enum(node, ITEM_NAMES, out); }
Refusal from_tree(const Value& node, data::Kind& out) { return unit_enum(node, KIND_NAMES, out); }
Refusal from_tree(const Value& node, data::Process& out) { return unit_enum(node, PROCESS_NAMES, out); }
Refusal from_tree(const Value& node, data::Tech& out) { return unit_enum(node, TECH_NAMES, out); }
Refusal from_tree(const Value& node, data::Priority& out) { return unit_enum(node, PRIORITY_NAMES, out); }
Refusal from_tree(const Value& node, miner::Trait& out) { return unit_enum(node, TRAIT_NAMES, out); }

Refusal from_key(std::string_view key, Item& out) { return key_enum(key, ITEM_NAMES, out); }
Refusal from_key(std::string_view key, data::Process& out) { return key_enum(key, PROCESS_NAMES, out); }
Refusal from_key(std::string_view key, data::Tech& out) { return key_enum(key, TECH_NAMES, out); }

// Only Site carries data, so it returns from its own case, while Ready and Salvage share the
// payload check at the end. That check runs after `out` is set, so a refusal there leaves `out`
// already changed.
Refusal from_tree(const Value& node, factory::Stage& out) {
    auto v = json::read_variant(node, std::span<const std::string_view>(STAGE_NAMES));
    if (!v) return v.error();
    switch (v.value().index) {
        case 0: {
            factory::Stage::Site site{};
            const json::Field f[] = {fields::of("built", site.built)};
            if (auto e = struct_fields(v.value(), f)) return e;
            out.value = site;
            return std::nullopt;
        }
        case 1: out.value = factory::Stage::Ready{}; break;
        // With three names in the table, this is index 2; a fourth name would also land here until
        // it got its own case.
        default: out.value = factory::Stage::Salvage{}; break;
    }
    return json::unit_payload(v.value());
}

Refusal from_tree(const Value& node, factory::Place& out) {
    auto v = json::read_variant(node, std::span<const std::string_view>(PLACE_NAMES));
    if (!v) return v.error();
    if (v.value().index == 0) {
        // The fields are read into a local because `out.value` holds one alternative at a time,
        // and the old one should stay until the new one is complete.
        factory::Place::Ground g{};
        const json::Field f[] = {fields::of("x", g.x), fields::of("y", g.y)};
        if (auto e = struct_fields(v.value(), f)) return e;
        out.value = g;
    } else {
        factory::Place::Gallery g{};
        // The level and side are read as plain indexes; whether they exist is left to
        // check_snapshot, which can compare them with the mine's levels.
        const json::Field f[] = {fields::usize("level", g.level), fields::usize("side", g.side),
                                 fields::of("at", g.at)};
        if (auto e = struct_fields(v.value(), f)) return e;
        out.value = g;
    }
    return std::nullopt;
}

// Make and Study each wrap a single value and use newtype, so their payload is the value itself
// and not an object with named fields.
Refusal from_tree(const Value& node, factory::Job& out) {
    auto v = json::read_variant(node, std::span<const std::string_view>(JOB_NAMES));
    if (!v) return v.error();
    switch (v.value().index) {
        case 0: {
            factory::Job::Make make{};
            if (auto e = newtype(v.value(), make.process)) return e;
            out.value = make;
            return std::nullopt;
        }
        case 1: {
            factory::Job::Study study{};
            if (auto e = newtype(v.value(), study.tech)) return e;
            out.value = study;
            return std::nullopt;
        }
        // Bore carries nothing, so the result of the payload check is the result of the whole
        // read.
        default: out.value = factory::Job::Bore{}; return json::unit_payload(v.value());
    }
}

Refusal from_tree(const Value& node, mine::Site& out) {
    auto v = json::read_variant(node, std::span<const std::string_view>(SITE_NAMES));
    if (!v) return v.error();
    switch (v.value().index) {
        case 0: {
            mine::Site::Ore ore{};
            const json::Field f[] = {fields::usize("level", ore.level), fields::of("x", ore.x)};
            if (auto e = struct_fields(v.value(), f)) return e;
            out.value = ore;
            return std::nullopt;
        }
        case 1: {
            mine::Site::Face face{};
            const json::Field f[] = {fields::usize("level", face.level), fields::usize("side", face.side)};
            if (auto e = struct_fields(v.value(), f)) return e;
            out.value = face;
            return std::nullopt;
        }
        default: out.value = mine::Site::Shaft{}; return json::unit_payload(v.value());
    }
}

namespace {

// Reads one node into both halves of a tile, the first element into tile[0] and the second into
// tile[1]. from_tree has no overload for arrays, so Mining calls this helper instead.
Refusal tile_pair(const Value& node, std::array<std::int32_t, 2>& tile) {
    return fields::pair(node, tile[0], tile[1], json::tuple_of_size(2));
}

// The payload of a phase with named fields, read into `p`.
template <class P>
Refusal phase_fields(const json::VariantNode& v, P& p, std::span<const json::Field> f, miner::Phase& out) {
    // The reads must run before `p` is copied: `f` refers to the members of `p`, so copying first
    // would store its initial values.
    if (auto e = struct_fields(v, f)) return e;
    out.value = p;
    return std::nullopt;
}

}  // namespace

// The case numbers must match the positions in PHASE_NAMES. A phase inserted in the middle of that
// table shifts every later one, so the cases after it have to be renumbered together with it.
Refusal from_tree(const Value& node, miner::Phase& out) {
    using P = miner::Phase;
    auto read = json::read_variant(node, std::span<const std::string_view>(PHASE_NAMES));
    if (!read) return read.error();
    // `v` refers into `read`, which therefore has to stay alive through the whole switch.
    const json::VariantNode& v = read.value();
    switch (v.index) {
        // migrate_v1 gives every miner this phase, written as the bare string Idle without a
        // payload.
        case 0: out.value = P::Idle{}; return json::unit_payload(v);
        case 1: {
            P::ToSite p{};
            if (auto e = newtype(v, p.site)) return e;
            out.value = p;
            return std::nullopt;
        }
        case 2: {
            P::Mining p{};
            // The tile entry is built by hand to call tile_pair. Its lambda captures `p` by
            // reference, so the list must be used while `p` is alive, as phase_fields does before
            // this case returns.
            const json::Field f[] = {fields::of("site", p.site),
                                     json::Field{"tile", "", [&p](const Value& t) { return tile_pair(t, p.tile); }},
                                     fields::of("progress", p.progress)};
            return phase_fields(v, p, f, out);
        }
        case 3: {
            P::Collecting p{};
            const json::Field f[] = {fields::of("site", p.site), fields::of("item", p.item),
                                     fields::of("amount", p.amount), fields::of("left", p.left)};
            return phase_fields(v, p, f, out);
        }
        case 4: out.value = P::ToStore{}; return json::unit_payload(v);
        case 5: {
            P::Unloading p{};
            const json::Field f[] = {fields::of("left", p.left)};
            return phase_fields(v, p, f, out);
        }
        case 6: {
            P::ToTree p{};
            // The payload is the column itself, so no field name appears in the save.
            if (auto e = newtype(v, p.column)) return e;
            out.value = p;
            return std::nullopt;
        }
        case 7: {
            P::Chopping p{};
            const json::Field f[] = {fields::of("tree", p.tree), fields::of("left", p.left)};
            return phase_fields(v, p, f, out);
        }
        case 8: {
            P::Fetch p{};
            // The quoted names belong to the save format: a member can be renamed freely, but a
            // changed string no longer matches the key in existing saves.
            const json::Field f[] = {fields::of("to", p.to), fields::of("load", p.load)};
            return phase_fields(v, p, f, out);
        }
        case 9: {
            P::Loading p{};
            const json::Field f[] = {fields::of("to", p.to), fields::of("load", p.load), fields::of("left", p.left)};
            return phase_fields(v, p, f, out);
        }
        case 10: {
            P::Deliver p{};
            const json::Field f[] = {fields::of("to", p.to)};
            return phase_fields(v, p, f, out);
        }
        case 11: {
            P::Dropping p{};
            const json::Field f[] = {fields::of("to", p.to), fields::of("left", p.left)};
            return phase_fields(v, p, f, out);
        }
        case 12: {
            P::Build p{};
            const json::Field f[] = {fields::of("at", p.at)};
            return phase_fields(v, p, f, out);
        }
        case 13: {
            P::Pickup p{};
            const json::Field f[] = {fields::of("from", p.from)};
            return phase_fields(v, p, f, out);
        }
        // Cases 0 to 13 are handled above, so Taking is index 14. A phase added after it would be
        // read as Taking until it got its own case.
        default: {
            P::Taking p{};
            const json::Field f[] = {fields::of("from", p.from), fields::of("left", p.left)};
            return phase_fields(v, p, f, out);
        }
    }
}

}  // namespace mine_sim::snapshot
