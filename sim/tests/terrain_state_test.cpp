/*
 * Checks how a Terrain layers stored edits over the tiles generated from its seed. The tests write
 * through set_tile, add_pad or terrain_from_parts, read back with tile_at, and then look at the
 * edits, the cached chunks and the dirty list. Expected values for untouched ground come from
 * generate_tile with the same seed, so few tiles are spelled out. Rows grow downward: a smaller y
 * is nearer the sky.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "sim/mine_sim/world/generator.hpp"
#include "sim/mine_sim/world/surface.hpp"
#include "sim/mine_sim/world/terrain.hpp"
#include "sim/mine_sim/world/tile.hpp"

using namespace mine_sim::world;

namespace {
const Tile DUG_STONE{true, false, true, 2, Marker::Gallery, ORE_NONE};
}

// Keys divide by 16 rounding down, not toward zero, so x = -1 belongs to chunk -1 and x = -17 to
// chunk -2. The index is the row within the chunk times 16 plus the column: (-16, 3) has column 0
// and row 3, giving 48. INT32_MIN leaves remainder 0 and INT32_MAX leaves 15, hence 15 * 16 + 0 =
// 240.
TEST(TerrainState, ChunkKeysAndIndices) {
    struct Case { std::int32_t x, y; ChunkKey key; std::uint8_t index; };
    const Case cases[] = {
        {-1, -1, {-1, -1}, 255}, {16, 0, {1, 0}, 0},   {0, 0, {0, 0}, 0},     {15, 15, {0, 0}, 255},
        {-16, 3, {-1, 0}, 48},   {-17, -17, {-2, -2}, 255}, {INT32_MIN, INT32_MAX, {-134217728, 134217727}, 240},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chunk_key(c.x, c.y), c.key) << c.x << " " << c.y;
        EXPECT_EQ(chunk_index(c.x, c.y), c.index) << c.x << " " << c.y;
    }
}

// Material sits in bits 0 to 2, ore in bits 3 to 5, the marker from bit 8, and the flags in bits
// 6, 7 and 11. The lamp row adds up to 2 + 64 + 1024 + 2048 = 3138.
TEST(TerrainState, PackedTiles) {
    struct Case { Tile tile; std::uint16_t packed; };
    const Case cases[] = {
        {Tile{}, 0},
        {SKY_TILE, 0xC0},
        {Tile{false, false, false, 4, Marker::None, ORE_FOSSIL}, 4 | (6 << 3)},
        {Tile{true, false, true, 2, Marker::Lamp, ORE_NONE}, 2 | (1 << 6) | (4 << 8) | (1 << 11)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pack_tile(c.tile), c.packed);
        EXPECT_EQ(unpack_tile(c.packed), c.tile);
    }
    EXPECT_EQ(unpack_tile(0xF000 | 0xC0), SKY_TILE);  // the top four bits are ignored
    // Each value puts one field just past the highest number accepted above: material 5, ore 7,
    // marker 5. The answer is an empty optional, not a tile.
    for (const std::uint16_t bad : {std::uint16_t{5}, std::uint16_t{7 << 3}, std::uint16_t{5 << 8}})
        EXPECT_EQ(unpack_tile(bad), std::nullopt) << bad;
}

TEST(TerrainState, SetTileIsSeenCachedOrNot) {
    Terrain terrain = new_terrain(42);
    set_tile(terrain, 3, 5, DUG_STONE);
    EXPECT_EQ(tile_at(terrain, 3, 5), DUG_STONE);
    EXPECT_TRUE(terrain.chunks.empty());
    // The edit is older than the chunk, so filling the chunk has to lay stored edits over the
    // generated tiles.
    EXPECT_TRUE(ensure_chunk(terrain, 0, 0));
    EXPECT_EQ(terrain.chunks.at({0, 0})[chunk_index(3, 5)], DUG_STONE);
    EXPECT_EQ(tile_at(terrain, 3, 6), generate_tile(42, 3, 6));

    // Writing into a cached chunk updates the cache and the edits alike.
    set_tile(terrain, 4, 5, DUG_STONE);
    EXPECT_EQ(tile_at(terrain, 4, 5), DUG_STONE);
    EXPECT_EQ(terrain.edits.at({0, 0}).at(chunk_index(4, 5)), pack_tile(DUG_STONE));

    // An unchanged tile still records an edit and a dirty entry.
    const Tile same = tile_at(terrain, 8, 8);
    set_tile(terrain, 8, 8, same);
    EXPECT_EQ(terrain.edits.at({0, 0}).size(), 3u);
    const std::vector<TilePos> want{{3, 5}, {4, 5}, {8, 8}};
    EXPECT_EQ(terrain.dirty, want);
}

// Chunk (-1, 2) starts at tile (-16, 32) and the index runs along x first, so i = 17 is tile (-15,
// 33).
TEST(TerrainState, EnsureChunkGeneratesOnce) {
    Terrain terrain = new_terrain(42);
    ASSERT_TRUE(ensure_chunk(terrain, -1, 2));
    const ChunkTiles& tiles = terrain.chunks.at({-1, 2});
    for (std::size_t i = 0; i < CHUNK_TILES; ++i) {
        const std::int32_t x = -16 + static_cast<std::int32_t>(i % 16), y = 32 + static_cast<std::int32_t>(i / 16);
        ASSERT_EQ(tiles[i], generate_tile(42, x, y)) << i;
    }
    terrain.chunks.at({-1, 2})[0] = DUG_STONE;  // a marker to see that nothing is regenerated
    EXPECT_FALSE(ensure_chunk(terrain, -1, 2));
    EXPECT_EQ(terrain.chunks.at({-1, 2})[0], DUG_STONE);
    // Filling the cache changes no tile, so nothing is reported dirty.
    EXPECT_TRUE(terrain.dirty.empty());
}

TEST(TerrainState, UnpackableEditsAreIgnored) {
    TerrainEdits edits;
    edits[{0, 0}][chunk_index(2, 2)] = 7 << 3;  // ore field 7
    edits[{0, 0}][chunk_index(3, 2)] = 5;       // material 5
    edits[{0, 0}][chunk_index(4, 2)] = 5 << 8;  // marker 5
    edits[{0, 0}][chunk_index(5, 2)] = pack_tile(DUG_STONE);
    Terrain terrain = terrain_from_parts(42, edits, {});
    for (const std::int32_t x : {2, 3, 4}) EXPECT_EQ(tile_at(terrain, x, 2), generate_tile(42, x, 2)) << x;
    EXPECT_EQ(tile_at(terrain, 5, 2), DUG_STONE);
    // The reads are repeated with the chunk cached, because a bad edit must give way to the
    // generated tile on both paths.
    ASSERT_TRUE(ensure_chunk(terrain, 0, 0));
    for (const std::int32_t x : {2, 3, 4}) EXPECT_EQ(tile_at(terrain, x, 2), generate_tile(42, x, 2)) << x;
    EXPECT_EQ(tile_at(terrain, 5, 2), DUG_STONE);
}

TEST(TerrainState, DirtyListLimit) {
    Terrain terrain = new_terrain(1);
    // Fills the list up to its limit, so the next set_tile changes its tile but adds no entry.
    terrain.dirty.assign(DIRTY_LIMIT, TilePos{0, 0});
    set_tile(terrain, 40, 40, DUG_STONE);
    EXPECT_EQ(terrain.dirty.size(), DIRTY_LIMIT);
    EXPECT_EQ(tile_at(terrain, 40, 40), DUG_STONE);
    // Laying a pad still records the near-surface tiles it leaves unchanged.
    add_pad(terrain, Pad{2, 8, 0});
    // The limit does not hold back a pad: 16 columns (-3 to 12) times 15 rows (-12 to 2) give 240
    // more entries.
    EXPECT_EQ(terrain.dirty.size(), DIRTY_LIMIT + 240);
}

TEST(TerrainState, PadOnFlatGroundChangesNoTile) {
    Terrain terrain = new_terrain(42);
    add_pad(terrain, Pad{2, 8, 0});
    // Unlike set_tile, add_pad stores no edit for a tile that keeps its value, yet it still lists
    // the tile as dirty.
    EXPECT_TRUE(terrain.edits.empty());
    // Order counts in the comparison: column by column, and downward within each column.
    std::vector<TilePos> want;
    for (std::int32_t a = -3; a <= 12; ++a)
        for (std::int32_t r = -12; r <= 2; ++r) want.push_back({a, r});
    EXPECT_EQ(terrain.dirty, want);
    EXPECT_EQ(terrain.pads, std::vector<Pad>{(Pad{2, 8, 0})});
}

TEST(TerrainState, PadLevelsTheGround) {
    // A raised pad: the sky below its row is filled, a lowered one clears the ground above.
    for (const std::int32_t y : {-3, 3}) {
        Terrain terrain = new_terrain(42);
        add_pad(terrain, Pad{2, 8, y});
        // Columns whose three surface samples all lie on the pad.
        for (std::int32_t a = 2; a <= 7; ++a) {
            for (std::int32_t r = -12; r <= 6; ++r) {
                // With y = -3, rows -3 to -1 turn into ground; with y = 3, rows 0 to 2 turn into
                // sky.
                const bool want_sky = r < y;
                EXPECT_EQ(tile_at(terrain, a, r).sky, want_sky) << y << ": (" << a << ", " << r << ")";
            }
        }
        // Filled ground is plain material-0 earth; cleared ground plain sky.
        EXPECT_EQ(tile_at(terrain, 5, y < 0 ? -1 : 1), y < 0 ? Tile{} : SKY_TILE);
        // Every written tile is a sky/ground flip of what was there.
        for (const auto& [key, chunk] : terrain.edits)
            for (const auto& [index, packed] : chunk) {
                // Turns key and index back into tile coordinates: key -1 with column 15 gives -16
                // + 15 = -1.
                const std::int32_t x = key.cx * 16 + index % 16, r = key.cy * 16 + index / 16;
                EXPECT_NE(generate_tile(42, x, r).sky, unpack_tile(packed)->sky);
            }
    }
}

TEST(TerrainState, PartsRestoreTheSurfaceWithoutLevelling) {
    Terrain terrain = new_terrain(42);
    add_pad(terrain, Pad{30, 36, -1});
    add_pad(terrain, Pad{-40, -34, 1});
    // The edits already hold what levelling did, so the pads are handed over only as data that
    // shapes surface_height.
    const Terrain restored = terrain_from_parts(42, terrain.edits, terrain.pads);
    EXPECT_TRUE(restored.dirty.empty());
    EXPECT_TRUE(restored.chunks.empty());
    // Steps of 0.5 are exact in a float, so c reaches 50 without drift.
    for (float c = -50.0f; c <= 50.0f; c += 0.5f) EXPECT_EQ(surface_height(restored, c), surface_height(terrain, c)) << c;
    for (std::int32_t x = -46; x <= 42; ++x)
        for (std::int32_t y = -14; y <= 6; ++y) EXPECT_EQ(tile_at(restored, x, y), tile_at(terrain, x, y));
}

TEST(TerrainState, EdgesOfTheGridDoNotOverflow) {
    Terrain terrain = new_terrain(3);
    // Chunk keys from a save can lie beyond the tile range; their tiles wrap.
    EXPECT_TRUE(ensure_chunk(terrain, INT32_MAX, INT32_MIN));
    // In 32 bits INT32_MAX * 16 wraps to -16 and INT32_MIN * 16 to 0; index 17 adds column 1 and
    // row 1, giving tile (-15, 1).
    EXPECT_EQ(terrain.chunks.at({INT32_MAX, INT32_MIN})[17], generate_tile(3, -15, 1));
    // Pads at both ends of the range, where the margin of extra columns around a pad would run
    // past int32.
    add_pad(terrain, Pad{INT32_MAX - 2, INT32_MAX, 0});
    add_pad(terrain, Pad{INT32_MIN, INT32_MIN + 2, 0});
    EXPECT_EQ(terrain.pads.size(), 2u);
    EXPECT_FALSE(terrain.dirty.empty());
}
