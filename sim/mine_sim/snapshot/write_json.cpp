/*
 * Turns a snapshot into JSON text by appending to a single string. snapshot_text starts the walk,
 * and a record's writer hands its nested parts to further write_json overloads, so the nesting of
 * the calls is the nesting of the text. Commas are placed by hand: a writer passes true to
 * out::key for the opening key of an object, and the loops carry their own first flag. Some small
 * records are written as bare arrays without field names, so there the order of the appends is
 * itself the format that a reader has to match.
 */
#include "sim/mine_sim/snapshot/write_json.hpp"

#include "engine/json/text.hpp"
#include "sim/mine_sim/snapshot/enum_names.hpp"
#include "sim/mine_sim/snapshot/write_json_out.hpp"

namespace mine_sim::snapshot {

namespace json = engine::json;

namespace {

// The overload for an element type has to be declared above this template, as the header does.
// Ordinary lookup from a template sees only earlier declarations, and element types from other
// namespaces, such as mine::Level, do not bring this namespace in. An empty container gives [].
template <class T>
void write_array(std::string& out, const T& items) {
    out += '[';
    bool first = true;
    for (const auto& item : items) {
        if (!first) out += ',';
        first = false;
        write_json(out, item);
    }
    out += ']';
}

}  // namespace

void write_json(std::string& out, const ItemCounts& v) {
    out += '{';
    bool first = true;
    for (const Item item : ALL_ITEMS) {
        // Zero counts leave gaps, so the comma hangs on whether a count was already written, not
        // on the position in ALL_ITEMS. With nothing but zeros the result is {}.
        if (v[item] == 0) continue;
        if (!first) out += ',';
        first = false;
        // Going through the item's own overload spells a key here the same way as an item
        // elsewhere in the save.
        write_json(out, item);
        out += ':';
        json::write_u64(out, v[item]);
    }
    out += '}';
}

void write_json(std::string& out, const Clock& v) {
    out += '{';
    out::key(out, "tick", true);
    json::write_u64(out, v.tick);
    out += '}';
}

void write_json(std::string& out, const mine::Level& v) {
    out += '{';
    out::key(out, "floor", true);
    json::write_i64(out, v.floor);
    out::key(out, "len");
    out += '[';
    json::write_i64(out, v.len[0]);
    out += ',';
    json::write_i64(out, v.len[1]);
    out += "]}";
}

void write_json(std::string& out, const mine::Mine& v) {
    out += '{';
    out::key(out, "shaft", true);
    json::write_i64(out, v.shaft);
    out::key(out, "levels");
    write_array(out, v.levels);
    out::key(out, "ores");
    out += '[';
    bool first = true;
    // An ore is a pair without field names: level 2 at x -14 becomes [2,-14].
    for (const auto& [level, x] : v.ores) {
        if (!first) out += ',';
        first = false;
        out += '[';
        json::write_u64(out, level);
        out += ',';
        json::write_i64(out, x);
        out += ']';
    }
    out += "]}";
}

void write_json(std::string& out, const Ledger& v) {
    out += '{';
    out::key(out, "mined", true);
    write_json(out, v.mined);
    out::key(out, "made");
    write_json(out, v.made);
    out::key(out, "used");
    write_json(out, v.used);
    out += '}';
}

void write_json(std::string& out, const Store& v) {
    out += '{';
    out::key(out, "stock", true);
    write_json(out, v.stock);
    out::key(out, "ledger");
    write_json(out, v.ledger);
    out::key(out, "dug");
    json::write_u64(out, v.dug);
    out::key(out, "drilled");
    json::write_u64(out, v.drilled);
    out::key(out, "recent");
    out += '[';
    bool first = true;
    // Keeps the deque's order, oldest unload first, as [tick,amount]: 12 items at tick 90 become
    // [90,12].
    for (const Unload& u : v.recent) {
        if (!first) out += ',';
        first = false;
        out += '[';
        json::write_u64(out, u.tick);
        out += ',';
        json::write_u64(out, u.amount);
        out += ']';
    }
    out += "]}";
}

void write_json(std::string& out, const world::Pad& v) {
    out += '{';
    out::key(out, "from", true);
    json::write_i64(out, v.from);
    out::key(out, "to");
    json::write_i64(out, v.to);
    out::key(out, "y");
    json::write_i64(out, v.y);
    out += '}';
}

void write_json(std::string& out, const factory::Order& v) {
    out += '{';
    out::key(out, "target", true);
    json::write_u64(out, v.target);
    out::key(out, "priority");
    write_json(out, v.priority);
    out += '}';
}

void write_json(std::string& out, const factory::Building& v) {
    out += '{';
    out::key(out, "id", true);
    json::write_u64(out, v.id);
    out::key(out, "kind");
    write_json(out, v.kind);
    out::key(out, "place");
    write_json(out, v.place);
    out::key(out, "stage");
    write_json(out, v.stage);
    out::key(out, "cost");
    write_json(out, v.cost);
    out::key(out, "input");
    write_json(out, v.input);
    out::key(out, "output");
    write_json(out, v.output);
    out::key(out, "job");
    // The key is written in both cases: null stands for no job, a two-element array for a job
    // followed by its progress.
    if (v.job) {
        out += '[';
        write_json(out, v.job->job);
        out += ',';
        out::f32(out, v.job->progress);
        out += ']';
    } else {
        json::write_null(out);
    }
    out += '}';
}

void write_json(std::string& out, const factory::Factory& v) {
    out += '{';
    out::key(out, "buildings", true);
    write_array(out, v.buildings);
    out::key(out, "next_id");
    json::write_u64(out, v.next_id);
    out::key(out, "orders");
    out += '{';
    bool first = true;
    for (const auto& [process, order] : v.orders) {
        // The enum's number indexes the name table without a range check, so PROCESS_NAMES needs
        // an entry for each process, in enum order. out::key copies the name unescaped. TECH_NAMES
        // below is used the same way.
        out::key(out, PROCESS_NAMES[static_cast<std::size_t>(process)], first);
        first = false;
        write_json(out, order);
    }
    out += '}';
    out::key(out, "wood_target");
    json::write_u64(out, v.wood_target);
    out::key(out, "known");
    write_array(out, v.known);
    out::key(out, "queue");
    write_array(out, v.queue);
    out::key(out, "rounds");
    out += '{';
    // Reset for the next object: a non-empty orders map leaves the flag false, which would put a
    // comma right after the opening brace.
    first = true;
    for (const auto& [tech, rounds] : v.rounds) {
        out::key(out, TECH_NAMES[static_cast<std::size_t>(tech)], first);
        first = false;
        json::write_u64(out, rounds);
    }
    out += '}';
    out::key(out, "stumps");
    out += '{';
    first = true;
    // JSON keys must be strings, so the column number is quoted by hand: column -7 with tick 300
    // becomes "-7":300.
    for (const auto& [column, tick] : v.stumps) {
        if (!first) out += ',';
        first = false;
        out += '"';
        json::write_i64(out, column);
        out += "\":";
        json::write_u64(out, tick);
    }
    out += "}}";
}

void write_json(std::string& out, const miner::Miner& v) {
    out += '{';
    out::key(out, "id", true);
    json::write_u64(out, v.id);
    out::key(out, "name");
    // The name is data, not a fixed key, so it goes through json::write_string instead of being
    // copied between quotes.
    json::write_string(out, v.name);
    out::key(out, "look");
    json::write_u64(out, v.look);
    out::key(out, "quirk");
    write_json(out, v.quirk);
    out::key(out, "walk");
    out::f32(out, v.walk);
    out::key(out, "climb");
    out::f32(out, v.climb);
    out::key(out, "dig");
    out::f32(out, v.dig);
    out::key(out, "capacity");
    json::write_u64(out, v.capacity);
    out::key(out, "xp");
    json::write_u64(out, v.xp);
    out += '}';
}

void write_json(std::string& out, const miner::Body& v) {
    out += '{';
    out::key(out, "x", true);
    out::f32(out, v.x);
    out::key(out, "y");
    out::f32(out, v.y);
    out::key(out, "lift");
    out::f32(out, v.lift);
    out::key(out, "facing");
    out::f32(out, v.facing);
    out::key(out, "phase");
    write_json(out, v.phase);
    out::key(out, "climbing");
    json::write_bool(out, v.climbing);
    out::key(out, "swing");
    out::f32(out, v.swing);
    out += '}';
}

// Adds no wrapper of its own: a bag appears as a plain object of item counts.
void write_json(std::string& out, const miner::Bag& v) { write_json(out, v.items); }

void write_json(std::string& out, const MinerEntry& v) {
    out += '[';
    write_json(out, v.miner);
    out += ',';
    write_json(out, v.body);
    out += ',';
    write_json(out, v.bag);
    out += ']';
}

void write_json(std::string& out, const EditsEntry& v) {
    out += '[';
    json::write_i64(out, v.cx);
    out += ',';
    json::write_i64(out, v.cy);
    out += ",[";
    bool first = true;
    // Tiles are [index,packed] pairs after the chunk's coordinates: chunk (-1, 2) with value 3 at
    // index 17 gives [-1,2,[[17,3]]].
    for (const auto& [index, tile] : v.tiles) {
        if (!first) out += ',';
        first = false;
        out += '[';
        json::write_u64(out, index);
        out += ',';
        json::write_u64(out, tile);
        out += ']';
    }
    out += "]]";
}

// The ground is saved as seed, edits and pads, the parts that terrain_from_parts takes. Cached
// chunks are left out because ensure_chunk can rebuild them from the seed and the edits. The order
// of the pads matters, since the earliest pad that holds a column decides its height.
void write_json(std::string& out, const Snapshot& v) {
    out += '{';
    out::key(out, "version", true);
    json::write_u64(out, v.version);
    out::key(out, "seed");
    json::write_u64(out, v.seed);
    out::key(out, "clock");
    write_json(out, v.clock);
    out::key(out, "mine");
    write_json(out, v.mine);
    out::key(out, "store");
    write_json(out, v.store);
    out::key(out, "factory");
    write_json(out, v.factory);
    out::key(out, "miners");
    write_array(out, v.miners);
    out::key(out, "edits");
    write_array(out, v.edits);
    out::key(out, "pads");
    write_array(out, v.pads);
    out += '}';
}

std::string snapshot_text(const Snapshot& snapshot) {
    std::string out;
    // Only a starting capacity to save reallocations; the string still grows if the text is
    // longer. The size counts entries of edits, not tiles, so 100 entries reserve 10496 bytes.
    out.reserve(4096 + snapshot.edits.size() * 64);
    write_json(out, snapshot);
    return out;
}

}  // namespace mine_sim::snapshot
