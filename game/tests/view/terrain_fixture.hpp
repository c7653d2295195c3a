#pragma once
// A world for the terrain view's systems: the task pool, the image store, a generated
// terrain, the chunk table and a view rectangle, without a window.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/platform/image.hpp"
#include "game/korvalde/art/terrain/context.hpp"
#include "game/korvalde/art/terrain/painter.hpp"
#include "game/korvalde/art/terrain/patterns.hpp"
#include "game/korvalde/save/messages.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/korvalde/view/terrain/chunk_views.hpp"
#include "game/korvalde/view/terrain/finish_chunk_paint.hpp"
#include "game/korvalde/view/terrain/stream_chunks.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace view_test {

using korvalde::view::terrain::ChunkKey;
using korvalde::view::terrain::ChunkViews;

// The patterns are costly: one copy for every test.
inline const korvalde::art::terrain::SharedPatterns& patterns() {
    static const korvalde::art::terrain::SharedPatterns shared =
        std::make_shared<const korvalde::art::terrain::TerrainPatterns>(korvalde::art::terrain::build_terrain_patterns());
    return shared;
}

// The default start: 1440 x 860 at zoom 1 around (8, 40).
inline constexpr engine::Rect START_VIEW{{-712.0f, -390.0f}, {728.0f, 470.0f}};

struct TerrainWorld {
    engine::App app;

    explicit TerrainWorld(engine::Rect view = START_VIEW, std::uint64_t seed = 42) {
        engine::World& w = world();
        w.resource_mut<engine::Log>().print = false;
        w.insert_resource(engine::platform::Images{});
        w.insert_resource(mine_sim::world::new_terrain(seed));
        w.insert_resource(korvalde::view::terrain::TerrainArt{patterns()});
        w.insert_resource(ChunkViews{});
        w.insert_resource(korvalde::view::camera::ViewArea{view});
        w.add_message<korvalde::save::WorldReplaced>();
    }

    engine::World& world() { return app.world(); }
    ChunkViews& views() { return world().resource_mut<ChunkViews>(); }
    mine_sim::world::Terrain& terrain() { return world().resource_mut<mine_sim::world::Terrain>(); }
    void look_at(engine::Rect view) { world().resource_mut<korvalde::view::camera::ViewArea>().rect = view; }
    void stream() {
        korvalde::view::terrain::stream_chunks(world());
        world().apply_commands();
    }
    // Frames of streaming without collecting paints, until no more can start.
    void stream_until_busy() {
        for (std::size_t before = ~std::size_t{0}; views().size() != before;) {
            before = views().size();
            stream();
        }
    }
    // Streams and collects until every chunk in the stream range is shown.
    void fill() {
        for (std::size_t before = ~std::size_t{0}; views().size() != before || views().pending() != 0;) {
            before = views().size();
            stream();
            finish_all();
        }
    }
    // Collects finished paints until none is left in flight.
    void finish_all() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            korvalde::view::terrain::finish_chunk_paint(world());
            world().apply_commands();
            if (views().pending() == 0) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        FAIL() << "paints did not finish";
    }
    // What a paint of the chunk from the current tiles gives.
    std::vector<std::uint8_t> fresh_paint(ChunkKey key) {
        return korvalde::art::terrain::paint_chunk(korvalde::art::terrain::chunk_context(terrain(), key.cx, key.cy),
                                                   *patterns());
    }
    const std::vector<std::uint8_t>& shown_bytes(ChunkKey key) {
        const auto& view = views().chunks.at(key);
        return world().resource<engine::platform::Images>().get(view.image)->bytes;
    }
};

}  // namespace view_test
