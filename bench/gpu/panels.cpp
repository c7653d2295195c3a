// The side panel's cost: a rebuild of the Research view (signature, despawn, spawn and the
// layout of the new content) and the per-frame cost of an open panel that does not change
// (the panels' systems, the layout and the draw list), against a closed one. One core, no
// window: the systems run on a world of their own.
#include <benchmark/benchmark.h>

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/image.hpp"
#include "engine/platform/ui_draw.hpp"
#include "engine/ui/draw.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/layout_system.hpp"
#include "engine/ui/node.hpp"
#include "game/korvalde/ui/fonts.hpp"
#include "game/korvalde/ui/panels/dock.hpp"
#include "game/korvalde/ui/panels/goal.hpp"
#include "game/korvalde/ui/panels/refresh.hpp"
#include "game/korvalde/ui/tools/tools.hpp"
#include "game/korvalde/view/works/works_art.hpp"
#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/miner/miner.hpp"
#include "sim/mine_sim/store.hpp"

namespace {

namespace panels = korvalde::ui::panels;
using korvalde::ui::tools::PanelTab;
using mine_sim::data::Kind;
using mine_sim::data::Tech;

constexpr float FRAME = 1.0f / 60.0f;

mine_sim::factory::Building ready(std::uint32_t id, Kind kind) {
    mine_sim::factory::Building b;
    b.id = id;
    b.kind = kind;
    b.stage = mine_sim::factory::Stage{mine_sim::factory::Stage::Ready{}};
    return b;
}

// Half way to the drill: four techs known, the rest queued, a lab studying.
struct Scene {
    engine::World w;
    panels::PanelRefreshState refresh;

    explicit Scene(std::optional<PanelTab> tab) {
        auto& images = w.insert_resource(engine::platform::Images{});
        w.insert_resource(korvalde::view::works::paint_works_art(images));
        w.insert_resource(korvalde::ui::load_ui_fonts(w.init_resource<engine::ui::Fonts>()));
        w.insert_resource(engine::ui::UiViewport{1440, 860, 1, engine::ui::PointerTarget::window()});
        w.insert_resource(engine::ui::UiScale{});
        w.insert_resource(engine::RealTime{});
        mine_sim::factory::Factory f;
        f.known = {Tech::Carpentry, Tech::Smelting, Tech::Forging, Tech::Steelmaking};
        f.queue = {Tech::Mechanics, Tech::Engineering, Tech::Drilling};
        f.rounds = {{Tech::Mechanics, 2}};
        auto lab = ready(5, Kind::Lab);
        lab.job = mine_sim::factory::JobProgress{
            mine_sim::factory::Job{mine_sim::factory::Job::Study{Tech::Mechanics}}, 0.4f};
        f.buildings = {ready(1, Kind::Sawmill), ready(2, Kind::Smelter), ready(3, Kind::Forge), lab};
        w.insert_resource(std::move(f));
        w.insert_resource(mine_sim::Store{});
        w.insert_resource(mine_sim::Clock{36000});
        for (std::uint32_t id = 1; id <= 3; ++id) {
            mine_sim::miner::Miner miner;
            miner.id = id;
            miner.name = std::string(mine_sim::miner::MINER_NAMES[id]);
            w.spawn_with(miner, mine_sim::miner::Body{}, mine_sim::miner::Bag{});
        }
        korvalde::ui::tools::Tools tools;
        tools.tab = tab;
        w.insert_resource(tools);
        panels::spawn(w);
        frame();
    }

    // One frame of the panels' own systems.
    void panel_systems() {
        auto& time = w.resource_mut<engine::RealTime>();
        time.delta = FRAME;
        time.elapsed += FRAME;
        panels::refresh_panel(w, refresh);
        panels::highlight_dock(w);
        panels::update_goal(w);
        w.apply_commands();
    }
    // ... and of the interface's layout and draw list.
    void frame() {
        panel_systems();
        engine::ui::layout_ui(w);
        engine::ui::draw_ui(w);
    }
};

// The whole rebuild the refresh does when the signature changed, and the layout of it.
void BM_ResearchRebuild(benchmark::State& state) {
    Scene scene(PanelTab::research());
    for (auto _ : state) {
        scene.refresh.signature.clear();
        scene.refresh.timer = 0.0f;
        panels::refresh_panel(scene.w, scene.refresh);
        scene.w.apply_commands();
        engine::ui::layout_ui(scene.w);
    }
    state.counters["nodes"] = static_cast<double>(scene.w.count<engine::ui::Node>());
}
BENCHMARK(BM_ResearchRebuild)->Unit(benchmark::kMillisecond);

// Frames at 60 per second in which nothing shown changes: every fifteenth compares.
void BM_IdleFrame(benchmark::State& state, std::optional<PanelTab> tab) {
    Scene scene(tab);
    for (auto _ : state) scene.frame();
    state.counters["quads"] = static_cast<double>(scene.w.resource<engine::platform::UiDrawList>().quads.size());
}
BENCHMARK_CAPTURE(BM_IdleFrame, closed, std::nullopt)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_IdleFrame, research, PanelTab::research())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_IdleFrame, production, PanelTab::production())->Unit(benchmark::kMicrosecond);

// The panels' systems alone in those frames.
void BM_IdlePanelSystems(benchmark::State& state, std::optional<PanelTab> tab) {
    Scene scene(tab);
    for (auto _ : state) scene.panel_systems();
}
BENCHMARK_CAPTURE(BM_IdlePanelSystems, closed, std::nullopt)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_IdlePanelSystems, research, PanelTab::research())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_IdlePanelSystems, production, PanelTab::production())->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
