/*
 * Feeds save texts to decode_snapshot and compares either the wording of the refusal or the
 * decoded Snapshot. The version number decides the path: version 2 is read directly, version 1 is
 * migrated first, and other numbers are refused. Well-formed saves are refused too when building
 * ids, places, mine size or tick are out of bounds. The texts come from changing a value in a
 * valid Snapshot and writing it with snapshot_text, or from pasting JSON fragments into v1.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/json/reader.hpp"
#include "sim/mine_sim/snapshot/decode.hpp"
#include "sim/mine_sim/snapshot/migrate_v1.hpp"
#include "sim/mine_sim/snapshot/write_json.hpp"

using namespace mine_sim;
using namespace mine_sim::snapshot;

namespace {

// Gives "ok" for a save that decodes, so one string comparison covers both acceptance and the
// exact refusal.
std::string error_of(const std::string& text) {
    const auto r = decode_snapshot(text);
    return r ? "ok" : r.error().text;
}

Snapshot decoded(const std::string& text) {
    auto r = decode_snapshot(text);
    if (!r) ADD_FAILURE() << r.error().text;
    return std::move(r).value();
}

// A version-1 save: the version-2 world records without the parts version 1 lacked.
std::string v1(const std::string& stock, const std::string& miners, const std::string& extra = "") {
    // stock and miners are pasted in as raw JSON, so a test can pass a wrong shape. An empty
    // miners string leaves the key out altogether, which is not the same as "[]". extra has to
    // bring its own leading comma.
    std::string s = R"({"version":1,"seed":9,"clock":{"tick":40},"mine":{"shaft":6,"levels":[{"floor":6,"len":[7,10]}],)"
                    R"("ores":[]},"store":{"stock":)" +
                    stock + R"(,"dug":3,"recent":[[30,2]]},"edits":[])";
    if (!miners.empty()) s += R"(,"miners":)" + miners;
    return s + extra + "}";
}

const std::string MINER =
    R"({"id":1,"name":"Jožo","look":7,"quirk":"Swift","walk":2.1,"climb":1.7,"dig":1.0,"capacity":7,"xp":0})";
// Gone is not among the phases a version-2 body may have, so this body loads only if the migration
// replaces its phase.
const std::string BODY = R"({"x":-5.0,"y":0.0,"lift":0.0,"facing":1.0,"phase":{"Gone":1},"climbing":false,"swing":0.0})";

}  // namespace

TEST(SnapshotDecode, VersionCheck) {
    const std::string current = snapshot_text(new_snapshot(3, config::SimConfig{}));
    struct Case {
        std::string text;
        std::string want;
    };
    // The version has to be written as a plain non-negative integer that fits 64 bits. 2.0 and 2e0
    // equal 2 but count as no version; 18446744073709551615 is still read and reported as unknown,
    // while one more counts as missing. A bare version 2 passes this check and fails at the first
    // field it lacks, seed.
    const Case cases[] = {
        {current, "ok"},
        {current + " \n\t\r", "ok"},
        {"{}", "chýba verzia uloženia"},
        {"[2]", "chýba verzia uloženia"},
        {R"({"version":"2"})", "chýba verzia uloženia"},
        {R"({"version":2.0})", "chýba verzia uloženia"},
        {R"({"version":-1})", "chýba verzia uloženia"},
        {R"({"version":2e0})", "chýba verzia uloženia"},
        {R"({"version":18446744073709551616})", "chýba verzia uloženia"},
        {R"({"Version":2})", "chýba verzia uloženia"},
        {R"({"version":3})", "neznáma verzia uloženia 3"},
        {R"({"version":0})", "neznáma verzia uloženia 0"},
        {R"({"version":18446744073709551615})", "neznáma verzia uloženia 18446744073709551615"},
        {R"({"version":1})", "poškodené uloženie verzie 1"},
        {R"({"version":2})", "missing field `seed`"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(c.text), c.want) << c.text;
    // The reader's own messages keep their place.
    EXPECT_EQ(error_of("").rfind("EOF while parsing a value at line 1 column 0", 0), 0u) << error_of("");
    // The column number is left out of the comparison because it depends on the length of the
    // generated save.
    EXPECT_NE(error_of(current + "x").find("trailing characters at line 1 column "), std::string::npos);
}

TEST(SnapshotDecode, VersionOneMigration) {
    const std::string bag = R"([0,0,0,0,0,0,0,0,2])";  // two Wood
    const Snapshot s = decoded(v1("[3,4]", "[[" + MINER + "," + BODY + "," + bag + "]]",
                                  R"(,"factory":7,"pads":{"x":1},"store_extra":1)"));
    EXPECT_EQ(s.version, 2u);
    EXPECT_EQ(s.seed, 9u);
    EXPECT_EQ(s.clock.tick, 40u);
    EXPECT_EQ(s.store.stock, counts_from({{Item::Earth, 3}, {Item::Stone, 4}}));
    // The mined counts are rebuilt from what the world still holds: Earth 3 and Stone 4 from the
    // store plus the 2 Wood in the miner's bag.
    EXPECT_EQ(s.store.ledger, (Ledger{counts_from({{Item::Earth, 3}, {Item::Stone, 4}, {Item::Wood, 2}}), {}, {}}));
    EXPECT_EQ(s.store.dug, 3u);
    EXPECT_EQ(s.store.drilled, 0u);
    EXPECT_EQ(s.store.recent.size(), 1u);
    EXPECT_EQ(s.factory, factory::Factory{});
    EXPECT_TRUE(s.pads.empty());
    ASSERT_EQ(s.miners.size(), 1u);
    EXPECT_EQ(s.miners[0].bag.items, counts_from({{Item::Wood, 2}}));
    EXPECT_EQ(s.miners[0].body.phase, miner::Phase{});
    EXPECT_EQ(s.miners[0].miner.name, "Jožo");

    // A body given as null becomes an idle body that still lacks its other fields.
    EXPECT_EQ(error_of(v1("[]", "[[" + MINER + ",null,[]]]")), "missing field `x`");
    // No miners at all is a world without miners.
    EXPECT_TRUE(decoded(v1("[]", "[]")).miners.empty());
}

TEST(SnapshotDecode, VersionOneStockCounts) {
    struct Case {
        const char* stock;
        ItemCounts want;
    };
    ItemCounts all_ones{};
    for (auto& n : all_ones.counts) n = 1;
    // A number's position picks the item and only its low 32 bits are kept, so 4294967297 becomes
    // 1. Entries that are not non-negative integers count as 0 but still take up their position,
    // which is why the 5 in eighth place lands on Fossil. Numbers past the last item, the nines,
    // are dropped.
    const Case cases[] = {
        {"[3,4]", counts_from({{Item::Earth, 3}, {Item::Stone, 4}})},
        {"[4294967297]", counts_from({{Item::Earth, 1}})},
        {"[2.5,-3,\"x\",null,[1],{},true,5]", counts_from({{Item::Gold, 0}, {Item::Fossil, 5}})},
        {"[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,9,9,9]", all_ones},
        {"[]", ItemCounts{}},
    };
    for (const Case& c : cases) {
        const auto counts = migrate_stock(engine::json::parse(c.stock).value());
        ASSERT_TRUE(counts.has_value()) << c.stock;
        EXPECT_EQ(*counts, c.want) << c.stock;
    }
    // A stock that is not a list gives no value, unlike the empty list, which gives zero counts;
    // decode_snapshot reports it as a damaged version-1 save.
    EXPECT_FALSE(migrate_stock(engine::json::parse("{}").value()).has_value());
    EXPECT_FALSE(migrate_stock(engine::json::parse("null").value()).has_value());
}

TEST(SnapshotDecode, BrokenVersionOneSaves) {
    const std::string broken = "poškodené uloženie verzie 1";
    const std::string entry = "[" + MINER + "," + BODY + ",[]]";
    struct Case {
        const char* what;
        std::string text;
    };
    // Faults in the parts the migration itself takes apart share one message that does not name
    // the place, so the label in what has to tell the failing case.
    const Case cases[] = {
        {"no miners", v1("[]", "")},
        {"miners not an array", v1("[]", "{}")},
        {"entry of two", v1("[]", "[[" + MINER + "," + BODY + "]]")},
        {"entry not an array", v1("[]", "[{}]")},
        {"bag not an array", v1("[]", "[[" + MINER + "," + BODY + ",{}]]")},
        {"body a number", v1("[]", "[[" + MINER + ",5,[]]]")},
        {"stock an object", v1("{\"Wood\":1}", "[" + entry + "]")},
        {"no store", R"({"version":1,"miners":[]})"},
        {"store not an object", R"({"version":1,"store":[1],"miners":[]})"},
        {"no stock", R"({"version":1,"store":{},"miners":[]})"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(c.text), broken) << c.what;
    // Parts version 1 shares with version 2 must read as version 2.
    EXPECT_EQ(error_of(v1("[]", "[" + entry + "]").replace(v1("[]", "").find("\"tick\":40"), 9, "\"tick\":-4")),
              "invalid value: integer `-4`, expected u64");
}

TEST(SnapshotDecode, WorldsTheSimulationCannotRunAreRefused) {
    Snapshot s = new_snapshot(3, config::SimConfig{});
    // Above the ids used below, so the check of next_id against the building ids does not answer
    // first.
    s.factory.next_id = 100;
    // The building stays in s after the text is made. Each refused one has to be popped before the
    // next case, or its fault would be reported again.
    auto with_building = [&](factory::Place place, std::uint32_t id = 1) {
        factory::Building b;
        b.id = id;
        b.kind = data::Kind::Drill;
        b.place = place;
        s.factory.buildings.push_back(b);
        return snapshot_text(s);
    };
    const std::size_t levels = s.mine.levels.size();
    EXPECT_EQ(error_of(with_building(factory::Place{factory::Place::Gallery{levels - 1, 1, 2.0f}})), "ok");
    EXPECT_EQ(error_of(with_building(factory::Place{factory::Place::Ground{20, 0}}, 2)), "ok");
    EXPECT_EQ(error_of(with_building(factory::Place{factory::Place::Ground{40, 0}}, 2)), "duplicate building id 2");
    // Removes both buildings with id 2; the valid gallery building with id 1 stays.
    s.factory.buildings.pop_back();
    s.factory.buildings.pop_back();
    EXPECT_EQ(error_of(with_building(factory::Place{factory::Place::Gallery{levels, 1, 2.0f}}, 5)),
              "building 5: gallery level " + std::to_string(levels) + " does not exist");
    s.factory.buildings.pop_back();
    EXPECT_EQ(error_of(with_building(factory::Place{factory::Place::Gallery{0, 2, 2.0f}}, 6)),
              "building 6: gallery side 2 is neither 0 nor 1");
    s.factory.buildings.pop_back();
    EXPECT_EQ(error_of(with_building(factory::Place{factory::Place::Ground{2000000000, 0}}, 7)),
              "building 7: ground place 2000000000, 0 lies outside the play area");
    s.factory.buildings.pop_back();
    EXPECT_EQ(error_of(with_building(factory::Place{factory::Place::Ground{-30, -90000}}, 8)),
              "building 8: ground place -30, -90000 lies outside the play area");
    s.factory.buildings.pop_back();

    // A shaft or gallery beyond the play area would have the miners walk it row by row.
    const mine::Mine kept = s.mine;
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not
    // give an int.
    s.mine.shaft = -2147483647 - 1;
    EXPECT_EQ(error_of(snapshot_text(s)), "mine shaft row -2147483648 lies outside the play area");
    // 4096 is still accepted, for the shaft as for a gallery's length further down, while a floor
    // at 4097 is refused.
    s.mine.shaft = 4096;
    EXPECT_EQ(error_of(snapshot_text(s)), "ok");
    s.mine = kept;
    s.mine.levels.back().floor = 4097;
    EXPECT_EQ(error_of(snapshot_text(s)), "mine level " + std::to_string(levels - 1) + " lies outside the play area");
    s.mine = kept;
    s.mine.levels.front().len[1] = -1;
    EXPECT_EQ(error_of(snapshot_text(s)), "mine level 0 lies outside the play area");
    s.mine.levels.front().len[1] = 4096;
    EXPECT_EQ(error_of(snapshot_text(s)), "ok");
}

// Each of these was accepted once and then broke the next save or the next start.
TEST(SnapshotDecode, SavesThatWouldNotStayLoadable) {
    Snapshot s = new_snapshot(3, config::SimConfig{});
    for (const std::uint32_t id : {1u, 2u}) {
        factory::Building b;
        b.id = id;
        b.place = factory::Place{factory::Place::Ground{20 + 40 * static_cast<std::int32_t>(id), 0}};
        s.factory.buildings.push_back(b);
    }
    s.factory.next_id = 1;  // the next construction would take id 1 again
    EXPECT_EQ(error_of(snapshot_text(s)), "next_id 1 is not above building id 2");
    // next_id has to be strictly above the highest id: with buildings 1 and 2, both 1 and 2 are
    // refused and 3 loads.
    s.factory.next_id = 2;
    EXPECT_EQ(error_of(snapshot_text(s)), "next_id 2 is not above building id 2");
    s.factory.next_id = 3;
    EXPECT_EQ(error_of(snapshot_text(s)), "ok");
    s.factory.buildings.clear();
    s.factory.next_id = 0xFFFFFFFFu;
    EXPECT_EQ(error_of(snapshot_text(s)), "ok");  // nothing more can be built, but it loads

    s.factory.next_id = 1;
    s.clock.tick = ~0ull;  // the next tick would be 0
    EXPECT_EQ(error_of(snapshot_text(s)),
              "invalid value: integer `18446744073709551615`, expected u64 at most 9007199254740992");
    // The bound includes MAX_TICK itself: one more is refused, the exact value loads.
    s.clock.tick = MAX_TICK + 1;
    EXPECT_NE(error_of(snapshot_text(s)), "ok");
    s.clock.tick = MAX_TICK;
    EXPECT_EQ(error_of(snapshot_text(s)), "ok");
}

// Whatever a world's floats have become, its save reads back, saturated.
TEST(SnapshotDecode, NonFiniteFloatsAreSavedAsNumbersThatLoad) {
    Snapshot s = new_snapshot(3, config::SimConfig{});
    ASSERT_FALSE(s.miners.empty());
    const float inf = std::numeric_limits<float>::infinity();
    // One bad float each in the miner, the body and the data inside a phase, so all three writing
    // paths are covered.
    s.miners[0].miner.walk = inf;
    s.miners[0].body.x = -inf;
    s.miners[0].body.y = std::numeric_limits<float>::quiet_NaN();
    s.miners[0].body.phase = miner::Phase{miner::Phase::Unloading{inf}};
    const std::string text = snapshot_text(s);
    EXPECT_EQ(text.find("null"), std::string::npos);
    const Snapshot back = decoded(text);
    ASSERT_EQ(back.miners.size(), s.miners.size());
    // Infinities come back as the largest finite float with their sign kept, and NaN as 0.
    EXPECT_EQ(back.miners[0].miner.walk, std::numeric_limits<float>::max());
    EXPECT_EQ(back.miners[0].body.x, -std::numeric_limits<float>::max());
    EXPECT_EQ(back.miners[0].body.y, 0.0f);
    EXPECT_EQ(back.miners[0].body.phase, (miner::Phase{miner::Phase::Unloading{std::numeric_limits<float>::max()}}));
}
