/*
 * Appends enums and variants of the simulation to a string as JSON text. An alternative without a
 * payload is written as its quoted name, and one with a payload as an object whose single key is
 * that name. The overloads nest: a phase writes its site, item or load through write_json again.
 * The functions only append to out, so the order of the calls is the order of the text, and each
 * brace opened must be closed by the same function.
 */
#include <cstddef>
#include <variant>

#include "engine/json/text.hpp"
#include "sim/mine_sim/snapshot/enum_names.hpp"
#include "sim/mine_sim/snapshot/write_json.hpp"
#include "sim/mine_sim/snapshot/write_json_out.hpp"

namespace mine_sim::snapshot {

namespace json = engine::json;

// The enumerator's number is the index into its name table in all of these, so a new enumerator
// needs its name at the same position.
void write_json(std::string& out, Item v) { out::name(out, ITEM_NAMES[static_cast<std::size_t>(v)]); }
void write_json(std::string& out, data::Kind v) { out::name(out, KIND_NAMES[static_cast<std::size_t>(v)]); }
void write_json(std::string& out, data::Process v) { out::name(out, PROCESS_NAMES[static_cast<std::size_t>(v)]); }
void write_json(std::string& out, data::Tech v) { out::name(out, TECH_NAMES[static_cast<std::size_t>(v)]); }
void write_json(std::string& out, data::Priority v) { out::name(out, PRIORITY_NAMES[static_cast<std::size_t>(v)]); }
void write_json(std::string& out, miner::Trait v) { out::name(out, TRAIT_NAMES[static_cast<std::size_t>(v)]); }

void write_json(std::string& out, const factory::Stage& v) {
    if (const auto* site = std::get_if<factory::Stage::Site>(&v.value)) {
        out::open_variant(out, "Site");
        out += '{';
        out::key(out, "built", true);
        out::f32(out, site->built);
        // The first brace closes the payload and the second the object begun by open_variant,
        // giving for example {"Site":{"built":0.5}}.
        out += "}}";
        return;
    }
    // STAGE_NAMES is indexed by the variant's position, so it has to follow the order of the
    // alternatives.
    out::name(out, STAGE_NAMES[v.value.index()]);
}

void write_json(std::string& out, const factory::Place& v) {
    if (const auto* g = std::get_if<factory::Place::Ground>(&v.value)) {
        out::open_variant(out, "Ground");
        out += '{';
        // The true marks the first field of an object, which takes no comma before it; later
        // fields leave the argument out. A place at x 3, y -1 gives {"Ground":{"x":3,"y":-1}}.
        out::key(out, "x", true);
        json::write_i64(out, g->x);
        out::key(out, "y");
        json::write_i64(out, g->y);
        out += "}}";
        return;
    }
    const auto& g = std::get<factory::Place::Gallery>(v.value);
    out::open_variant(out, "Gallery");
    out += '{';
    out::key(out, "level", true);
    json::write_u64(out, g.level);
    out::key(out, "side");
    json::write_u64(out, g.side);
    out::key(out, "at");
    out::f32(out, g.at);
    out += "}}";
}

void write_json(std::string& out, const factory::Job& v) {
    if (const auto* make = std::get_if<factory::Job::Make>(&v.value)) {
        out::open_variant(out, "Make");
        write_json(out, make->process);
        // One brace is enough here, because the payload is a bare name and not an object:
        // {"Make":name}.
        out += '}';
    } else if (const auto* study = std::get_if<factory::Job::Study>(&v.value)) {
        out::open_variant(out, "Study");
        write_json(out, study->tech);
        out += '}';
    } else {
        out::name(out, "Bore");
    }
}

void write_json(std::string& out, const mine::Site& v) {
    if (const auto* ore = std::get_if<mine::Site::Ore>(&v.value)) {
        out::open_variant(out, "Ore");
        out += '{';
        out::key(out, "level", true);
        json::write_u64(out, ore->level);
        out::key(out, "x");
        json::write_i64(out, ore->x);
        out += "}}";
    } else if (const auto* face = std::get_if<mine::Site::Face>(&v.value)) {
        out::open_variant(out, "Face");
        out += '{';
        out::key(out, "level", true);
        json::write_u64(out, face->level);
        out::key(out, "side");
        json::write_u64(out, face->side);
        out += "}}";
    } else {
        // The last branch takes every alternative other than Ore and Face and writes a bare name.
        out::name(out, "Shaft");
    }
}

namespace {

// The fields of one phase payload, in declared order.
struct PhaseFields {
    // A reference to the caller's string, so the visitor must not outlive it; it is made as a
    // temporary for a single std::visit call.
    std::string& out;

