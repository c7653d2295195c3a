/*
 * Spells a miner's phase as text, either the bare name or the name with its data. phase_text
 * visits the variant with Texter, which has one overload per phase; phases with named data build
 * their text through Fields, and the helpers above it format floats and item loads.
 */
#include "sim/mine_sim/miner/phase.hpp"

#include <cmath>

#include "engine/json/text.hpp"

namespace mine_sim::miner {

namespace {

std::string float_text(float v) {
    // Values that are not finite are spelled here, so f32_text only gets finite numbers.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0.0f ? "inf" : "-inf";
    return engine::json::f32_text(v);
}

std::string load_text(const ItemCounts& load) {
    std::string out = "{";
    bool first = true;
    for (const Item item : ALL_ITEMS) {
        // Items with a zero count are left out, so an empty load reads {}. The others follow the
        // order of ALL_ITEMS.
        if (load[item] == 0) continue;
        if (!first) out += ", ";
        first = false;
        out += item_name(item);
        out += ": ";
        out += std::to_string(load[item]);
    }
    return out + "}";
}

// "Name { a: 1, b: 2.0 }" from (key, value) pairs.
struct Fields {
    std::string text;
    explicit Fields(std::string_view name) : text(name) { text += " {"; }
    Fields& add(std::string_view key, const std::string& value) {
        // A text still ending in the opening brace has no field yet, so the first one gets no
        // comma. "Chopping {" grows to "Chopping { tree: 31" and then takes ", left: 7.0".
        if (text.back() != '{') text += ",";
        text += " ";
        text += key;
        text += ": ";
        text += value;
        return *this;
    }
    // Returns a new string and leaves text unclosed. The result owns its characters, so it
    // outlives the temporary Fields that the calls below chain on.
    std::string done() { return text + " }"; }
};

// std::visit needs a call for each alternative, so a phase added to the variant does not compile
// until it has an overload here. The names are written out again rather than taken from
// PHASE_NAMES, so renaming a phase means changing both.
struct Texter {
    std::string operator()(const Phase::Idle&) const { return "Idle"; }
    // The site's own text nests inside the brackets, as in ToSite(Face { level: 1, side: 0 }).
    std::string operator()(const Phase::ToSite& p) const { return "ToSite(" + mine::site_text(p.site) + ")"; }
    std::string operator()(const Phase::Mining& p) const {
        return Fields("Mining")
            .add("site", mine::site_text(p.site))
            .add("tile", "(" + std::to_string(p.tile[0]) + ", " + std::to_string(p.tile[1]) + ")")
            .add("progress", float_text(p.progress))
            .done();
    }
    std::string operator()(const Phase::Collecting& p) const {
        return Fields("Collecting")
            .add("site", mine::site_text(p.site))
            .add("item", std::string(item_name(p.item)))
            .add("amount", std::to_string(p.amount))
            .add("left", float_text(p.left))
            .done();
    }
    std::string operator()(const Phase::ToStore&) const { return "ToStore"; }
    std::string operator()(const Phase::Unloading& p) const {
        return Fields("Unloading").add("left", float_text(p.left)).done();
    }
    std::string operator()(const Phase::ToTree& p) const { return "ToTree(" + std::to_string(p.column) + ")"; }
    std::string operator()(const Phase::Chopping& p) const {
        return Fields("Chopping").add("tree", std::to_string(p.tree)).add("left", float_text(p.left)).done();
    }
    std::string operator()(const Phase::Fetch& p) const {
        return Fields("Fetch").add("to", std::to_string(p.to)).add("load", load_text(p.load)).done();
    }
    std::string operator()(const Phase::Loading& p) const {
        return Fields("Loading")
            .add("to", std::to_string(p.to))
            .add("load", load_text(p.load))
            .add("left", float_text(p.left))
            .done();
    }
    std::string operator()(const Phase::Deliver& p) const { return Fields("Deliver").add("to", std::to_string(p.to)).done(); }
    std::string operator()(const Phase::Dropping& p) const {
        return Fields("Dropping").add("to", std::to_string(p.to)).add("left", float_text(p.left)).done();
    }
    std::string operator()(const Phase::Build& p) const { return Fields("Build").add("at", std::to_string(p.at)).done(); }
    std::string operator()(const Phase::Pickup& p) const {
        return Fields("Pickup").add("from", std::to_string(p.from)).done();
    }
    std::string operator()(const Phase::Taking& p) const {
        return Fields("Taking").add("from", std::to_string(p.from)).add("left", float_text(p.left)).done();
    }
};

}  // namespace

// The variant's index picks the name, so PHASE_NAMES must list the phases in the order of the
// variant. The static_assert beside it compares only the counts; two swapped names would still
// compile.
std::string_view phase_name(const Phase& phase) { return PHASE_NAMES[phase.value.index()]; }

std::string phase_text(const Phase& phase) { return std::visit(Texter{}, phase.value); }

}  // namespace mine_sim::miner
