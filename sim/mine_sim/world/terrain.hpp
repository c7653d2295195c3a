#pragma once
// The ground resource: the seed, the tiles that differ from what the generator gives, the
// levelled building platforms, the tiles changed since the view last looked, and a cache of
// generated 16 x 16 chunks. Every read goes through tile_at and every change through
// set_tile or add_pad, so cache, edits and generator always agree.
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "sim/mine_sim/world/tile.hpp"

namespace mine_sim::world {

inline constexpr std::int32_t CHUNK_SIZE = 16;
inline constexpr std::size_t CHUNK_TILES = 256;
// set_tile stops recording changes beyond this many entries nobody has taken.
inline constexpr std::size_t DIRTY_LIMIT = 100000;

// A levelled platform: the ground is held at row `y` over columns from..to.
struct Pad {
    std::int32_t from = 0;
    std::int32_t to = 0;
    std::int32_t y = 0;
    bool operator==(const Pad&) const = default;
};

struct ChunkKey {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    auto operator<=>(const ChunkKey&) const = default;  // cx, then cy
};

struct ChunkKeyHash {
    std::size_t operator()(const ChunkKey& k) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t{static_cast<std::uint32_t>(k.cx)} << 32) |
                                          static_cast<std::uint32_t>(k.cy));
    }
};

struct TilePos {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const TilePos&) const = default;
};

// Floor division by 16 (arithmetic shifts): tile -1 lies in chunk -1.
constexpr ChunkKey chunk_key(std::int32_t x, std::int32_t y) { return {x >> 4, y >> 4}; }
// Row by row from the chunk's top-left tile, 0..255.
constexpr std::uint8_t chunk_index(std::int32_t x, std::int32_t y) {
    return static_cast<std::uint8_t>((y & 15) * 16 + (x & 15));
}

using ChunkEdits = std::map<std::uint8_t, std::uint16_t>;  // tile index -> packed tile
using TerrainEdits = std::map<ChunkKey, ChunkEdits>;
using ChunkTiles = std::array<Tile, CHUNK_TILES>;

struct Terrain {
    std::uint64_t seed = 0;
    std::vector<Pad> pads;   // in the order they were laid
    TerrainEdits edits;      // every tile ever written, last value per tile; never shrinks
    std::vector<TilePos> dirty;  // changed since the view last took the list; duplicates possible
    std::unordered_map<ChunkKey, ChunkTiles, ChunkKeyHash> chunks;  // generated, edits applied
    // Tiles whose chunk a reader found cached (keep_faces_cached, once per tick for every
    // face): chunks leave the cache only through drop_chunks, which forgets them, so the
    // reader need not look again while its tile is here.
    std::vector<TilePos> known_cached;
};

Terrain new_terrain(std::uint64_t seed);
Terrain terrain_from_parts(std::uint64_t seed, TerrainEdits edits, std::vector<Pad> pads);

[[nodiscard]] Tile tile_at(const Terrain& terrain, std::int32_t x, std::int32_t y);

// tile_at for reads that stay close together (down one column of a face): the chunk found
// last is kept, so one chunk lookup serves all its rows. Valid while no chunk is added to or
// dropped from the terrain.
class TileReader {
public:
    explicit TileReader(const Terrain& terrain) : terrain_(terrain) {}
    [[nodiscard]] Tile at(std::int32_t x, std::int32_t y);

private:
    const Terrain& terrain_;
    ChunkKey key_;
    const ChunkTiles* chunk_ = nullptr;
    bool looked_up_ = false;
};
void set_tile(Terrain& terrain, std::int32_t x, std::int32_t y, const Tile& tile);
// True when the chunk was generated now, false when it was cached already.
bool ensure_chunk(Terrain& terrain, std::int32_t cx, std::int32_t cy);
// Drops the cached chunks `drop(key)` is true for (they are generated again on demand; the
// edits live apart from them).
template <class Drop>
void drop_chunks(Terrain& terrain, Drop drop) {
    if (std::erase_if(terrain.chunks, [&](const auto& entry) { return drop(entry.first); }) > 0)
        terrain.known_cached.clear();
}
// Lays the platform and levels the ground around it.
void add_pad(Terrain& terrain, const Pad& pad);

}  // namespace mine_sim::world
