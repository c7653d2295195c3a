// A new world left to the miners and the scripted player for six game hours.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "sim/mine_sim/data/kind.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/world/terrain.hpp"
#include "sim/tests/sim_world_harness.hpp"

namespace {

using namespace mine_sim;

constexpr std::uint64_t GAME_HOUR = 108000;
// Six hours are 648000 ticks, so this spacing gives 2160 balance checks per run.
constexpr std::uint64_t CHECK_EVERY = 300;

// Everything that is in the world: the store, the bags, the yields being picked up and
// every building's input and output.
ItemCounts held(engine::World& world) {
    ItemCounts sum = world.resource<Store>().stock;
    for (auto [e, bag, body] : world.query<const miner::Bag, const miner::Body>()) {
        add_counts(sum, bag.items);
        // An item being picked up is counted from the phase itself; without it the sum would fall
        // short of the ledger until the item reaches the bag.
        if (const auto* c = std::get_if<miner::Phase::Collecting>(&body.phase.value)) sum[c->item] += c->amount;
    }
    // A running job adds nothing here, so the balance holds only if its ingredients already count
    // as used and its product not yet as made.
    for (const factory::Building& b : world.resource<factory::Factory>().buildings) {
        add_counts(sum, b.input);
        add_counts(sum, b.output);
    }
    return sum;
}

// mined + made - used, wrapping like the counts themselves.
ItemCounts accounted(const Ledger& ledger) {
    ItemCounts sum = ledger.mined;
    add_counts(sum, ledger.made);
    // With 10 mined, 2 made and 5 used, 7 must be found in the world.
    for (std::size_t i = 0; i < ITEM_COUNT; ++i) sum.counts[i] -= ledger.used.counts[i];
    return sum;
}

bool has_ready(const factory::Factory& f, data::Kind kind) {
    for (const factory::Building& b : f.buildings)
        if (b.kind == kind && factory::is_ready(b)) return true;
    return false;
}

// Being ready is not enough: a drill standing idle without a job does not count.
bool drill_working(const factory::Factory& f) {
    for (const factory::Building& b : f.buildings)
        if (b.kind == data::Kind::Drill && factory::is_ready(b) && b.job) return true;
    return false;
}

// The tick at which each event was first seen, empty until then.
struct Milestones {
    std::optional<std::uint64_t> lab;
    std::optional<std::uint64_t> drill;
};

// ASSERT_EQ leaves only this function, which has to return void for that, so callers must look at
// HasFatalFailure() before going on.
void soak(harness::SimWorld& w, std::uint64_t ticks, Milestones& m) {
    for (std::uint64_t t = 0; t < ticks; ++t) {
        w.step_with_demo();
        const auto& f = w.world().resource<factory::Factory>();
        // Testing for an empty value first keeps the earliest tick and spares the building scan
        // from then on.
        if (!m.lab && has_ready(f, data::Kind::Lab)) m.lab = w.tick();
        if (!m.drill && drill_working(f)) m.drill = w.tick();
        if (w.tick() % CHECK_EVERY == 0) {
            const ItemCounts have = held(w.world());
            const ItemCounts expect = accounted(w.world().resource<Store>().ledger);
            for (const Item item : ALL_ITEMS) {
                ASSERT_EQ(have[item], expect[item]) << item_name(item) << " at tick " << w.tick();
            }
        }
    }
}

// Runs two worlds with the same seed one after the other and compares where they end, so behaviour
// that depends on anything but the seed can show up as a difference.
TEST(WorldSoak, SixHoursKeepEveryItemAccountedForAndRepeatExactly) {
    harness::SimWorld a(7);
    harness::SimWorld b(7);
    Milestones ma, mb;
    soak(a, 6 * GAME_HOUR, ma);
    if (HasFatalFailure()) return;
    soak(b, 6 * GAME_HOUR, mb);
    if (HasFatalFailure()) return;

    // These have to stop the test, since both optionals are dereferenced just below.
    ASSERT_TRUE(ma.lab.has_value());
    ASSERT_TRUE(ma.drill.has_value());
    std::printf("seed 7: Lab ready at tick %llu, first drill boring at tick %llu\n",
                static_cast<unsigned long long>(*ma.lab), static_cast<unsigned long long>(*ma.drill));
    EXPECT_EQ(ma.lab, mb.lab);
    EXPECT_EQ(ma.drill, mb.drill);

    EXPECT_EQ(a.world().resource<Store>(), b.world().resource<Store>());
    EXPECT_EQ(a.world().resource<factory::Factory>(), b.world().resource<factory::Factory>());
    EXPECT_EQ(a.world().resource<mine::Mine>(), b.world().resource<mine::Mine>());
    // Edits and pads are compared but not the chunks, which are a cache of tiles.
    EXPECT_EQ(a.world().resource<world::Terrain>().edits, b.world().resource<world::Terrain>().edits);
    EXPECT_EQ(a.world().resource<world::Terrain>().pads, b.world().resource<world::Terrain>().pads);
    // The vectors keep query order, so the miners must match in sequence as well as in content.
    std::vector<std::tuple<miner::Miner, miner::Body, miner::Bag>> ra, rb;
    for (auto [e, m, body, bag] : a.world().query<const miner::Miner, const miner::Body, const miner::Bag>())
        ra.emplace_back(m, body, bag);
    for (auto [e, m, body, bag] : b.world().query<const miner::Miner, const miner::Body, const miner::Bag>())
        rb.emplace_back(m, body, bag);
    EXPECT_EQ(ra, rb);
}

// The seeds include both ends of the 64-bit range. Each world gets 216000 ticks to have a Lab
// ready; a working drill is not demanded.
TEST(WorldSoak, OtherSeedsKeepEveryItemAccountedForAndGetTheirLab) {
    for (const std::uint64_t seed : {0ull, 1ull, 42ull, 0xFFFFFFFFFFFFFFFFull}) {
        harness::SimWorld w(seed);
        Milestones m;
        soak(w, 2 * GAME_HOUR, m);
        // A failed balance ends the test here, so the remaining seeds are not run.
        if (HasFatalFailure()) return;
        EXPECT_TRUE(m.lab.has_value()) << seed;
    }
}

}  // namespace
