#pragma once
// What the sky and light tests share: the view's test world with what their systems read
// besides (no window), daylight built from the keyframe colours, and terrain with chosen tiles.
#include <cstdint>

#include "engine/core/app.hpp"
#include "engine/platform/color.hpp"
#include "engine/platform/image.hpp"
#include "engine/platform/material.hpp"
#include "game/korvalde/view/camera/camera_rig.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/korvalde/view/daylight.hpp"
#include "game/tests/view/view_world.hpp"
#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace view_test {

using korvalde::view::Daylight;
using mine_sim::world::Tile;

inline constexpr Tile SOLID{false, false, false, 1, mine_sim::world::Marker::None, 0};
inline constexpr Tile GALLERY{true, false, true, 1, mine_sim::world::Marker::None, 0};

// A colour written 0xRRGGBB, in linear light.
inline engine::Vec3 linear_rgb(std::uint32_t hex) {
    const auto channel = [hex](int shift) {
        return engine::platform::srgb_to_linear(static_cast<float>((hex >> shift) & 0xffu) / 255.0f);
    };
    return {channel(16), channel(8), channel(0)};
}

inline engine::Vec3 mix(engine::Vec3 a, engine::Vec3 b, float t) {
    return {a.x * (1.0f - t) + b.x * t, a.y * (1.0f - t) + b.y * t, a.z * (1.0f - t) + b.z * t};
}

// Noon (day phase 0.5, between the keyframes at 0.4 and 0.63) and full night.
inline Daylight noon() {
    const float t = 0.1f / 0.23f;
    return Daylight{12.0f, mix(linear_rgb(0x4b8cc0), linear_rgb(0x4b88bd), t),
                    mix(linear_rgb(0xc6e0df), linear_rgb(0xcfe0d6), t),
                    mix(linear_rgb(0xfffaf0), linear_rgb(0xfff8ea), t), 0.0f};
}
inline Daylight midnight() {
    return Daylight{0.0f, linear_rgb(0x070b1f), linear_rgb(0x1a2a4d), linear_rgb(0x5a6ca6), 1.0f};
}

// Every tile of the chunks that hold tile columns x0..x1 and rows y0..y1 becomes `tile`,
// in the chunk cache, where the light grid reads it first.
inline void fill_chunks(mine_sim::world::Terrain& terrain, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                        std::int32_t y1, const Tile& tile) {
    mine_sim::world::ChunkTiles tiles;
    tiles.fill(tile);
    for (std::int32_t cy = y0 >> 4; cy <= y1 >> 4; ++cy)
        for (std::int32_t cx = x0 >> 4; cx <= x1 >> 4; ++cx) terrain.chunks[{cx, cy}] = tiles;
}

// One tile of the chunk cache (the chunk must be cached already).
inline void put_tile(mine_sim::world::Terrain& terrain, std::int32_t x, std::int32_t y, const Tile& tile) {
    terrain.chunks.at(mine_sim::world::chunk_key(x, y))[mine_sim::world::chunk_index(x, y)] = tile;
}

// The resources the sky and light systems read, inserted as the game would have them, at noon.
struct ViewWorld {
    engine::App app;

    ViewWorld() {
        engine::World& w = app.world();
        add_view_resources(w);
        w.insert_resource(engine::platform::Materials{});
        w.insert_resource(korvalde::view::CameraRig{});
        w.insert_resource(noon());
        w.insert_resource(mine_sim::Clock{});
        w.resource_mut<engine::Log>().print = false;
    }

    engine::World& world() { return app.world(); }
    void view(engine::Rect rect) { world().resource_mut<korvalde::view::camera::ViewArea>().rect = rect; }
    void daylight(const Daylight& d) { world().insert_resource(d); }
    // Real time as a frame that took `delta` seconds and ends at `elapsed`.
    void real_time(float delta, double elapsed) {
        auto& real = world().resource_mut<engine::RealTime>();
        real.delta = delta;
        real.elapsed = elapsed;
    }
    mine_sim::world::Terrain& terrain() { return world().resource_mut<mine_sim::world::Terrain>(); }
};

}  // namespace view_test
