#include "sim/mine_sim/miner/dig_cache.hpp"

#include "sim/mine_sim/num.hpp"

namespace mine_sim::miner {

void keep_cached(world::Terrain& terrain, std::int32_t x, std::int32_t y) {
    const world::ChunkKey key = world::chunk_key(x, y);
    world::ensure_chunk(terrain, key.cx, key.cy);
}

void keep_faces_cached(world::Terrain& terrain, const mine::Mine& mine) {
    for (const mine::Level& level : mine.levels) {
        for (std::size_t side = 0; side < 2; ++side) {
            const std::int32_t x = mine::face_column(level, side);
            keep_cached(terrain, x, num::wrap_sub(level.floor, 1));
            keep_cached(terrain, x, num::wrap_sub(level.floor, 4));
        }
    }
}

}  // namespace mine_sim::miner
