/*
 * Answers tile reads from the chunk cache where it can, and otherwise from the edits and then the
 * generator. Writes go to the edits and, if the chunk is cached, to the cache as well, so both
 * routes give the same tile. ensure_chunk fills the cache by generating a chunk and laying its
 * edits on top, and add_pad reshapes the ground through set_tile.
 */
#include "sim/mine_sim/world/terrain.hpp"

#include <algorithm>
#include <utility>

#include "sim/mine_sim/num.hpp"
#include "sim/mine_sim/world/generator.hpp"
#include "sim/mine_sim/world/surface.hpp"

namespace mine_sim::world {
namespace {

// A tile of a chunk that is not cached: the edit, or else the generator's.
Tile uncached_tile(const Terrain& terrain, std::int32_t x, std::int32_t y) {
    const ChunkKey key = chunk_key(x, y);
    const std::uint8_t index = chunk_index(x, y);
    if (const auto chunk = terrain.edits.find(key); chunk != terrain.edits.end()) {
        if (const auto packed = chunk->second.find(index); packed != chunk->second.end()) {
            // A packed value that does not unpack falls through to the generator; ensure_chunk
            // ignores such values too, so cached and uncached reads agree.
            if (const std::optional<Tile> tile = unpack_tile(packed->second)) return *tile;
        }
    }
    return generate_tile(terrain.seed, x, y);
}

}  // namespace

Terrain new_terrain(std::uint64_t seed) {
    Terrain terrain;
    terrain.seed = seed;
    return terrain;
}

// The pads are stored without levelling: add_pad records the tiles it changes in the edits, which
// are passed in alongside. The cache starts empty.
Terrain terrain_from_parts(std::uint64_t seed, TerrainEdits edits, std::vector<Pad> pads) {
    Terrain terrain;
    terrain.seed = seed;
    terrain.edits = std::move(edits);
    terrain.pads = std::move(pads);
    return terrain;
}

Tile tile_at(const Terrain& terrain, std::int32_t x, std::int32_t y) {
    if (const auto chunk = terrain.chunks.find(chunk_key(x, y)); chunk != terrain.chunks.end())
        return chunk->second[chunk_index(x, y)];
    return uncached_tile(terrain, x, y);
}

Tile TileReader::at(std::int32_t x, std::int32_t y) {
    const ChunkKey key = chunk_key(x, y);
    // The flag is needed because the default key_ equals the real chunk (0, 0). A miss is
    // remembered as a null pointer, so it is not searched for again either.
    if (!looked_up_ || key != key_) {
        const auto chunk = terrain_.chunks.find(key);
        chunk_ = chunk != terrain_.chunks.end() ? &chunk->second : nullptr;
        key_ = key;
        looked_up_ = true;
    }
    return chunk_ != nullptr ? (*chunk_)[chunk_index(x, y)] : uncached_tile(terrain_, x, y);
}

void set_tile(Terrain& terrain, std::int32_t x, std::int32_t y, const Tile& tile) {
    const ChunkKey key = chunk_key(x, y);
    const std::uint8_t index = chunk_index(x, y);
    if (const auto chunk = terrain.chunks.find(key); chunk != terrain.chunks.end()) chunk->second[index] = tile;
    terrain.edits[key][index] = pack_tile(tile);
    // At the limit only the change record is dropped; the tile itself has already been set.
    if (terrain.dirty.size() < DIRTY_LIMIT) terrain.dirty.push_back({x, y});
}

bool ensure_chunk(Terrain& terrain, std::int32_t cx, std::int32_t cy) {
    const ChunkKey key{cx, cy};
    if (terrain.chunks.contains(key)) return false;
    ChunkTiles tiles;
    // Wrapping: a chunk key read from a save can lie beyond the 32-bit tile range.
    const std::int32_t x0 = num::wrap_mul(cx, CHUNK_SIZE);
    const std::int32_t y0 = num::wrap_mul(cy, CHUNK_SIZE);
    for (std::size_t i = 0; i < CHUNK_TILES; ++i) {
        // Inverse of chunk_index: i = 37 is column 5, row 2.
        const auto col = static_cast<std::int32_t>(i % 16);
        const auto row = static_cast<std::int32_t>(i / 16);
        tiles[i] = generate_tile(terrain.seed, num::wrap_add(x0, col), num::wrap_add(y0, row));
    }
    if (const auto chunk = terrain.edits.find(key); chunk != terrain.edits.end()) {
        for (const auto& [index, packed] : chunk->second) {
            if (const std::optional<Tile> tile = unpack_tile(packed)) tiles[index] = *tile;
        }
    }
    terrain.chunks.emplace(key, tiles);
    return true;
}

void add_pad(Terrain& terrain, const Pad& pad) {
    // Must come before the heights are taken, since surface_height reads terrain.pads.
    terrain.pads.push_back(pad);
    const auto surface = [&terrain](float c) { return surface_height(terrain, c); };
    // The blend ends 4 columns from the pad and column_top samples from col to col + 1, so this
    // range leaves one spare column on each side. The 64-bit sums cannot overflow before the
    // clamp, and the 64-bit counter can step past the largest column.
    const std::int32_t first_col = num::clamp_i32(std::int64_t{pad.from} - 5);
    const std::int32_t last_col = num::clamp_i32(std::int64_t{pad.to} + 4);
    for (std::int64_t col = first_col; col <= last_col; ++col) {
        const auto a = static_cast<std::int32_t>(col);
        const float top = column_top(surface, a);
        const std::int32_t t = num::sat_i32(top);
        // With t = 2 and pad.y = 5 the rows run from -10 to 8.
        const std::int32_t first_row = num::clamp_i32(std::int64_t{std::min(t, pad.y)} - 12);
        const std::int32_t last_row = num::clamp_i32(std::int64_t{std::max(t, pad.y)} + 3);
        for (std::int64_t row = first_row; row <= last_row; ++row) {
            const auto r = static_cast<std::int32_t>(row);
            const float fr = static_cast<float>(r);
            const bool want_sky = top >= fr + 1.0f;
            // Only the sky flag is compared, so tiles that stay underground keep their material,
            // ore and caves. Newly filled ground becomes a default Tile, not the generator's.
            if (tile_at(terrain, a, r).sky != want_sky) {
                set_tile(terrain, a, r, want_sky ? SKY_TILE : Tile{});
            } else if (fr <= top + 2.0f) {
                // Unchanged, but on or just below the moved ground line the view paints.
                terrain.dirty.push_back({a, r});
            }
        }
    }
}

}  // namespace mine_sim::world
