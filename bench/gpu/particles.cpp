// The particle systems in a frame at the cap: about 700 particles alive while events of
// a busy mine keep bursting and the emitters run (night, chimney in view, miners below).
// No window: the systems only write sprites, the renderer is measured elsewhere.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/image.hpp"
#include "engine/platform/transform.hpp"
#include "game/korvalde/art/images.hpp"
#include "game/korvalde/art/nature/clouds.hpp"
#include "game/korvalde/art/works/item_icons.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/korvalde/view/daylight.hpp"
#include "game/korvalde/view/fx/dice.hpp"
#include "game/korvalde/view/fx/fx_systems.hpp"
#include "game/korvalde/view/fx/particle.hpp"
#include "game/korvalde/view/scenery/glow_art.hpp"
#include "game/korvalde/view/works/works_art.hpp"
#include "sim/mine_sim/events.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/miner/miner.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace {

namespace fx = korvalde::view::fx;
namespace platform = engine::platform;
using mine_sim::SimEvent;

constexpr float FRAME = 1.0f / 60.0f;

struct Scene {
    engine::World w;
    fx::EventMemory memory;
    fx::EmitterTimers timers;
    engine::Entity miner;

    Scene() {
        auto& images = w.insert_resource(platform::Images{});
        w.insert_resource(
            korvalde::view::scenery::GlowArt{korvalde::art::canvas_image(korvalde::art::nature::paint_glow(), images),
                                             korvalde::art::canvas_image(korvalde::art::nature::paint_puff(), images)});
        korvalde::view::works::WorksArt works;
        for (std::size_t i = 0; i < mine_sim::ITEM_COUNT; ++i)
            works.items[i] =
                korvalde::art::canvas_image(korvalde::art::works::paint_item(static_cast<std::uint8_t>(i)), images);
        w.insert_resource(std::move(works));
        // 1440 x 860 at zoom 1, from the surface into the top of the mine.
        w.insert_resource(korvalde::view::camera::ViewArea{{{-720.0f, -600.0f}, {720.0f, 260.0f}}});
        korvalde::view::Daylight night;
        night.night = 1.0f;
        w.insert_resource(night);
        w.insert_resource(fx::Dice{});
        w.insert_resource(engine::VirtualTime{});
        w.insert_resource(mine_sim::factory::Factory{});
        w.insert_resource(mine_sim::world::new_terrain(42));
        w.insert_resource(mine_sim::mine::Mine{});
        w.add_message<SimEvent>();
        mine_sim::miner::Body body;
        body.x = 3.0f;
        body.y = 8.0f;
        miner = w.spawn_with(mine_sim::miner::Miner{}, body, platform::Transform::from_xyz(96.0f, -256.0f, 5.0f));
    }

    void frame(std::uint64_t n) {
        w.update_messages();
        auto& t = w.resource_mut<engine::VirtualTime>();
        t.delta = FRAME;
        t.elapsed += static_cast<double>(FRAME);
        // About what three miners and a drill make at 4x speed.
        w.write_message(SimEvent{SimEvent::TileHit{2, 3, 8, 2.5f, 9.0f}});
        if (n % 4 == 0) w.write_message(SimEvent{SimEvent::TileMined{mine_sim::Item::Copper, 2, 4, 8, miner}});
        if (n % 8 == 0) w.write_message(SimEvent{SimEvent::Chop{n % 32 == 0, 5}});
        fx::spawn_event_particles(w, memory);
        w.apply_commands();
        fx::emit_particles(w, timers);
        w.apply_commands();
        fx::age_particles(w);
        w.apply_commands();
    }
};

void BM_ParticlesAtCap(benchmark::State& state) {
    Scene scene;
    std::uint64_t n = 0;
    // Warm up to the steady state where the cap holds the count.
    while (n < 600) scene.frame(n++);
    std::size_t alive = 0;
    for (auto _ : state) {
        scene.frame(n++);
        alive += scene.w.count<fx::Particle>();
    }
    state.counters["particles"] = static_cast<double>(alive) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ParticlesAtCap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
