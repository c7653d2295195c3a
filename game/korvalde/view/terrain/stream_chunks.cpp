/*
 * Each frame compares the chunks near the view with those that have one, in three steps with
 * separate margins. First it starts paints for missing chunks, limited both by the paints in
 * flight and by a work budget for the frame. Then it drops views outside the keep range, and last
 * it trims the terrain's tile cache. A view enters the map together with its task, so the next
 * frame does not count that chunk as missing.
 */
#include "game/korvalde/view/terrain/stream_chunks.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/world.hpp"
#include "engine/platform/transform.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/korvalde/view/draw_order.hpp"
#include "game/korvalde/view/terrain/spawn_chunk_paint.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::view::terrain {
namespace {

using mine_sim::world::Terrain;

constexpr float CHUNK_UNITS = 512.0f;  // world units across a chunk

// The chunk and the eight around it, whose tiles the paint reads.
template <class F>
void for_neighbourhood(ChunkKey key, F&& f) {
    for (std::int32_t dy = -1; dy <= 1; ++dy)
        for (std::int32_t dx = -1; dx <= 1; ++dx) f(ChunkKey{key.cx + dx, key.cy + dy});
}

// The copy of the tiles, and the chunks still to generate.
std::size_t start_work(const Terrain& terrain, ChunkKey key) {
    // Ranges from 1, when all nine chunks are cached, to 10, when none is.
    std::size_t work = 1;
    for_neighbourhood(key, [&](ChunkKey k) { work += terrain.chunks.contains(k) ? 0 : 1; });
    return work;
}

void start_paint(engine::World& world, Terrain& terrain, const TerrainArt& art, ChunkViews& views, ChunkKey key) {
    // The paint reads the chunk and a margin around it; from the cache that is quick.
    for_neighbourhood(key, [&](ChunkKey k) { mine_sim::world::ensure_chunk(terrain, k.cx, k.cy); });
    // Chunk rows count downwards while world y points up, hence the minus: chunk (2, 1) stands at
    // x 1024, y -512.
    const engine::Entity entity = world.spawn_with(
        engine::platform::Transform::from_xyz(CHUNK_UNITS * static_cast<float>(key.cx),
                                              -CHUNK_UNITS * static_cast<float>(key.cy), z::TERRAIN),
        engine::platform::Visibility::Inherited);
    auto& pool = world.resource_mut<engine::TaskPool>();
    views.chunks.insert_or_assign(
        key, ChunkView{{}, entity, spawn_chunk_paint(pool, terrain, art.patterns, key.cx, key.cy)});
}

void drop_far_chunks(engine::World& world, ChunkViews& views, const ChunkRange& keep) {
    for (auto it = views.chunks.begin(); it != views.chunks.end();) {
        if (keep.contains(it->first)) {
            ++it;
            continue;
        }
        // The entity is reached through the map entry, so it goes before the entry is erased.
        despawn_chunk(world, it->second);
        it = views.chunks.erase(it);
    }
}

}  // namespace

std::vector<ChunkKey> missing_nearest_first(const ChunkRange& range, const engine::Rect& area,
                                            const ChunkViews& views) {
    std::vector<std::pair<std::int64_t, ChunkKey>> missing;
    if (range.empty()) return {};
    // The middle of the view in chunk units, with y negated to match chunk rows.
    const engine::Vec2 centre{(area.min.x + area.max.x) / 2.0f / CHUNK_UNITS,
                              -(area.min.y + area.max.y) / 2.0f / CHUNK_UNITS};
    // A 64-bit counter can step past a last row at the 32-bit limit, so the loop still ends.
    for (std::int64_t cy = range.cy0; cy <= range.cy1; ++cy) {
        for (std::int64_t cx = range.cx0; cx <= range.cx1; ++cx) {
            const ChunkKey key{static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy)};
            if (views.chunks.contains(key)) continue;
            const float dx = static_cast<float>(cx) + 0.5f - centre.x;
            const float dy = static_cast<float>(cy) + 0.5f - centre.y;
            // Distance from the chunk's middle in whole sixteenths of a chunk: 0.5 and 0.53 both
            // give 8. Such near ties then keep row order through the stable sort.
            missing.emplace_back(mine_sim::num::sat_i64(16.0f * mine_sim::num::sqrt(dx * dx + dy * dy)), key);
        }
    }
    std::stable_sort(missing.begin(), missing.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ChunkKey> out;
    out.reserve(missing.size());
    for (const auto& [distance, key] : missing) out.push_back(key);
    return out;
}

void stream_chunks(engine::World& world) {
    const engine::Rect area = world.resource<camera::ViewArea>().rect;
    if (empty_view(area)) return;
    auto* terrain = world.try_resource_mut<Terrain>();
    if (terrain == nullptr) return;
    auto& views = world.resource_mut<ChunkViews>();
    const auto& art = world.resource<TerrainArt>();

    const std::size_t pending = views.pending();
    // Also guards the unsigned subtraction below, which would wrap if repaints had pushed the
    // count past the maximum.
    if (pending < MAX_PAINTS_IN_FLIGHT) {
        const std::vector<ChunkKey> missing = missing_nearest_first(chunk_range(area, STREAM_MARGIN), area, views);
        const std::size_t starts = std::min(missing.size(), MAX_PAINTS_IN_FLIGHT - pending);
        std::size_t spent = 0;
        for (std::size_t i = 0; i < starts; ++i) {
            // Measured after the previous start, which has already cached the chunks it shares
            // with this one.
            const std::size_t work = start_work(*terrain, missing[i]);
            // In a cold view the first chunk costs 10. Its side neighbour then lacks 3 chunks and
            // costs 4, and 14 is over 12, so it waits for a later frame. Exempting the first keeps
            // streaming moving whatever it costs.
            if (i > 0 && spent + work > STREAM_WORK_PER_FRAME) break;
            spent += work;
            start_paint(world, *terrain, art, views, missing[i]);
        }
    }
    drop_far_chunks(world, views, chunk_range(area, KEEP_MARGIN));
    const ChunkRange cache = chunk_range(area, CACHE_MARGIN);
    mine_sim::world::drop_chunks(*terrain, [&](ChunkKey key) { return !cache.contains(key); });
}

}  // namespace korvalde::view::terrain
