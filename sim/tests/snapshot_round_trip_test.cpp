/*
 * Checks that snapshots survive saving and loading. Gen builds pseudo-random snapshots from a
 * fixed seed; each is written as JSON text, parsed to a tree, read back and compared with the
 * original, and then written again to compare the text. Factories and a ledger also go straight
 * through to_tree and from_tree without text in between. The Gen helpers share one random engine,
 * so adding or moving a draw changes the values drawn after it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "engine/json/reader.hpp"
#include "sim/mine_sim/snapshot/from_tree.hpp"
#include "sim/mine_sim/snapshot/to_tree.hpp"
#include "sim/mine_sim/snapshot/write_json.hpp"

using namespace mine_sim;
using namespace mine_sim::snapshot;

namespace {

// Random snapshots that use every variant of every saved enumeration.
struct Gen {
    std::mt19937_64 rng;

    std::uint64_t u64() { return rng(); }
    // Half of the draws go to the two ends of the range, 0 and the maximum; the rest lie in 0 to
    // 999.
    std::uint32_t u32() {
        switch (rng() % 4) {
            case 0: return 0;
            case 1: return std::numeric_limits<std::uint32_t>::max();
            default: return static_cast<std::uint32_t>(rng() % 1000);
        }
    }
    // Two draws in five are the extreme values. The others take 0 to 2000 and subtract 1000,
    // giving -1000 to 1000.
    std::int32_t i32() {
        switch (rng() % 5) {
            case 0: return std::numeric_limits<std::int32_t>::min();
            case 1: return std::numeric_limits<std::int32_t>::max();
            default: return static_cast<std::int32_t>(rng() % 2001) - 1000;
        }
    }
    // Gives 0 to n - 1. n must not be zero, since the modulo would then divide by zero.
    std::size_t index(std::size_t n) { return static_cast<std::size_t>(rng() % n); }
    // Finite floats of every shape the writer distinguishes.
    float f32() {
        switch (rng() % 8) {
            // In C++ -0.0f == 0.0f holds, so a lost sign has to be caught by comparing the written
            // text.
            case 0: return -0.0f;
            case 1: return static_cast<float>(static_cast<int>(rng() % 200) - 100);
            case 2: return std::numeric_limits<float>::max();
            case 3: return std::numeric_limits<float>::denorm_min();
            case 4: return 1.5e-7f;
            default: {
                float f;
                do {
                    // Reinterprets 32 random bits as a float and draws again for infinity or NaN.
                    // A NaN is unequal even to itself, and an infinity is saturated on writing, so
                    // neither could read back equal.
                    f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
                } while (!std::isfinite(f));
                return f;
            }
        }
    }
    // About two thirds of the entries stay zero, so the writer's skipping of zero counts is used
    // along with the entries it keeps.
    ItemCounts counts() {
        ItemCounts c{};
        for (auto& n : c.counts)
            if (rng() % 3 == 0) n = u32();
        return c;
    }
    mine::Site site(std::size_t variant) {
        switch (variant % 3) {
            case 0: return {mine::Site::Ore{index(5), i32()}};
            case 1: return {mine::Site::Face{index(5), index(2)}};
            default: return {mine::Site::Shaft{}};
        }
    }
    miner::Phase phase(std::size_t variant) {
        using P = miner::Phase;
        // The modulo lets callers pass a running number. A phase added to the game needs its own
        // case here, or it falls into the default and yields Taking again.
        switch (variant % miner::PHASE_COUNT) {
            case 0: return {P::Idle{}};
            case 1: return {P::ToSite{site(index(3))}};
            case 2: return {P::Mining{site(index(3)), {i32(), i32()}, f32()}};
            case 3: return {P::Collecting{site(index(3)), static_cast<Item>(index(ITEM_COUNT)), u32(), f32()}};
            case 4: return {P::ToStore{}};
            case 5: return {P::Unloading{f32()}};
            case 6: return {P::ToTree{i32()}};
            case 7: return {P::Chopping{i32(), f32()}};
            case 8: return {P::Fetch{u32(), counts()}};
            case 9: return {P::Loading{u32(), counts(), f32()}};
            case 10: return {P::Deliver{u32()}};
            case 11: return {P::Dropping{u32(), f32()}};
            case 12: return {P::Build{u32()}};
            case 13: return {P::Pickup{u32()}};
            default: return {P::Taking{u32(), f32()}};
        }
    }
    // One number picks kind, place, stage and job through different moduli. Variant 6, for
    // example, gives Ground (6 % 2 = 0), Stage::Site (6 % 3 = 0) and a Study job (6 % 4 = 2). As 2
    // divides 4, buildings on the ground have no job or a Study job, and those in a gallery have
    // Make or Bore.
    factory::Building building(std::size_t variant) {
        factory::Building b;
        b.id = u32();
        b.kind = static_cast<data::Kind>(variant % data::KIND_COUNT);
        if (variant % 2 == 0) {
            b.place.value = factory::Place::Ground{i32(), i32()};
        } else {
            b.place.value = factory::Place::Gallery{index(4), index(2), f32()};
        }
        switch (variant % 3) {
            case 0: b.stage.value = factory::Stage::Site{f32()}; break;
            case 1: b.stage.value = factory::Stage::Ready{}; break;
            default: b.stage.value = factory::Stage::Salvage{}; break;
        }
        b.cost = counts();
        b.input = counts();
        b.output = counts();
        switch (variant % 4) {
            // The job stays empty here, which is the case written as null.
            case 0: break;
            case 1:
                b.job = factory::JobProgress{
                    factory::Job{factory::Job::Make{static_cast<data::Process>(index(data::PROCESS_COUNT))}}, f32()};
                break;
            case 2:
                b.job = factory::JobProgress{
                    factory::Job{factory::Job::Study{static_cast<data::Tech>(index(data::TECH_COUNT))}}, f32()};
                break;
            default: b.job = factory::JobProgress{factory::Job{factory::Job::Bore{}}, f32()}; break;
        }
        return b;
    }
    factory::Factory factory() {
        factory::Factory f;
        const std::size_t n = index(13);
        // Ids come from u32(), which often returns 0 or the maximum, so two buildings may share an
        // id.
        for (std::size_t i = 0; i < n; ++i) f.buildings.push_back(building(index(1000)));
        f.next_id = u32();
        f.wood_target = u32();
        for (const data::Process p : data::ALL_PROCESSES)
            if (rng() % 2) f.orders[p] = {u32(), static_cast<data::Priority>(index(data::PRIORITY_COUNT))};
        // The three draws are independent: a tech can be known and queued at once. It enters the
        // queue at most once, in ALL_TECHS order.
        for (const data::Tech t : data::ALL_TECHS) {
            if (rng() % 2) f.known.insert(t);
            if (rng() % 2) f.rounds[t] = u32();
            if (rng() % 3 == 0) f.queue.push_back(t);
        }
        // index(5) is drawn once, as the starting count. In the assignment the right side is
        // evaluated first, so the tick is drawn before the column; a repeated column overwrites
        // the earlier stump.
        for (std::size_t i = index(5); i > 0; --i) f.stumps[i32()] = u64();
        return f;
    }
    std::string name() {
        std::string s(miner::MINER_NAMES[index(miner::MINER_NAME_COUNT)]);
        // The quote, backslash, newline and 0x01 must be escaped in a JSON string, while 0x7f may
        // stand as it is.
        if (rng() % 3 == 0) s += "\"\\\n\x01\x7f";
        return s;
    }
    Snapshot snapshot(std::size_t round) {
        Snapshot s;
        s.seed = u64();
        // Keeps the tick in 0 to MAX_TICK, both included. MAX_TICK must stay below the largest
        // 64-bit value, or the + 1 would wrap to zero.
        s.clock.tick = u64() % (MAX_TICK + 1);
        s.mine.shaft = i32();
        for (std::size_t i = index(4); i > 0; --i) s.mine.levels.push_back({i32(), {i32(), i32()}});
        for (std::size_t i = index(6); i > 0; --i) s.mine.ores.emplace(index(9), i32());
        s.store.stock = counts();
        s.store.ledger = {counts(), counts(), counts()};
        s.store.dug = u64();
        s.store.drilled = u64();
        for (std::size_t i = index(5); i > 0; --i) s.store.recent.push_back({u64(), u32()});
        s.factory = factory();
        // Every phase variant and every trait appear across the rounds.
        for (std::size_t i = 0; i < 5; ++i) {
            MinerEntry m;
            m.miner = {u32(), name(), u32(), static_cast<miner::Trait>(index(miner::TRAIT_COUNT)), f32(), f32(), f32(),
                       u32(), u32()};
            // Five miners a round take consecutive variants: round 0 covers 0 to 4, round 1 covers
            // 5 to 9 and round 2 covers 10 to 14, which reaches every case of phase().
            m.body = {f32(), f32(), f32(), f32(), phase(round * 5 + i), rng() % 2 == 1, f32()};
            m.bag.items = counts();
            s.miners.push_back(m);
        }
        for (std::size_t i = index(4); i > 0; --i) {
            EditsEntry e{i32(), i32(), {}};
            for (std::size_t t = index(5); t > 0; --t)
                e.tiles.emplace_back(static_cast<std::uint8_t>(rng()), static_cast<std::uint16_t>(rng()));
            s.edits.push_back(e);
        }
        for (std::size_t i = index(3); i > 0; --i) s.pads.push_back({i32(), i32(), i32()});
        return s;
    }
};

}  // namespace

TEST(SnapshotRoundTrip, RandomSnapshotsReadBackEqualAndWriteIdentically) {
    Gen gen{std::mt19937_64{20261219}};
    for (std::size_t round = 0; round < 60; ++round) {
        const Snapshot original = gen.snapshot(round);
        const std::string text = snapshot_text(original);
        auto tree = engine::json::parse(text);
        // ASSERT leaves the test at once, so value() below is not called on a failed parse.
        ASSERT_TRUE(tree.ok()) << tree.error().text();
        auto read = snapshot_from_value(std::move(tree).value());
        ASSERT_TRUE(read.ok()) << read.error().text() << "\n" << text;
        EXPECT_EQ(read.value(), original) << "round " << round;
        // Writing again catches differences that equality overlooks, such as the sign of a zero.
        EXPECT_EQ(snapshot_text(read.value()), text) << "round " << round;
    }
}

// The version-1 loading builds the factory as a tree; reading that tree gives it back.
TEST(SnapshotRoundTrip, FactoryTreesReadBackEqual) {
    Gen gen{std::mt19937_64{7}};
    for (int round = 0; round < 40; ++round) {
        const factory::Factory original = gen.factory();
        factory::Factory read;
        // A false result means the read succeeded. The value is delivered through the second
        // argument, so it is compared only after this check.
        ASSERT_FALSE(from_tree(to_tree(original), read));
        EXPECT_EQ(read, original);
        std::string a, b;
        write_json(a, original);
        write_json(b, read);
        EXPECT_EQ(a, b);
    }
    // The third set of counts stays empty, so an empty group is read back beside two random ones.
    const Ledger ledger{gen.counts(), gen.counts(), {}};
    Ledger read;
    ASSERT_FALSE(from_tree(to_tree(ledger), read));
    EXPECT_EQ(read, ledger);
}

TEST(SnapshotRoundTrip, TreeFloatsAreTheWidenedValueAndNonFiniteIsSaturated) {
    // 0.1f has no exact binary form; widened it is about 0.100000001490116, not the double 0.1.
    // The tree must hold that widened value, although the text writer prints the same float as
    // 0.1.
    factory::Place gallery{factory::Place::Gallery{0, 1, 0.1f}};
    const engine::json::Value tree = to_tree(gallery);
    const auto* at = tree.as_object()->find("Gallery")->as_object()->find("at");
    // as_float() gives a pointer, so it is checked for null before the next line reads through it.
    ASSERT_NE(at->as_float(), nullptr);
    EXPECT_EQ(*at->as_float(), static_cast<double>(0.1f));
    // Minus infinity has no JSON form; the tree holds the lowest finite float instead, widened to
    // double.
    gallery.value = factory::Place::Gallery{0, 1, -std::numeric_limits<float>::infinity()};
    const engine::json::Value saturated = to_tree(gallery);
    const auto* far = saturated.as_object()->find("Gallery")->as_object()->find("at");
    ASSERT_NE(far->as_float(), nullptr);
    EXPECT_EQ(*far->as_float(), -static_cast<double>(std::numeric_limits<float>::max()));

    // A default factory still has every key, with empty containers written out, next_id at 1 and
    // wood_target at 20.
    const engine::json::Value f = to_tree(factory::Factory{});
    EXPECT_EQ(engine::json::parse(R"({"buildings":[],"next_id":1,"orders":{},"wood_target":20,"known":[],"queue":[],)"
                                  R"("rounds":{},"stumps":{}})")
                  .value(),
              f);
}
