// The light grid's rebuild for the game's 1440 x 860 view at zoom 1: over the surface at
// night with the lamp posts and miners, and down in the mine after two scripted game hours.
// The chunks around the view are cached, as the terrain view keeps them; a second case
// reads every tile from the generator, as right after a jump to an unvisited place.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/headless/scripted_world.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/image.hpp"
#include "engine/platform/material.hpp"
#include "engine/platform/transform.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/korvalde/view/daylight.hpp"
#include "game/korvalde/view/light/lantern.hpp"
#include "game/korvalde/view/light/light_grid.hpp"
#include "game/korvalde/view/light/setup_light.hpp"
#include "game/korvalde/view/light/update_light_grid.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace {

using korvalde::view::light::LightGrid;

struct LightScene {
    std::unique_ptr<engine::App> app = bench_world::make_world(42);
    LightGrid grid;

    // Over the surface (as --at 0,-13.125) or halfway down the shaft; `cached` fills the
    // terrain's chunk cache around the grid.
    LightScene(bool in_mine, bool cached) {
        engine::World& w = app->world();
        bench_world::run_ticks(w, 2 * bench_world::GAME_HOUR);
        const float shaft = static_cast<float>(w.resource<mine_sim::mine::Mine>().shaft);
        const engine::Vec2 centre = in_mine ? engine::Vec2{0.0f, -16.0f * shaft} : engine::Vec2{0.0f, 420.0f};
        w.insert_resource(engine::platform::Images{});
        w.insert_resource(engine::platform::Materials{});
        const engine::Rect view{centre - engine::Vec2{720.0f, 430.0f}, centre + engine::Vec2{720.0f, 430.0f}};
        w.insert_resource(korvalde::view::camera::ViewArea{view});
        korvalde::view::Daylight night;
        night.ambient = {0.1f, 0.15f, 0.38f};
        night.night = 1.0f;
        w.insert_resource(night);
        // The five lamp posts and cabin lights of the settlement.
        for (const float x : {-380.0f, -200.0f, 60.0f, 240.0f, 420.0f})
            w.spawn_with(korvalde::view::light::Lantern{{1.3f, 0.9f, 0.45f}, true},
                         engine::platform::Transform::from_xyz(x, 40.0f, 0.0f));
        korvalde::view::light::setup_light(w);
        auto& terrain = w.resource_mut<mine_sim::world::Terrain>();
        terrain.chunks.clear();
        if (cached) {
            const korvalde::view::light::GridExtent e = korvalde::view::light::grid_extent(view);
            for (std::int32_t cy = e.y0 >> 4; cy <= (e.y0 + e.height) >> 4; ++cy)
                for (std::int32_t cx = e.x0 >> 4; cx <= (e.x0 + e.width) >> 4; ++cx)
                    mine_sim::world::ensure_chunk(terrain, cx, cy);
        }
    }

    void rebuild() {
        grid.refresh_timer = 0.0f;
        korvalde::view::light::update_light_grid(app->world(), grid);
    }
};

void BM_LightGridRebuild(benchmark::State& state) {
    const bool in_mine = state.range(0) != 0;
    const bool cached = state.range(1) != 0;
    LightScene scene(in_mine, cached);
    for (auto _ : state) {
        scene.rebuild();
        benchmark::DoNotOptimize(scene.grid.cells.data());
    }
    state.SetLabel(std::string(in_mine ? "mine" : "surface") + (cached ? ", cached chunks" : ", generated tiles"));
}
BENCHMARK(BM_LightGridRebuild)->Args({0, 1})->Args({1, 1})->Args({1, 0})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
