#include "sim/mine_sim/miner/dig_cache.hpp"

#include <cstdint>
#include <optional>

#include "sim/mine_sim/num.hpp"

namespace mine_sim::miner {

void keep_faces_cached(world::Terrain& terrain, const mine::Mine& mine) {
    std::size_t generated = 0;
    for (const mine::Level& level : mine.levels) {
        for (std::size_t side = 0; side < 2; ++side) {
            const std::int32_t x = mine::face_column(level, side);
            std::optional<world::ChunkKey> seen;  // both rows mostly lie in one chunk: look once
            for (const std::int32_t y : {num::wrap_sub(level.floor, 1), num::wrap_sub(level.floor, 4)}) {
                const world::ChunkKey key = world::chunk_key(x, y);
                if (key == seen) continue;
                seen = key;
                if (terrain.chunks.contains(key)) continue;
                world::ensure_chunk(terrain, key.cx, key.cy);
                if (++generated == FACE_CHUNKS_PER_TICK) return;
            }
        }
    }
}

}  // namespace mine_sim::miner
