/*
 * Checks that a world survives the way from a Snapshot into an engine world and back. Two tests
 * put a Snapshot into a new App with apply_snapshot, read it back with capture_snapshot and
 * compare the two by value; the third turns terrain edits into a list and back without any world.
 * The captured data has to come out in a fixed order, by miner id and by chunk and tile, because
 * ordered vectors are compared.
 */
#include <gtest/gtest.h>

#include "engine/core/app.hpp"
#include "sim/mine_sim/mine/generate.hpp"
#include "sim/mine_sim/snapshot/snapshot.hpp"

using namespace mine_sim;
using namespace mine_sim::snapshot;

namespace {

MinerEntry miner_with_id(std::uint32_t id) {
    MinerEntry m;
    m.miner.id = id;
    m.miner.name = "Ema";
    // The position follows from the id, so a body paired with the wrong miner shows up when the
    // snapshots are compared.
    m.body.x = static_cast<float>(id) + 0.5f;
    m.body.y = -2.0f;
    return m;
}

std::vector<std::uint32_t> ids(const Snapshot& s) {
    std::vector<std::uint32_t> out;
    for (const MinerEntry& m : s.miners) out.push_back(m.miner.id);
    return out;
}

}  // namespace

TEST(SnapshotCaptureApply, MinersAreSavedInIdOrderAndAppliedOnce) {
    engine::App app;
    engine::World& world = app.world();
    Snapshot s = new_snapshot(11, config::SimConfig{});
    s.miners = {miner_with_id(2), miner_with_id(0), miner_with_id(1)};
    apply_snapshot(s, world);
    // The second apply has to replace the miners of the first; adding to them would give 6 instead
    // of 3.
    apply_snapshot(s, world);
    EXPECT_EQ(world.count<miner::Miner>(), 3u);
    // An entity that lacks a component is not a saved miner.
    world.spawn_with(miner::Miner{}, miner::Body{});

    const Snapshot captured = capture_snapshot(world);
    EXPECT_EQ(ids(captured), (std::vector<std::uint32_t>{0, 1, 2}));
    for (auto [e, body, previous] : world.query<const miner::Body, const miner::Previous>()) {
        EXPECT_EQ(previous.x, body.x);
        EXPECT_EQ(previous.y, body.y);
    }

    Snapshot sorted = s;
    sorted.miners = {miner_with_id(0), miner_with_id(1), miner_with_id(2)};
    EXPECT_EQ(captured, sorted);

    Snapshot empty = s;
    empty.miners.clear();
    apply_snapshot(empty, world);
    EXPECT_EQ(world.count<miner::Previous>(), 0u);
    EXPECT_TRUE(capture_snapshot(world).miners.empty());
}

TEST(SnapshotCaptureApply, NewSnapshot) {
    config::SimConfig none;
    none.starting_miners = 0;
    const Snapshot s = new_snapshot(11, none);
    EXPECT_TRUE(s.miners.empty());
    EXPECT_TRUE(s.pads.empty());
    EXPECT_FALSE(s.edits.empty());
    EXPECT_EQ(s.version, 2u);
    EXPECT_EQ(s.clock.tick, 0u);
    EXPECT_EQ(s.store, Store{});
    EXPECT_EQ(s.factory, factory::Factory{});
    EXPECT_EQ(new_snapshot(11, config::SimConfig{}).miners.size(), 3u);

    // The generated mine's tiles come back from seed and edits alone.
    engine::App app;
    apply_snapshot(s, app.world());
    // Generated again from seed 11 as a reference that apply_snapshot never touches; 12 rows of 26
    // tiles are compared.
    world::Terrain fresh = world::new_terrain(11);
    mine::generate_mine(fresh);
    const auto& applied = app.world().resource<world::Terrain>();
    for (std::int32_t y = -2; y < 10; ++y)
        for (std::int32_t x = -12; x < 14; ++x)
            EXPECT_EQ(world::tile_at(applied, x, y), world::tile_at(fresh, x, y)) << x << "," << y;
    EXPECT_TRUE(applied.dirty.empty());
    EXPECT_EQ(capture_snapshot(app.world()), s);
}

TEST(SnapshotCaptureApply, EditsList) {
    world::TerrainEdits edits;
    edits[{1, -1}][4] = 9;
    edits[{-1, 5}][200] = 1;
    edits[{-1, 5}][3] = 2;
    edits[{-1, 2}];  // an empty chunk is listed too
    // Chunks are listed by x and then y, tiles by index: chunk -1, 2 comes before -1, 5, and tile
    // 3 before 200 although 200 was set first.
    const std::vector<EditsEntry> list = edits_to_list(edits);
    EXPECT_EQ(list, (std::vector<EditsEntry>{{-1, 2, {}}, {-1, 5, {{3, 2}, {200, 1}}}, {1, -1, {{4, 9}}}}));
    EXPECT_EQ(edits_from_list(list), edits);

    // Repeats in a list: the later chunk and tile win.
    const world::TerrainEdits merged = edits_from_list({{0, 0, {{1, 5}, {1, 6}}}, {0, 0, {{2, 7}}}});
    EXPECT_EQ(merged.at({0, 0}), (world::ChunkEdits{{1, 6}, {2, 7}}));
}
