/*
 * Checks the tick counter, the list of recent unloads with the rate computed from it, and what
 * SimPlugin registers. The clock tests put a Clock and a Store into an app, run the SimTick
 * schedule by hand and look at both afterwards. Each tick moves the clock on first and then drops
 * the unloads that have become older than 5400 ticks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/app.hpp"
#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/config/sim_config.hpp"
#include "sim/mine_sim/events.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/plugin.hpp"
#include "sim/mine_sim/store.hpp"

using namespace mine_sim;

namespace {

// An app with the simulation and a world inserted the way persistence does it.
struct SimApp {
    engine::App app;
    // The plugin does not bring a Clock or a Store, so both are inserted here before the first
    // tick.
    explicit SimApp(std::uint64_t tick) {
        app.add_plugin<SimPlugin>();
        app.insert_resource(Clock{tick});
        app.insert_resource(Store{});
    }
    void tick() { app.world().run_schedule(SimTick); }
    Clock clock() const { return app.world().resource<Clock>(); }
    // A reference into the world, so tests can fill `recent` directly; clock() gives a copy.
    Store& store() { return app.world().resource_mut<Store>(); }
};

std::vector<std::uint64_t> recent_ticks(const Store& store) {
    std::vector<std::uint64_t> ticks;
    for (const Unload& u : store.recent) ticks.push_back(u.tick);
    return ticks;
}

}  // namespace

TEST(Store, StartingStore) {
    const Store s;
    const ItemCounts ten = counts_from({{Item::Stone, 10}, {Item::Wood, 10}});
    EXPECT_EQ(s.stock, ten);
    // The starting goods are booked as mined, so the stock and the ledger agree from the
    // beginning.
    EXPECT_EQ(s.ledger.mined, ten);
    EXPECT_EQ(s.ledger.made, ItemCounts{});
    EXPECT_EQ(s.ledger.used, ItemCounts{});
    EXPECT_EQ(s.dug, 0u);
    EXPECT_EQ(s.drilled, 0u);
    EXPECT_TRUE(s.recent.empty());
}

TEST(Store, UnloadRate) {
    Store s;
    EXPECT_EQ(store_rate(s, 0), 0.0f);
    EXPECT_EQ(store_rate(s, 9000), 0.0f);
    s.recent = {{10, 5}, {20, 7}};
    struct Case { std::uint64_t tick; float want; };
    // The values follow 12 * 1800 / ticks, with the ticks held between 900 and 5400: 2700 gives 8,
    // anything up to 900 gives 24, and from 5400 on it stays at 4.
    const Case cases[] = {{0, 24.0f}, {600, 24.0f}, {2700, 8.0f}, {5400, 4.0f}, {9000, 4.0f}, {~0ull, 4.0f}};
    for (const Case& c : cases) EXPECT_EQ(store_rate(s, c.tick), c.want) << c.tick;
    // The sum of the amounts wraps in 32 bits.
    s.recent = {{1, 0xFFFFFFFFu}, {2, 13}};
    // 4294967295 + 13 leaves 12, the same sum as before and so the same rate.
    EXPECT_EQ(store_rate(s, 0), 24.0f);
}

TEST(Clock, FirstTickOfANewWorld) {
    SimApp sim(0);
    sim.store().recent = {{0, 3}};
    sim.tick();
    EXPECT_EQ(sim.clock().tick, 1u);
    EXPECT_EQ(sim.store().recent.size(), 1u);
}

TEST(Clock, OldUnloadsExpire) {
    SimApp sim(9999);
    // The tick makes the clock 10000 and the cutoff 10000 - 5400 = 4600. An unload at the cutoff
    // stays and 4599 goes; one tick later 4600 goes too.
    sim.store().recent = {{4000, 1}, {4599, 1}, {4600, 2}, {9999, 3}};
    sim.tick();
    EXPECT_EQ(sim.clock().tick, 10000u);
    EXPECT_EQ(recent_ticks(sim.store()), (std::vector<std::uint64_t>{4600, 9999}));
    sim.tick();
    EXPECT_EQ(recent_ticks(sim.store()), (std::vector<std::uint64_t>{9999}));
}

TEST(Clock, EntriesStayWhileTheClockIsYoung) {
    // Below 5400 the cutoff must stop at 0, since an unsigned subtraction would wrap to a huge
    // tick and drop both entries.
    SimApp sim(5398);
    sim.store().recent = {{0, 1}, {1, 1}};
    sim.tick();  // 5399: cutoff 0
    sim.tick();  // 5400: cutoff 0
    EXPECT_EQ(recent_ticks(sim.store()), (std::vector<std::uint64_t>{0, 1}));
    sim.tick();  // 5401: cutoff 1
    EXPECT_EQ(recent_ticks(sim.store()), (std::vector<std::uint64_t>{1}));
}

// The clock never wraps to 0: it stops at the last tick a save may hold.
TEST(Clock, StopsAtTheLastTick) {
    SimApp sim(MAX_TICK - 1);
    sim.tick();
    EXPECT_EQ(sim.clock().tick, MAX_TICK);
    sim.tick();
    EXPECT_EQ(sim.clock().tick, MAX_TICK);
    struct Case { std::uint64_t tick, by, want; };
    // The sum must not wrap on the way: ~0 + 1 would be 0, yet the result has to be MAX_TICK.
    const Case cases[] = {{0, 5, 5}, {MAX_TICK - 5, 5, MAX_TICK}, {MAX_TICK - 5, 6, MAX_TICK},
                          {MAX_TICK, ~0ull, MAX_TICK}, {~0ull, 1, MAX_TICK}};
    for (const Case& c : cases) EXPECT_EQ(advance_tick(c.tick, c.by), c.want) << c.tick << " + " << c.by;
}

TEST(SimPlugin, Registration) {
    engine::App app;
    config::SimConfig custom;
    custom.starting_miners = 9;
    // Inserted before the plugin, which must keep an existing config and not put the default over
    // it.
    app.insert_resource(custom);
    app.add_plugin<SimPlugin>();
    EXPECT_TRUE(app.has_plugin("mine_sim::SimPlugin"));
    EXPECT_EQ(app.world().resource<config::SimConfig>().starting_miners, 9u);
    EXPECT_EQ(app.world().resource<factory::Factory>(), factory::Factory{});
    EXPECT_TRUE(app.world().has_schedule(SimTick));
    EXPECT_EQ(SimTick, "SimTick");
    // The world's own resources come from persistence, not from the plugin.
    EXPECT_FALSE(app.world().has_resource<Clock>());
    EXPECT_FALSE(app.world().has_resource<Store>());
    app.world().write_message(SimEvent{SimEvent::TileMined{Item::Coal, 0, 3, 4, std::nullopt}});
    EXPECT_EQ(app.world().messages<SimEvent>().size(), 1u);
}

TEST(SimPlugin, DefaultConfigWhenNoneInserted) {
    engine::App app;
    app.add_plugin<SimPlugin>();
    EXPECT_EQ(app.world().resource<config::SimConfig>(), config::SimConfig{});
}
