/*
 * Moves paints finished on the task pool into images and onto the chunks' sprites. A paint still
 * running is left for a later call, and its chunk keeps whatever it showed before.
 */
#include "game/korvalde/view/terrain/finish_chunk_paint.hpp"

#include <utility>

#include "engine/core/world.hpp"
#include "engine/platform/sprite.hpp"
#include "game/korvalde/art/terrain/context.hpp"
#include "game/korvalde/view/terrain/chunk_views.hpp"

namespace korvalde::view::terrain {

void finish_chunk_paint(engine::World& world) {
    auto& views = world.resource_mut<ChunkViews>();
    auto& images = world.resource_mut<engine::platform::Images>();
    constexpr auto side = static_cast<std::uint32_t>(art::terrain::CHUNK_PIXELS);
    for (auto& [key, view] : views.chunks) {
        if (!view.task) continue;
        std::optional<std::vector<std::uint8_t>> bytes = view.task->poll();
        if (!bytes) continue;
        // The bytes are already held locally, so the task can go; an empty task makes later calls
        // skip this chunk until a new paint starts.
        view.task.reset();
        view.image = images.add(engine::platform::Image::srgb(side, side, std::move(*bytes)));
        engine::platform::Sprite sprite;
        sprite.image = view.image;
        sprite.anchor = engine::platform::ANCHOR_TOP_LEFT;
        // The whole sprite is inserted anew, so the first paint and a repaint take the same path.
        world.insert(view.entity, std::move(sprite));
    }
}

}  // namespace korvalde::view::terrain