    // std::visit needs an overload for every alternative, so these four must exist. The phase
    // writer below deals with them before it visits, and their empty bodies are not reached from
    // there.
    void operator()(const miner::Phase::Idle&) const {}
    void operator()(const miner::Phase::ToStore&) const {}
    void operator()(const miner::Phase::ToSite&) const {}
    void operator()(const miner::Phase::ToTree&) const {}
    void operator()(const miner::Phase::Mining& p) const {
        out::key(out, "site", true);
        // The site is a variant itself, so a whole nested value is written after this key.
        write_json(out, p.site);
        out::key(out, "tile");
        out += '[';
        json::write_i64(out, p.tile[0]);
        out += ',';
        json::write_i64(out, p.tile[1]);
        out += ']';
        out::key(out, "progress");
        out::f32(out, p.progress);
    }
    void operator()(const miner::Phase::Collecting& p) const {
        out::key(out, "site", true);
        write_json(out, p.site);
        out::key(out, "item");
        write_json(out, p.item);
        out::key(out, "amount");
        json::write_u64(out, p.amount);
        left(p.left);
    }
    // This is the one phase where left is the first field, hence the true.
    void operator()(const miner::Phase::Unloading& p) const { left(p.left, true); }
    void operator()(const miner::Phase::Chopping& p) const {
        out::key(out, "tree", true);
        json::write_i64(out, p.tree);
        left(p.left);
    }
    void operator()(const miner::Phase::Fetch& p) const {
        out::key(out, "to", true);
        json::write_u64(out, p.to);
        out::key(out, "load");
        write_json(out, p.load);
    }
    void operator()(const miner::Phase::Loading& p) const {
        out::key(out, "to", true);
        json::write_u64(out, p.to);
        out::key(out, "load");
        write_json(out, p.load);
        left(p.left);
    }
    // From here on, id writes the leading building field, and phases with a timer add left after
    // it: to 7 with left 0.5 gives {"to":7,"left":0.5}.
    void operator()(const miner::Phase::Deliver& p) const { id("to", p.to); }
    void operator()(const miner::Phase::Dropping& p) const {
        id("to", p.to);
        left(p.left);
    }
    void operator()(const miner::Phase::Build& p) const { id("at", p.at); }
    void operator()(const miner::Phase::Pickup& p) const { id("from", p.from); }
    void operator()(const miner::Phase::Taking& p) const {
        id("from", p.from);
        left(p.left);
    }

    // It always writes its key as the first one, so it may only be called at the start of a
    // payload.
    void id(std::string_view k, std::uint32_t v) const {
        out::key(out, k, true);
        json::write_u64(out, v);
    }
    // By default it expects a field before it; pass true when there is none.
    void left(float v, bool first = false) const {
        out::key(out, "left", first);
        out::f32(out, v);
    }
};

}  // namespace

void write_json(std::string& out, const miner::Phase& v) {
    // PHASE_NAMES must follow the order of the variant's alternatives.
    const std::string_view n = PHASE_NAMES[v.value.index()];
    if (std::holds_alternative<miner::Phase::Idle>(v.value) || std::holds_alternative<miner::Phase::ToStore>(v.value)) {
        out::name(out, n);
        return;
    }
    out::open_variant(out, n);
    // ToSite and ToTree carry their single value directly, with no field name: ToTree with column
    // 12 has the payload 12. The remaining phases get an object filled by PhaseFields.
    if (const auto* to_site = std::get_if<miner::Phase::ToSite>(&v.value)) {
        write_json(out, to_site->site);
    } else if (const auto* to_tree = std::get_if<miner::Phase::ToTree>(&v.value)) {
        json::write_i64(out, to_tree->column);
    } else {
        out += '{';
        std::visit(PhaseFields{out}, v.value);
        out += '}';
    }
    // Closes the object begun by open_variant, for all three payload shapes.
    out += '}';
}

}  // namespace mine_sim::snapshot
