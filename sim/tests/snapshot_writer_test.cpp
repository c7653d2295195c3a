/*
 * Pins the exact JSON text of the snapshot writer, from a whole new world down to single numbers,
 * enumeration variants and records. Expected values are literal strings, so a changed key order,
 * number format or added space fails here even if the JSON would still mean the same. Most checks
 * go through the text() helper, which runs the write_json overload for the given type; the new
 * world goes through snapshot_text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "sim/mine_sim/snapshot/snapshot.hpp"
#include "sim/mine_sim/snapshot/write_json.hpp"

using namespace mine_sim;
using namespace mine_sim::snapshot;

namespace {

// Each call starts from an empty string, so the result holds this one value and nothing written
// earlier.
template <class T>
std::string text(const T& v) {
    std::string out;
    write_json(out, v);
    return out;
}

using P = miner::Phase;

}  // namespace

TEST(SnapshotWriter, NewWorld) {
    const std::string s = snapshot_text(new_snapshot(5, config::SimConfig{}));
    // rfind with position 0 can match only at the very start, so a result of 0 means the text
    // begins with this prefix.
    EXPECT_EQ(s.rfind(R"({"version":2,"seed":5,"clock":{"tick":0},"mine":{"shaft":)", 0), 0u);
    EXPECT_NE(s.find(R"(,"store":{"stock":{"Stone":10,"Wood":10},"ledger":{"mined":{"Stone":10,"Wood":10},)"
                     R"("made":{},"used":{}},"dug":0,"drilled":0,"recent":[]},)"),
              std::string::npos);
    // The two brackets after "miners" show that each miner is saved as an array, not as an object
    // with named parts.
    EXPECT_NE(s.find(R"(,"factory":{"buildings":[],"next_id":1,"orders":{},"wood_target":20,"known":[],"queue":[],)"
                     R"("rounds":{},"stumps":{}},"miners":[[{"id":0,"name":)"),
              std::string::npos);
    // The {} after the body is the miner's empty bag, the last element of that array.
    EXPECT_NE(s.find(R"({"x":-5.0,"y":0.0,"lift":0.0,"facing":1.0,"phase":"Idle","climbing":false,"swing":0.0},{}])"),
              std::string::npos);
    EXPECT_NE(s.find(R"(],"edits":[[)"), std::string::npos);
    // The expected ending is 11 characters long, which is where the 11 comes from; change both
    // together.
    EXPECT_EQ(s.substr(s.size() - 11), R"(,"pads":[]})");
    // This looks inside string values too, so it also relies on the new world's miner names having
    // no spaces.
    for (const char c : s) EXPECT_FALSE(c == ' ' || c == '\n' || c == '\t' || c == '\r');
}

TEST(SnapshotWriter, Values) {
    // Filled as Drill, Earth, Wood but expected as Earth, Wood, Drill: the output follows the item
    // order, not the order of assignment. Wood holds the largest 32-bit count.
    ItemCounts counts{};
    counts[Item::Drill] = 2;
    counts[Item::Earth] = 3;
    counts[Item::Wood] = 4294967295u;

    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Cuts the text before the "y" key, leaving for example {"x":0.1 with no closing brace. The
    // expected strings in the table are therefore left open as well.
    auto body_with = [](float x) {
        miner::Body b;
        b.x = x;
        return text(b).substr(0, text(b).find(",\"y\""));
    };
    struct Case {
        const char* what;
        std::string got;
        std::string want;
    };
    // Whole floats keep a ".0", and the exponent form takes over between 1e12 and 1e13 and below
    // 1e-6. Infinities become the largest finite float with their sign, and NaN becomes 0.0. A
    // variant without data is a bare string such as "Idle"; one with data is an object with a
    // single key, such as {"ToTree":-3}.
    const Case cases[] = {
        {"counts in item order", text(counts), R"({"Earth":3,"Wood":4294967295,"Drill":2})"},
        {"no counts", text(ItemCounts{}), "{}"},
        {"negative zero", body_with(-0.0f), R"({"x":-0.0)"},
        {"zero", body_with(0.0f), R"({"x":0.0)"},
        {"integral", body_with(600.0f), R"({"x":600.0)"},
        {"1e12", body_with(1e12f), R"({"x":1000000000000.0)"},
        {"1e13", body_with(1e13f), R"({"x":1e+13)"},
        {"1e-6", body_with(1e-6f), R"({"x":0.000001)"},
        {"1.5e-7", body_with(1.5e-7f), R"({"x":1.5e-7)"},
        {"max", body_with(std::numeric_limits<float>::max()), R"({"x":3.4028235e+38)"},
        {"0.1", body_with(0.1f), R"({"x":0.1)"},
        // Saturated, never a null that the readers refuse.
        {"infinity", body_with(inf), R"({"x":3.4028235e+38)"},
        {"minus infinity", body_with(-inf), R"({"x":-3.4028235e+38)"},
        {"nan", body_with(nan), R"({"x":0.0)"},
        {"idle", text(P{}), R"("Idle")"},
        {"to tree", text(P{P::ToTree{-3}}), R"({"ToTree":-3})"},
        {"to site", text(P{P::ToSite{mine::Site{mine::Site::Shaft{}}}}), R"({"ToSite":"Shaft"})"},
        {"fetch", text(P{P::Fetch{3, counts_from({{Item::Wood, 4}})}}), R"({"Fetch":{"to":3,"load":{"Wood":4}}})"},
        {"mining", text(P{P::Mining{mine::Site{mine::Site::Ore{1, -3}}, {-3, 12}, 0.25f}}),
         R"({"Mining":{"site":{"Ore":{"level":1,"x":-3}},"tile":[-3,12],"progress":0.25}})"},
        {"collecting", text(P{P::Collecting{mine::Site{mine::Site::Face{0, 1}}, Item::Coal, 2, 1.5f}}),
         R"({"Collecting":{"site":{"Face":{"level":0,"side":1}},"item":"Coal","amount":2,"left":1.5}})"},
        {"unloading", text(P{P::Unloading{inf}}), R"({"Unloading":{"left":3.4028235e+38}})"},
        {"taking", text(P{P::Taking{7, 0.5f}}), R"({"Taking":{"from":7,"left":0.5}})"},
        {"bore", text(factory::Job{factory::Job::Bore{}}), R"("Bore")"},
        {"study", text(factory::Job{factory::Job::Study{data::Tech::Smelting}}), R"({"Study":"Smelting"})"},
        {"site stage", text(factory::Stage{factory::Stage::Site{0.5f}}), R"({"Site":{"built":0.5}})"},
        {"gallery", text(factory::Place{factory::Place::Gallery{2, 1, 3.5f}}),
         R"({"Gallery":{"level":2,"side":1,"at":3.5}})"},
    };
    // EXPECT carries on after a mismatch, so one run reports every wrong case by its label.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(SnapshotWriter, Records) {
    // The kind is not set here, so the "Sawmill" in the expected text is the default of a new
    // Building.
    factory::Building sawmill;
    sawmill.id = 3;
    sawmill.place.value = factory::Place::Ground{20, 0};
    sawmill.stage.value = factory::Stage::Ready{};
    sawmill.cost = counts_from({{Item::Wood, 10}, {Item::Earth, 3}, {Item::Stone, 6}});
    sawmill.input = counts_from({{Item::Wood, 1}});
    // A job is written as a pair of the job and its progress, here [{"Make":"SawPlanks"},0.25].
    sawmill.job = factory::JobProgress{factory::Job{factory::Job::Make{data::Process::SawPlanks}}, 0.25f};
    EXPECT_EQ(text(sawmill),
              R"({"id":3,"kind":"Sawmill","place":{"Ground":{"x":20,"y":0}},"stage":"Ready",)"
              R"("cost":{"Earth":3,"Stone":6,"Wood":10},"input":{"Wood":1},"output":{},"job":[{"Make":"SawPlanks"},0.25]})");
    // Without a job the key stays and its value is null. The closing brace in the searched text
    // also shows that job is the last key.
    sawmill.job.reset();
    EXPECT_NE(text(sawmill).find(R"("job":null})"), std::string::npos);
    sawmill.job = factory::JobProgress{factory::Job{factory::Job::Bore{}}, 0.5f};
    EXPECT_NE(text(sawmill).find(R"("job":["Bore",0.5]})"), std::string::npos);

    factory::Factory f;
    f.next_id = 4;
    // Orders, known techs and rounds are entered out of order on purpose of the check: each comes
    // out in enumeration order, so SawPlanks precedes CutGears and Carpentry precedes Forging.
    f.orders[data::Process::CutGears] = {5, data::Priority::Low};
    f.orders[data::Process::SawPlanks] = {30, data::Priority::High};
    f.known = {data::Tech::Forging, data::Tech::Carpentry};
    // The queue keeps its own order, Smelting before Forging, because its sequence is part of the
    // state.
    f.queue = {data::Tech::Smelting, data::Tech::Forging};
    f.rounds[data::Tech::Smelting] = 1;
    f.rounds[data::Tech::Carpentry] = 2;
    // JSON keys must be strings, so the columns are quoted. They come out in ascending order, -12
    // before 7, though 7 is added first.
    f.stumps[7] = 5210;
    f.stumps[-12] = 4000;
    EXPECT_EQ(text(f), R"({"buildings":[],"next_id":4,"orders":{"SawPlanks":{"target":30,"priority":"High"},)"
                       R"("CutGears":{"target":5,"priority":"Low"}},"wood_target":20,"known":["Carpentry","Forging"],)"
                       R"("queue":["Smelting","Forging"],"rounds":{"Carpentry":2,"Smelting":1},)"
                       R"("stumps":{"-12":4000,"7":5210}})");

    mine::Mine m;
    m.shaft = 6;
    m.levels = {{6, {7, 10}}};
    // Ores come out sorted by their first number and then by the second, so {0, -2} moves from
    // last to first.
    m.ores = {{1, -4}, {0, 9}, {0, -2}};
    EXPECT_EQ(text(m), R"({"shaft":6,"levels":[{"floor":6,"len":[7,10]}],"ores":[[0,-2],[0,9],[1,-4]]})");

    Store store;
    // Only these fields are set; the 10 Stone and 10 Wood in the stock and under "mined" are what
    // a new Store starts with.
    store.recent = {{100, 2}, {130, 5}};
    store.dug = 12;
    store.drilled = 3;
    EXPECT_EQ(text(store), R"({"stock":{"Stone":10,"Wood":10},"ledger":{"mined":{"Stone":10,"Wood":10},"made":{},)"
                           R"("used":{}},"dug":12,"drilled":3,"recent":[[100,2],[130,5]]})");

    miner::Miner miner{2, "Ďuro \"\\\x01\t\x7f", 9, miner::Trait::Hardy, 2.1f, 1.7f, 1.0f, 7, 40};
    EXPECT_EQ(text(miner), "{\"id\":2,\"name\":\"Ďuro \\\"\\\\\\u0001\\t\x7f\",\"look\":9,\"quirk\":\"Hardy\","
                           "\"walk\":2.1,\"climb\":1.7,\"dig\":1.0,\"capacity\":7,\"xp\":40}");

    // Entries and their tiles are plain arrays without keys. The 8-bit values 0 and 255 must
    // appear as numbers, not as characters, and 513 needs more than one byte.
    EXPECT_EQ(text(EditsEntry{-1, 2, {{0, 513}, {255, 7}}}), "[-1,2,[[0,513],[255,7]]]");
    EXPECT_EQ(text(world::Pad{2, 8, -1}), R"({"from":2,"to":8,"y":-1})");
}
