/*
 * Counts the chunk table's entries by state and removes their sprites from the world.
 */
#include "game/korvalde/view/terrain/chunk_views.hpp"

#include "engine/core/world.hpp"

namespace korvalde::view::terrain {

std::size_t ChunkViews::shown() const {
    std::size_t n = 0;
    for (const auto& [key, view] : chunks) n += view.image ? 1 : 0;
    return n;
}

// A chunk being repainted counts both here and in shown(), so the two may add up to more than
// size().
std::size_t ChunkViews::pending() const {
    std::size_t n = 0;
    for (const auto& [key, view] : chunks) n += view.task ? 1 : 0;
    return n;
}

void despawn_chunk(engine::World& world, const ChunkView& view) { world.despawn(view.entity); }

void drop_all_chunks(engine::World& world, ChunkViews& views) {
    for (const auto& [key, view] : views.chunks) despawn_chunk(world, view);
    // Cleared only after the loop, which still needs each entry's entity.
    views.chunks.clear();
}

}  // namespace korvalde::view::terrain
