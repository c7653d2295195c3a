// Per-frame cost of the scenery and works systems: a 1440 x 860 view of the surface with
// its vegetation, eight buildings (working, idle, a site with its pile, a drill in a
// gallery) and a few gallery lamps. "Frame" runs whole frames of an app that holds only
// the scenery and works plugins; "EmptyFrame" is the same app without them, the engine's
// own per-frame overhead. Their difference is the systems' cost. No window is opened.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/app.hpp"
#include "engine/platform/image.hpp"
#include "engine/platform/sprite.hpp"
#include "game/korvalde/save/messages.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/korvalde/view/ordering.hpp"
#include "game/korvalde/view/scenery/scenery_plugin.hpp"
#include "game/korvalde/view/works/works_plugin.hpp"
#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/data/kind_table.hpp"
#include "sim/mine_sim/events.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/store.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace {

using mine_sim::data::Kind;
using mine_sim::factory::Building;
using mine_sim::factory::Job;
using mine_sim::factory::JobProgress;
using mine_sim::factory::Place;
using mine_sim::factory::Stage;

constexpr float VIEW_X = 32.0f * 40.0f;  // columns 17 .. 62 on screen

Building ground(std::uint32_t id, Kind kind, std::int32_t x, Stage stage, bool working) {
    Building b;
    b.id = id;
    b.kind = kind;
    b.place = Place{Place::Ground{x, 0}};
    b.stage = stage;
    if (working) b.job = JobProgress{Job{Job::Make{mine_sim::data::Process::SawPlanks}}, 0.3f};
    return b;
}

struct Scene {
    double seconds = 0.0;
    engine::App app;

    explicit Scene(bool with_plugins) {
        app.insert_resource(engine::ClockSource::manual(&seconds));
        app.world().resource_mut<engine::Log>().print = false;
        app.insert_resource(engine::platform::Images{});
        auto terrain = mine_sim::world::new_terrain(42);
        mine_sim::factory::Factory factory;
        const Stage ready{Stage::Ready{}};
        const struct {
            Kind kind;
            std::int32_t x;
            Stage stage;
            bool working;
        } layout[] = {{Kind::Sawmill, 15, ready, true},   {Kind::Smelter, 22, ready, true},
                      {Kind::Forge, 28, ready, false},    {Kind::Workshop, 34, ready, true},
                      {Kind::Assembly, 41, Stage{Stage::Site{0.4f}}, false},
                      {Kind::Lab, 49, ready, false},      {Kind::Sawmill, 55, Stage{Stage::Site{0.0f}}, false}};
        std::uint32_t id = 1;
        for (const auto& l : layout) {
            Building b = ground(id++, l.kind, l.x, l.stage, l.working);
            b.input[mine_sim::Item::Wood] = 9;
            b.input[mine_sim::Item::Stone] = 6;
            factory.buildings.push_back(b);
            mine_sim::world::add_pad(terrain, {l.x, l.x + static_cast<std::int32_t>(mine_sim::data::kind_width(l.kind)) - 1, 0});
        }
        Building drill;
        drill.id = id;
        drill.kind = Kind::Drill;
        drill.place = Place{Place::Gallery{0, 1, 12.0f}};
        drill.stage = ready;
        drill.job = JobProgress{Job{Job::Bore{}}, 0.0f};
        factory.buildings.push_back(drill);
        mine_sim::mine::Mine mine;
        mine.levels.push_back(mine_sim::mine::Level{8, {12, 12}});
        // The rows the lamp scan reads are cached, as the terrain view keeps them; a lamp
        // every few columns along the gallery.
        for (std::int32_t cx = 0; cx <= 4; ++cx)
            for (std::int32_t cy = 0; cy <= 1; ++cy) mine_sim::world::ensure_chunk(terrain, cx, cy);
        for (std::int32_t x = 2; x <= 60; x += 6) {
            mine_sim::world::Tile t = mine_sim::world::tile_at(terrain, x, 7);
            t.marker = mine_sim::world::Marker::Lamp;
            mine_sim::world::set_tile(terrain, x, 7, t);
        }
        app.insert_resource(std::move(terrain));
        app.insert_resource(std::move(factory));
        app.insert_resource(std::move(mine));
        app.insert_resource(mine_sim::Clock{});
        app.insert_resource(mine_sim::Store{});
        app.insert_resource(korvalde::view::camera::ViewArea{{{VIEW_X - 720.0f, -430.0f}, {VIEW_X + 720.0f, 430.0f}}});
        app.add_message<mine_sim::SimEvent>();
        app.add_message<korvalde::save::WorldReplaced>();
        app.configure_set(engine::Update, korvalde::view::CAMERA_MOVED);
        if (with_plugins) {
            app.add_plugin<korvalde::view::scenery::SceneryPlugin>();
            app.add_plugin<korvalde::view::works::WorksPlugin>();
        }
        for (int i = 0; i < 3; ++i) frame();  // start-up and the first group builds
    }
    void frame() {
        seconds += 1.0 / 60.0;
        app.update();
    }
};

void run_frames(benchmark::State& state, bool with_plugins, float pan) {
    Scene scene(with_plugins);
    auto& view = scene.app.world().resource_mut<korvalde::view::camera::ViewArea>().rect;
    float dx = pan;
    for (auto _ : state) {
        // Panning back and forth over a few hundred pixels crosses group borders.
        if (view.min.x > VIEW_X - 720.0f + 400.0f || view.min.x < VIEW_X - 720.0f - 400.0f) dx = -dx;
        view.min.x += dx;
        view.max.x += dx;
        scene.frame();
    }
    state.counters["sprites"] = static_cast<double>(scene.app.world().count<engine::platform::Sprite>());
}

void Frame(benchmark::State& state) { run_frames(state, true, 0.0f); }
void FramePanning(benchmark::State& state) { run_frames(state, true, 6.0f); }
void EmptyFrame(benchmark::State& state) { run_frames(state, false, 0.0f); }

BENCHMARK(Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(FramePanning)->Unit(benchmark::kMicrosecond);
BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
