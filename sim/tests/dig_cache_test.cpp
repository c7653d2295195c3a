// The chunks the miners keep generated: reads through them give the tiles the generator and
// the edits give, dropping them changes nothing, and they stay beside the dug ground.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <tuple>
#include <vector>

#include "sim/mine_sim/miner/dig_cache.hpp"
#include "sim/mine_sim/mine/generate.hpp"
#include "sim/mine_sim/world/terrain.hpp"
#include "sim/tests/sim_world_harness.hpp"

namespace {

using namespace mine_sim;

constexpr std::uint64_t GAME_HOUR = 108000;

// Every cached tile against a terrain made afresh from the same seed, edits and pads.
void expect_cache_agrees(const world::Terrain& terrain, std::uint64_t tick) {
    const world::Terrain fresh = world::terrain_from_parts(terrain.seed, terrain.edits, terrain.pads);
    for (const auto& [key, tiles] : terrain.chunks) {
        for (std::int32_t i = 0; i < 256; ++i) {
            const std::int32_t x = key.cx * 16 + i % 16;
            const std::int32_t y = key.cy * 16 + i / 16;
            ASSERT_EQ(tiles[world::chunk_index(x, y)], world::tile_at(fresh, x, y))
                << "tile " << x << "," << y << " at tick " << tick;
        }
    }
}

bool beside_edits(const world::Terrain& terrain, const world::ChunkKey& key) {
    for (const auto& [edited, tiles] : terrain.edits) {
        if (std::abs(edited.cx - key.cx) <= 1 && std::abs(edited.cy - key.cy) <= 1) return true;
    }
    return false;
}

using MinerRow = std::tuple<miner::Miner, miner::Body, miner::Bag>;

std::vector<MinerRow> miners_of(engine::World& world) {
    std::vector<MinerRow> rows;
    for (auto [e, m, body, bag] : world.query<const miner::Miner, const miner::Body, const miner::Bag>())
        rows.emplace_back(m, body, bag);
    return rows;
}

TEST(DigCache, BringsTheFacesChunksBackOnePerTickWithTheirEdits) {
    world::Terrain terrain = world::new_terrain(3);
    mine::Mine mine = mine::generate_mine(terrain);
    mine.levels.push_back(mine::Level{40, {30, 2}});  // a second level far below the first
    std::set<world::ChunkKey> faces;
    for (const mine::Level& level : mine.levels) {
        for (std::size_t side = 0; side < 2; ++side) {
            const std::int32_t x = mine::face_column(level, side);
            for (const std::int32_t y : {level.floor - 1, level.floor - 4}) faces.insert(world::chunk_key(x, y));
        }
    }
    ASSERT_GT(faces.size(), 2u);
    const auto drop_all = [](world::ChunkKey) { return true; };
    world::drop_chunks(terrain, drop_all);  // as when the view has dropped them
    // Twice: the second time the faces were all found cached before the drop.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t tick = 1; tick <= faces.size(); ++tick) {
            miner::keep_faces_cached(terrain, mine);
            EXPECT_EQ(terrain.chunks.size(), tick) << "round " << round;
        }
        miner::keep_faces_cached(terrain, mine);
        miner::keep_faces_cached(terrain, mine);
        EXPECT_EQ(terrain.chunks.size(), faces.size());
        for (const world::ChunkKey& key : faces) EXPECT_TRUE(terrain.chunks.contains(key)) << key.cx << "," << key.cy;
        expect_cache_agrees(terrain, 0);
        world::drop_chunks(terrain, drop_all);
    }
    // A face that moved on is looked at again.
    world::drop_chunks(terrain, drop_all);
    for (std::size_t tick = 0; tick <= faces.size(); ++tick) miner::keep_faces_cached(terrain, mine);
    mine.levels[1].len[0] += 40;
    const world::ChunkKey moved = world::chunk_key(mine::face_column(mine.levels[1], 0), 39);
    ASSERT_FALSE(terrain.chunks.contains(moved));
    miner::keep_faces_cached(terrain, mine);
    EXPECT_TRUE(terrain.chunks.contains(moved));
    // The gallery dug by the new mine is in the cached chunk, not only in the edits.
    const std::int32_t x = mine::gallery_column(1, 0);
    EXPECT_TRUE(terrain.chunks.at(world::chunk_key(x, 5))[world::chunk_index(x, 5)].open);
}

TEST(DigCache, DroppingTheCacheNowAndThenLeavesTheGameUnchanged) {
    harness::SimWorld kept(7);
    harness::SimWorld dropped(7);
    for (std::uint64_t t = 0; t < 2 * GAME_HOUR; ++t) {
        kept.step_with_demo();
        // A prime period, so the drops fall at every phase of the scripted player's cycle.
        if (t % 997 == 0) world::drop_chunks(dropped.world().resource_mut<world::Terrain>(), [](world::ChunkKey) { return true; });
        dropped.step_with_demo();
        if (t % 20011 == 0) {
            expect_cache_agrees(kept.world().resource<world::Terrain>(), kept.tick());
            if (HasFatalFailure()) return;
        }
    }
    const world::Terrain& terrain = kept.world().resource<world::Terrain>();
    expect_cache_agrees(terrain, kept.tick());
    EXPECT_EQ(terrain.edits, dropped.world().resource<world::Terrain>().edits);
    EXPECT_EQ(terrain.pads, dropped.world().resource<world::Terrain>().pads);
    EXPECT_EQ(kept.world().resource<Store>(), dropped.world().resource<Store>());
    EXPECT_EQ(kept.world().resource<factory::Factory>(), dropped.world().resource<factory::Factory>());
    EXPECT_EQ(kept.world().resource<mine::Mine>(), dropped.world().resource<mine::Mine>());
    EXPECT_EQ(miners_of(kept.world()), miners_of(dropped.world()));

    // Only chunks at or next to dug ground are kept, so the cache grows with the mine alone.
    for (const auto& [key, tiles] : terrain.chunks) EXPECT_TRUE(beside_edits(terrain, key)) << key.cx << "," << key.cy;
    std::printf("after two game hours: %zu chunks cached, %zu edited\n", terrain.chunks.size(), terrain.edits.size());
}

}  // namespace
