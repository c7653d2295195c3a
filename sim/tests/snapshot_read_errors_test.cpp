/*
 * Checks how from_tree turns parsed JSON into the records of a save, and above all the exact
 * wording when it refuses. read_as parses a fragment, reads it as one type and returns "ok" or the
 * message; as wraps that for a type, so one table of Case rows can mix many types. The builder
 * functions supply whole valid records in which a case changes a single part. The last test looks
 * at the values instead: what is sorted, merged, kept in order or cleared on reading.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "engine/json/messages.hpp"
#include "engine/json/reader.hpp"
#include "sim/mine_sim/snapshot/from_tree.hpp"

using namespace mine_sim;
using namespace mine_sim::snapshot;

namespace {

// The reader's refusal of a JSON fragment as T, or "ok".
template <class T>
std::string read_as(std::string_view text) {
    // A fragment that is not valid JSON gets its own prefix, so a typing slip in a test row cannot
    // pass for a refusal by from_tree.
    auto tree = engine::json::parse(text);
    if (!tree) return "parse error: " + tree.error().text();
    T out{};
    // from_tree returns an error or nothing, so a value here means refusal. What landed in out is
    // not looked at; the last test does that.
    if (auto e = from_tree(tree.value(), out)) return e->text();
    return "ok";
}

// type is just a label for the failure output; read decides which record the JSON is read as, so
// the two have to be kept in step by hand.
struct Case {
    const char* type;
    std::function<std::string(std::string_view)> read;
    std::string json;
    std::string want;
};

// Hides the type behind one common signature, which lets rows for different records share an
// array.
template <class T>
std::function<std::string(std::string_view)> as() {
    return read_as<T>;
}

// Fragments of whole records, so each case changes one thing.
const std::string LEVEL = R"({"floor":6,"len":[7,10]})";
// Whole and valid, with the fields in the order that the array form of a miner uses.
const std::string MINER =
    R"({"id":1,"name":"Jožo","look":7,"quirk":"Swift","walk":2.1,"climb":1.7,"dig":1.0,"capacity":7,"xp":0})";
const std::string BODY =
    R"({"x":-5.0,"y":0.0,"lift":0.0,"facing":1.0,"phase":"Idle","climbing":false,"swing":0.0})";

// An empty argument leaves that field out, to test for missing fields. Anything else is pasted in
// as raw JSON, so a string value has to carry its own quotes.
std::string store_with(const std::string& dug, const std::string& recent) {
    std::string s = R"({"stock":{},"ledger":{"mined":{},"made":{},"used":{}},"drilled":0)";
    if (!dug.empty()) s += R"(,"dug":)" + dug;
    if (!recent.empty()) s += R"(,"recent":)" + recent;
    return s + "}";
}

// With an empty job the key is absent, which is a different input from the text "null"; both have
// to load.
std::string building_with(const std::string& job) {
    std::string s =
        R"({"id":3,"kind":"Sawmill","place":{"Ground":{"x":20,"y":0}},"stage":"Ready","cost":{},"input":{},"output":{})";
    if (!job.empty()) s += R"(,"job":)" + job;
    return s + "}";
}

// orders is left out on purpose, so a valid factory needs it in extra. extra may also repeat a key
// already written, such as known or rounds: the later value wins, and so a faulty one can be put
// in without a second template.
std::string factory_with(const std::string& extra, bool stumps = true) {
    std::string s = R"({"buildings":[],"next_id":4,"wood_target":20,"known":[],"queue":[],"rounds":{})";
    if (stumps) s += R"(,"stumps":{})";
    return s + extra + "}";
}

// Builds a whole body around the given phase, not the phase alone. The float test overwrites the
// character at offset 5, the value of x, so x has to stay the first field.
std::string phase(const std::string& p) { return R"({"x":0,"y":0,"lift":0,"facing":1,"climbing":false,"swing":0,"phase":)" + p + "}"; }

// Compared word for word, so the order, commas and backticks have to match the message. A new
// phase has to be added here at the place where the message lists it.
const std::string PHASE_LIST =
    "`Idle`, `ToSite`, `Mining`, `Collecting`, `ToStore`, `Unloading`, `ToTree`, `Chopping`, `Fetch`, `Loading`, "
    "`Deliver`, `Dropping`, `Build`, `Pickup`, `Taking`";
// These 17 names are also the accepted keys of an item count, and their spelling is
// case-sensitive: "wood" is refused.
const std::string ITEM_LIST =
    "`Earth`, `Stone`, `Coal`, `Copper`, `Iron`, `Gold`, `Amethyst`, `Fossil`, `Wood`, `Plank`, `IronBar`, "
    "`CopperBar`, `Steel`, `Fitting`, `Bushing`, `Gear`, `Drill`";
const std::string PROCESS_LIST =
    "`SawPlanks`, `SmeltIron`, `SmeltCopper`, `MakeSteel`, `ForgeFittings`, `ForgeBushings`, `CutGears`, "
    "`AssembleDrill`";

}  // namespace

TEST(SnapshotReadErrors, WorldRecords) {
    // Nearly every part is faulty, yet one message comes back: that of clock, the first faulty
    // part in the order of the record. This fixes the order of reading as well as the wording.
    const std::string clock_and_mine_faulty =
        R"({"version":2,"seed":1,"clock":{"tick":-1},"mine":{"shaft":"x"},"store":0,"factory":0,"miners":0,"edits":0,"pads":0})";
    // A record may be an object or an array of its fields in order. Objects may carry unknown keys
    // and any key order, but names are case-sensitive; arrays need the exact length, and too few
    // and too many elements are worded differently. A number of the right kind but outside its
    // range is an "invalid value", a wrong kind an "invalid type", and 12.0 is a wrong kind for an
    // integer although it is whole. With several fields missing, the first is named: an empty
    // Level lacks floor.
    const Case cases[] = {
        {"Clock", as<Clock>(), R"({"tick":5,"speed":9})", "ok"},
        {"Clock", as<Clock>(), "[5]", "ok"},
        {"Clock", as<Clock>(), "[5,6]", "invalid length 2, expected fewer elements in array"},
        {"Clock", as<Clock>(), "[]", "invalid length 0, expected struct Clock with 1 element"},
        {"Clock", as<Clock>(), "{}", "missing field `tick`"},
        {"Clock", as<Clock>(), "null", "invalid type: null, expected struct Clock"},
        {"Clock", as<Clock>(), R"({"Tick":5})", "missing field `tick`"},
        {"Clock", as<Clock>(), R"({"tick":-1})", "invalid value: integer `-1`, expected u64"},
        {"Clock", as<Clock>(), R"({"tick":"5"})", "invalid type: string \"5\", expected u64"},
        {"Level", as<mine::Level>(), LEVEL, "ok"},
        {"Level", as<mine::Level>(), R"({"len":[7,10],"floor":6})", "ok"},
        {"Level", as<mine::Level>(), "[6,[7,10]]", "ok"},
        {"Level", as<mine::Level>(), "[6]", "invalid length 1, expected struct Level with 2 elements"},
        {"Level", as<mine::Level>(), R"({"floor":6,"len":[6]})", "invalid length 1, expected an array of length 2"},
        {"Level", as<mine::Level>(), R"({"floor":6,"len":[6,0,0]})",
         "invalid length 3, expected fewer elements in array"},
        {"Level", as<mine::Level>(), R"({"floor":6,"len":{}})", "invalid type: map, expected an array of length 2"},
        {"Level", as<mine::Level>(), "{}", "missing field `floor`"},
        {"Level", as<mine::Level>(), R"({"floor":6})", "missing field `len`"},
        {"Level", as<mine::Level>(), R"({"floor":2147483648,"len":[0,0]})",
         "invalid value: integer `2147483648`, expected i32"},
        {"Mine", as<mine::Mine>(), R"({"shaft":6,"levels":[],"ores":[[0,3],[0,3]]})", "ok"},
        {"Mine", as<mine::Mine>(), R"({"shaft":6,"levels":[],"ores":[[0]]})",
         "invalid length 1, expected a tuple of size 2"},
        {"Mine", as<mine::Mine>(), R"({"shaft":6,"levels":[],"ores":[[-1,3]]})",
         "invalid value: integer `-1`, expected usize"},
        {"Mine", as<mine::Mine>(), R"({"shaft":6,"levels":{},"ores":[]})", "invalid type: map, expected a sequence"},
        {"Mine", as<mine::Mine>(), R"({"shaft":6,"levels":[],"ores":[5]})",
         "invalid type: integer `5`, expected a tuple of size 2"},
        {"Mine", as<mine::Mine>(), "true", "invalid type: boolean `true`, expected struct Mine"},
        {"Store", as<Store>(), store_with("0", "[[100,2]]"), "ok"},
        {"Store", as<Store>(), store_with("0", "[[100,2.5]]"), "invalid type: floating point `2.5`, expected u32"},
        {"Store", as<Store>(), store_with("12.0", "[]"), "invalid type: floating point `12.0`, expected u64"},
        {"Store", as<Store>(), store_with("\"x\"", ""), "invalid type: string \"x\", expected u64"},
        {"Store", as<Store>(), store_with("0", ""), "missing field `recent`"},
        {"Store", as<Store>(), R"([{},{"mined":{},"made":{},"used":{}},0,0])", "invalid length 4, expected struct Store with 5 elements"},
        {"Ledger", as<Ledger>(), "[{},{}]", "invalid length 2, expected struct Ledger with 3 elements"},
        {"Pad", as<world::Pad>(), R"({"from":3,"to":1,"y":0})", "ok"},
        {"Pad", as<world::Pad>(), "1", "invalid type: integer `1`, expected struct Pad"},
        {"Pad", as<world::Pad>(), "[1,2]", "invalid length 2, expected struct Pad with 3 elements"},
        {"edits", as<EditsEntry>(), "[0,-1,[]]", "ok"},
        {"edits", as<EditsEntry>(), "[0,0,[[256,1]]]", "invalid value: integer `256`, expected u8"},
        {"edits", as<EditsEntry>(), "[0,0,[[1,65536]]]", "invalid value: integer `65536`, expected u16"},
        {"edits", as<EditsEntry>(), "[0,0]", "invalid length 2, expected a tuple of size 3"},
        {"edits", as<EditsEntry>(), "[0,0,[],1]", "invalid length 4, expected fewer elements in array"},
        {"Snapshot", as<Snapshot>(), clock_and_mine_faulty, "invalid value: integer `-1`, expected u64"},
        {"Snapshot", as<Snapshot>(), "[]", "invalid length 0, expected struct Snapshot with 9 elements"},
    };
    // Type and fragment are printed on failure, since the rows share this one line and could not
    // be told apart by it.
    for (const Case& c : cases) EXPECT_EQ(c.read(c.json), c.want) << c.type << " " << c.json;
}

TEST(SnapshotReadErrors, FactoryRecords) {
    // In the object form a building's job may be absent or null, and both mean no job. The array
    // form is stricter: its eighth element has to be there, so seven elements are refused although
    // only the job is missing. A job that is present has to be a pair of exactly two, and null is
    // not taken for its number. Keys of stumps are integers in quotes and have to be numeric to
    // the last character: "12a" is refused just like "x1". Process names used as keys of orders
    // are checked like any other variant name.
    const Case cases[] = {
        {"Building", as<factory::Building>(), building_with(""), "ok"},
        {"Building", as<factory::Building>(), building_with("null"), "ok"},
        {"Building", as<factory::Building>(), building_with(R"(["Bore",0.5])"), "ok"},
        {"Building", as<factory::Building>(), building_with(R"(["Bore"])"),
         "invalid length 1, expected a tuple of size 2"},
        {"Building", as<factory::Building>(), building_with(R"(["Bore",0.5,1])"),
         "invalid length 3, expected fewer elements in array"},
        {"Building", as<factory::Building>(), building_with(R"(["Bore",null])"), "invalid type: null, expected f32"},
        {"Building", as<factory::Building>(), building_with(R"("Bore")"),
         "invalid type: string \"Bore\", expected a tuple of size 2"},
        {"Building", as<factory::Building>(), R"([3,"Sawmill",{"Ground":{"x":20,"y":0}},"Ready",{},{},{}])",
         "invalid length 7, expected struct Building with 8 elements"},
        {"Building", as<factory::Building>(), R"([3,"Sawmill",{"Ground":{"x":20,"y":0}},"Ready",{},{},{},null,1])",
         "invalid length 9, expected fewer elements in array"},
        {"Building", as<factory::Building>(),
         R"([3,"Sawmill",{"Ground":{"x":20,"y":0}},"Ready",{"Earth":3},{"Wood":1},{},[{"Make":"SawPlanks"},0.25]])",
         "ok"},
        {"Building", as<factory::Building>(), "\"x\"", "invalid type: string \"x\", expected struct Building"},
        {"Order", as<factory::Order>(), R"({"target":30,"priority":"High"})", "ok"},
        {"Order", as<factory::Order>(), R"({"target":30})", "missing field `priority`"},
        {"Order", as<factory::Order>(), "[30]", "invalid length 1, expected struct Order with 2 elements"},
        {"Order", as<factory::Order>(), "null", "invalid type: null, expected struct Order"},
        {"Factory", as<factory::Factory>(), factory_with(R"(,"orders":{})"), "ok"},
        {"Factory", as<factory::Factory>(), factory_with(R"(,"orders":[])"), "invalid type: sequence, expected a map"},
        {"Factory", as<factory::Factory>(), factory_with(R"(,"orders":{"sawplanks":{"target":1,"priority":"Low"}})"),
         "unknown variant `sawplanks`, expected one of " + PROCESS_LIST},
        {"Factory", as<factory::Factory>(), factory_with(R"(,"orders":{})", false), "missing field `stumps`"},
        {"Factory", as<factory::Factory>(),
         R"({"buildings":[],"next_id":4,"orders":{},"wood_target":20,"known":[],"queue":[],"rounds":{},"stumps":{"x1":4000}})",
         "invalid value: expected key to be a number in quotes"},
        {"Factory", as<factory::Factory>(),
         R"({"buildings":[],"next_id":4,"orders":{},"wood_target":20,"known":[],"queue":[],"rounds":{},"stumps":{"12a":4000}})",
         "invalid value: expected key to be a number in quotes"},
        {"Factory", as<factory::Factory>(),
         R"({"buildings":[],"next_id":-1,"orders":{},"wood_target":20,"known":[],"queue":[],"rounds":{},"stumps":{}})",
         "invalid value: integer `-1`, expected u32"},
        {"Factory", as<factory::Factory>(), factory_with(R"(,"orders":{},"known":{})"),
         "invalid type: map, expected a sequence"},
        {"Factory", as<factory::Factory>(), factory_with(R"(,"orders":{},"rounds":{"Smelting":-2})"),
         "invalid value: integer `-2`, expected u32"},
        {"Factory", as<factory::Factory>(), "[[],1,{},20,[],[],{}]",
         "invalid length 7, expected struct Factory with 8 elements"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(c.json), c.want) << c.type << " " << c.json;
}

// The same reading rules serve plain lists of names, such as Priority and Kind, and variants that
// carry data, such as Phase, Place, Site, Job and Stage.
TEST(SnapshotReadErrors, Enumerations) {
    // A variant without data is its bare name or an object with null under that name; one with
    // data needs an object with exactly one key, so both no keys and two keys are refused. A bare
    // name that lacks its data tells which sort was expected: "newtype variant" for a single
    // value, as in ToSite, "struct variant" for named fields, as in Mining. Those named fields
    // have to be an object, unlike a whole record, which may also be an array, but unknown keys
    // among them are ignored. Two choices are joined by "or", longer lists start with "one of".
    const Case cases[] = {
        {"Phase", as<miner::Phase>(), R"("Idle")", "ok"},
        {"Phase", as<miner::Phase>(), R"({"Idle":null})", "ok"},
        {"Phase", as<miner::Phase>(), R"({"Idle":0})", "invalid type: integer `0`, expected unit"},
        {"Phase", as<miner::Phase>(), "{}", "invalid value: map, expected map with a single key"},
        {"Phase", as<miner::Phase>(), R"({"Idle":null,"ToStore":null})",
         "invalid value: map, expected map with a single key"},
        {"Phase", as<miner::Phase>(), R"("idle")", "unknown variant `idle`, expected one of " + PHASE_LIST},
        {"Phase", as<miner::Phase>(), R"("ToSite")", "invalid type: unit variant, expected newtype variant"},
        {"Phase", as<miner::Phase>(), R"("Mining")", "invalid type: unit variant, expected struct variant"},
        {"Phase", as<miner::Phase>(), R"({"Mining":["Shaft",[0,1],0.5]})",
         "invalid type: sequence, expected struct variant"},
        {"Phase", as<miner::Phase>(), R"({"Mining":{"site":"Shaft","tile":[0,1],"progress":0.5,"extra":[{}]}})", "ok"},
        {"Phase", as<miner::Phase>(), R"({"Mining":{"site":"Shaft","tile":[0],"progress":0.5}})",
         "invalid length 1, expected a tuple of size 2"},
        {"Phase", as<miner::Phase>(), R"({"Mining":{"site":"Shaft","tile":[0,1,2],"progress":0.5}})",
         "invalid length 3, expected fewer elements in array"},
        {"Phase", as<miner::Phase>(), R"({"Mining":{"site":"Shaft","tile":5,"progress":0.5}})",
         "invalid type: integer `5`, expected a tuple of size 2"},
        {"Phase", as<miner::Phase>(), R"({"Mining":{"progress":0.5}})", "missing field `site`"},
        {"Phase", as<miner::Phase>(), R"({"Unloading":{"left":null}})", "invalid type: null, expected f32"},
        {"Phase", as<miner::Phase>(), R"({"Fetch":{"to":3,"load":{"Wood":4}}})", "ok"},
        {"Phase", as<miner::Phase>(), R"({"Fetch":{"load":{"Wood":4}}})", "missing field `to`"},
        {"Phase", as<miner::Phase>(), R"({"ToTree":-3})", "ok"},
        {"Phase", as<miner::Phase>(), R"({"ToTree":"x"})", "invalid type: string \"x\", expected i32"},
        {"Phase", as<miner::Phase>(), "[]", "invalid type: sequence, expected string or map"},
        {"Priority", as<data::Priority>(), "5", "invalid type: integer `5`, expected string or map"},
        {"Priority", as<data::Priority>(), "[1]", "invalid type: sequence, expected string or map"},
        {"Priority", as<data::Priority>(), R"("Normal")", "ok"},
        {"Place", as<factory::Place>(), R"("Roof")", "unknown variant `Roof`, expected `Ground` or `Gallery`"},
        {"Place", as<factory::Place>(), R"("Ground")", "invalid type: unit variant, expected struct variant"},
        {"Place", as<factory::Place>(), R"({"Gallery":{"level":0,"side":1,"at":2}})", "ok"},
        {"Place", as<factory::Place>(), R"({"Gallery":{"level":-1,"side":1,"at":2}})",
         "invalid value: integer `-1`, expected usize"},
        {"Site", as<mine::Site>(), R"("Ore")", "invalid type: unit variant, expected struct variant"},
        {"Site", as<mine::Site>(), R"({"Shaft":1})", "invalid type: integer `1`, expected unit"},
        {"Job", as<factory::Job>(), R"("Make")", "invalid type: unit variant, expected newtype variant"},
        {"Job", as<factory::Job>(), R"("Study")", "invalid type: unit variant, expected newtype variant"},
        {"Job", as<factory::Job>(), R"({"Study":"Drilling"})", "ok"},
        {"Job", as<factory::Job>(), R"({"Study":"Mining"})",
         "unknown variant `Mining`, expected one of `Carpentry`, `Smelting`, `Forging`, `Mechanics`, `Steelmaking`, "
         "`Engineering`, `Drilling`, `SteamPower`, `Hoist`, `Carts`, `Railway`"},
        {"Stage", as<factory::Stage>(), R"({"Site":{"built":0.5}})", "ok"},
        {"Stage", as<factory::Stage>(), R"({"Site":{}})", "missing field `built`"},
        {"Trait", as<miner::Trait>(), R"("Lazy")",
         "unknown variant `Lazy`, expected one of `Steady`, `Strong`, `Swift`, `Hardy`"},
        {"Kind", as<data::Kind>(), R"("Drill")", "ok"},
    };
    // An unknown name has to be answered with the full list of choices, so adding a variant to one
    // of these types changes the wanted text of its rows.
    for (const Case& c : cases) EXPECT_EQ(c.read(c.json), c.want) << c.type << " " << c.json;
}

// Covers the triple of miner, body and bag, then each part by itself.
TEST(SnapshotReadErrors, MinersAndItemCounts) {
    // The bag is a map from item name to count here; the list of counts from version 1 is refused
    // at this level and has to be converted before.
    const std::string entry = "[" + MINER + "," + BODY + ",{}]";
    // The triple itself has to be an array of three. Counts have to fit 32 bits: 4294967296 is
    // refused here, whereas the migration of a version-1 stock cuts larger numbers down. An empty
    // name is valid text, and whole numbers are taken where a float is wanted, as in "dig":1, but
    // not where a boolean is: climbing refuses 1. An item name has to match in full, so "Woods" is
    // as unknown as "wood".
    const Case cases[] = {
        {"entry", as<MinerEntry>(), entry, "ok"},
        {"entry", as<MinerEntry>(), "[" + MINER + "," + BODY + "]", "invalid length 2, expected a tuple of size 3"},
        {"entry", as<MinerEntry>(), "[" + MINER + "," + BODY + ",{},{}]",
         "invalid length 4, expected fewer elements in array"},
        {"entry", as<MinerEntry>(), "{}", "invalid type: map, expected a tuple of size 3"},
        {"entry", as<MinerEntry>(), "[" + MINER + "," + BODY + ",[]]", "invalid type: sequence, expected a map"},
        {"Miner", as<miner::Miner>(), R"([1,"Jožo",7,"Swift",2.1,1.7,1.0,7,0])", "ok"},
        {"Miner", as<miner::Miner>(), R"([1,"Jožo",7,"Swift",2.1,1.7,1.0,7])",
         "invalid length 8, expected struct Miner with 9 elements"},
        {"Miner", as<miner::Miner>(), R"([1,"Jožo",7,"Swift",2.1,1.7,1.0,7,0,0])",
         "invalid length 10, expected fewer elements in array"},
        {"Miner", as<miner::Miner>(), R"({"id":1,"name":"","look":7,"quirk":"Swift","walk":2.1,"climb":1.7,"dig":1,"capacity":7,"xp":0,"hat":[]})",
         "ok"},
        {"Miner", as<miner::Miner>(), R"({"id":1,"name":"","look":7,"quirk":"Swift","walk":2.1,"climb":1.7,"dig":1,"capacity":7})",
         "missing field `xp`"},
        {"Miner", as<miner::Miner>(), R"({"name":"","look":7,"quirk":"Swift","walk":2.1,"climb":1.7,"dig":1,"capacity":7})",
         "missing field `id`"},
        {"Miner", as<miner::Miner>(), R"({"id":1,"name":5,"look":7,"quirk":"Swift","walk":2.1,"climb":1.7,"dig":1,"capacity":7,"xp":0})",
         "invalid type: integer `5`, expected a string"},
        {"Miner", as<miner::Miner>(), R"({"id":1,"name":"","look":7,"quirk":"Swift","walk":2.1,"climb":1.7,"dig":1,"capacity":-1,"xp":0})",
         "invalid value: integer `-1`, expected u32"},
        {"Miner", as<miner::Miner>(), "1", "invalid type: integer `1`, expected struct Miner"},
        {"Body", as<miner::Body>(), R"({"x":0,"y":0,"lift":0,"facing":1,"climbing":false,"swing":0})",
         "missing field `phase`"},
        {"Body", as<miner::Body>(), phase("\"Idle\"").replace(phase("\"Idle\"").find("false"), 5, "1"),
         "invalid type: integer `1`, expected a boolean"},
        {"Body", as<miner::Body>(), R"([0,0,0,1,"Idle",false])",
         "invalid length 6, expected struct Body with 7 elements"},
        {"Body", as<miner::Body>(), R"([null,0,0,1,"Idle",false,0])", "invalid type: null, expected f32"},
        {"Body", as<miner::Body>(), "\"x\"", "invalid type: string \"x\", expected struct Body"},
        {"counts", as<ItemCounts>(), R"({"Wood":4,"Earth":0})", "ok"},
        {"counts", as<ItemCounts>(), "[3,4]", "invalid type: sequence, expected a map"},
        {"counts", as<ItemCounts>(), "null", "invalid type: null, expected a map"},
        {"counts", as<ItemCounts>(), R"({"wood":1})", "unknown variant `wood`, expected one of " + ITEM_LIST},
        {"counts", as<ItemCounts>(), R"({"Woods":1})", "unknown variant `Woods`, expected one of " + ITEM_LIST},
        {"counts", as<ItemCounts>(), R"({"Wood":-1})", "invalid value: integer `-1`, expected u32"},
        {"counts", as<ItemCounts>(), R"({"Wood":1.5})", "invalid type: floating point `1.5`, expected u32"},
        {"counts", as<ItemCounts>(), R"({"Wood":4294967296})", "invalid value: integer `4294967296`, expected u32"},
        // Several faulty keys: the first in byte order is named.
        {"counts", as<ItemCounts>(), R"({"Zinc":1,"Brass":1})", "unknown variant `Brass`, expected one of " + ITEM_LIST},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(c.json), c.want) << c.type << " " << c.json;
}

// A float that reads as an infinity would be written back as null and then never load.
TEST(SnapshotReadErrors, FloatsBeyondTheFloatRangeAreRefused) {
    // 1e39 is a valid double but lies above the largest float, about 3.4e38, so it parses and is
    // refused only when it is narrowed. The wanted number text comes from describe_float, so the
    // test does not depend on how the digits are written.
    EXPECT_EQ(read_as<miner::Body>(phase("\"Idle\"").replace(5, 1, "1e39")),
              "invalid value: " + engine::json::describe_float(1e39) + ", expected f32");
    // Just the start is compared, up to the minus sign: it shows that the lower end is checked too
    // and that the sign reaches the message.
    EXPECT_EQ(read_as<miner::Body>(phase("\"Idle\"").replace(5, 1, "-1e39")).rfind("invalid value: floating point `-", 0),
              0u);
    // This text rounds to the largest finite float, so the limit itself still has to load.
    EXPECT_EQ(read_as<miner::Body>(phase("\"Idle\"").replace(5, 1, "3.4028235e38")), "ok");
}

TEST(SnapshotReadValues, WhatTheReadersKeep) {
    // For texts known to be valid JSON: the value is taken without a check, so a mistyped fragment
    // fails here and not in from_tree.
    auto tree = [](std::string_view text) { return engine::json::parse(text).value(); };

    mine::Mine m;
    // ASSERT_FALSE passes when no error comes back; going on after a refusal would compare a
    // half-read record.
    ASSERT_FALSE(from_tree(tree(R"({"shaft":6,"levels":[[6,[7,10]]],"ores":[[1,-2],[0,3],[0,3]]})"), m));
    EXPECT_EQ(m.levels, (std::vector<mine::Level>{{6, {7, 10}}}));
    // ores is a set, so the pair 0, 3 given twice is kept once and the order in the file is lost:
    // 1, -2 came first and now comes last.
    EXPECT_EQ(m.ores, (std::set<std::pair<std::size_t, std::int32_t>>{{0, 3}, {1, -2}}));

    factory::Factory f;
    // Of the two lists of techs, known and queue, each holds a repeat, to show that they treat it
    // differently.
    ASSERT_FALSE(from_tree(tree(R"({"buildings":[],"next_id":4,"orders":{"SawPlanks":{"target":30,"priority":"High"}},
        "wood_target":20,"known":["Forging","Carpentry","Forging"],"queue":["Smelting","Forging","Smelting"],
        "rounds":{"Smelting":1},"stumps":{"-20":4000,"31":5210}})"),
                           f));
    EXPECT_EQ(f.next_id, 4u);
    EXPECT_EQ(f.orders.at(data::Process::SawPlanks), (factory::Order{30, data::Priority::High}));
    // known is a set: the second Forging vanishes and Carpentry moves to the front.
    EXPECT_EQ(f.known, (std::set<data::Tech>{data::Tech::Carpentry, data::Tech::Forging}));
    // queue keeps its order and its repeats, so Smelting stays both first and last.
    EXPECT_EQ(f.queue, (std::deque<data::Tech>{data::Tech::Smelting, data::Tech::Forging, data::Tech::Smelting}));
    EXPECT_EQ(f.rounds, (std::map<data::Tech, std::uint32_t>{{data::Tech::Smelting, 1}}));
    // The quoted keys become signed integers, so "-20" sorts before "31" by value.
    EXPECT_EQ(f.stumps, (std::map<std::int32_t, std::uint64_t>{{-20, 4000}, {31, 5210}}));

    factory::Building b;
    // Filled beforehand so that the next read has something to clear. An absent job must reset the
    // field; otherwise reading into a used building would keep the old job.
    b.job = factory::JobProgress{};
    ASSERT_FALSE(from_tree(tree(building_with("")), b));
    EXPECT_FALSE(b.job.has_value());
    ASSERT_FALSE(from_tree(tree(building_with(R"([{"Make":"SawPlanks"},0.25])")), b));
    // 0.25 can be held exactly as a float, so comparing for equality is sound here.
    EXPECT_EQ(b.job, (factory::JobProgress{factory::Job{factory::Job::Make{data::Process::SawPlanks}}, 0.25f}));

    ItemCounts counts;
    ASSERT_FALSE(from_tree(tree(R"({"Wood":4,"Stone":1,"Wood":7,"Earth":0})"), counts));
    // Wood stands twice in the text and the later 7 replaces the 4; they are not added up to 11.
    // An Earth count of 0 equals one that was never given.
    EXPECT_EQ(counts, counts_from({{Item::Stone, 1}, {Item::Wood, 7}}));

    miner::Phase p;
    // load is written before to, the reverse of the order in the struct, so the fields have to be
    // matched by name.
    ASSERT_FALSE(from_tree(tree(R"({"Fetch":{"load":{"Wood":4},"to":3}})"), p));
    EXPECT_EQ(p, (miner::Phase{miner::Phase::Fetch{3, counts_from({{Item::Wood, 4}})}}));
    // p still holds the Fetch from above. Reading Idle has to replace it whole, leaving a phase
    // equal to a default one.
    ASSERT_FALSE(from_tree(tree(R"({"Idle":null})"), p));
    EXPECT_EQ(p, miner::Phase{});
}
