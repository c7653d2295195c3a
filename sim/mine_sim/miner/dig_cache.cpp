#include "sim/mine_sim/miner/dig_cache.hpp"

#include <cstdint>
#include <optional>
#include <vector>

#include "sim/mine_sim/num.hpp"

namespace mine_sim::miner {

void keep_faces_cached(world::Terrain& terrain, const mine::Mine& mine) {
    // One entry per gallery side, the face's (column, floor) once both its rows were found
    // cached: a face that has not moved since needs no lookup (most of them, most ticks).
    // (0, 0) marks an entry not known yet; a face there would merely be looked up every tick.
    constexpr world::TilePos UNKNOWN{0, 0};
    std::vector<world::TilePos>& known = terrain.known_cached;
    known.resize(mine.levels.size() * 2, UNKNOWN);
    std::size_t generated = 0;
    for (std::size_t l = 0; l < mine.levels.size(); ++l) {
        const mine::Level& level = mine.levels[l];
        for (std::size_t side = 0; side < 2; ++side) {
            const world::TilePos face{mine::face_column(level, side), level.floor};
            world::TilePos& memo = known[l * 2 + side];
            if (memo == face && face != UNKNOWN) continue;
            std::optional<world::ChunkKey> seen;  // both rows mostly lie in one chunk: look once
            bool cached = true;
            for (const std::int32_t y : {num::wrap_sub(level.floor, 1), num::wrap_sub(level.floor, 4)}) {
                const world::ChunkKey key = world::chunk_key(face.x, y);
                if (key == seen) continue;
                seen = key;
                if (terrain.chunks.contains(key)) continue;
                cached = false;
                world::ensure_chunk(terrain, key.cx, key.cy);
                if (++generated == FACE_CHUNKS_PER_TICK) return;
            }
            if (cached) memo = face;
        }
    }
}

}  // namespace mine_sim::miner
