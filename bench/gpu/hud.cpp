// The HUD's cost per frame at 1440x860: its six Update systems, then the engine's layout
// and draw list of the interface (no window; the list is what the renderer would draw);
// interface:0 runs the six systems alone.
// Once with nothing changing, once with the stock changing every frame, so that the stock
// texts, the stock panel's layout and the draw list are redone each frame.
#include <benchmark/benchmark.h>

#include "engine/core/app.hpp"
#include "engine/core/frame_time.hpp"
#include "engine/platform/image.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/ui_draw.hpp"
#include "engine/ui/draw.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/layout_system.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/pointer.hpp"
#include "game/korvalde/art/images.hpp"
#include "game/korvalde/art/works/item_icons.hpp"
#include "game/korvalde/cli/launch_options.hpp"
#include "game/korvalde/save/save_state.hpp"
#include "game/korvalde/save/settings.hpp"
#include "game/korvalde/ui/hud.hpp"
#include "game/korvalde/ui/plugin.hpp"
#include "game/korvalde/ui/refresh.hpp"
#include "game/korvalde/ui/shortcuts.hpp"
#include "game/korvalde/view/camera/camera_rig.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/korvalde/view/daylight.hpp"
#include "game/korvalde/view/works/works_art.hpp"
#include "sim/mine_sim/snapshot/snapshot.hpp"
#include "sim/mine_sim/store.hpp"

namespace {

using engine::World;

// With `interface` false, only the six HUD systems run: their share of the frame.
void setup(World& world, bool interface) {
    world.insert_resource(engine::Log{{}, 1024, false});
    world.insert_resource(engine::RealTime{1.0f / 60.0f, 10.0});
    world.insert_resource(engine::VirtualTime{});
    world.insert_resource(engine::FrameTimeDiagnostics{});
    world.insert_resource(korvalde::LaunchOptions{});
    world.init_resource<engine::platform::ButtonInput<engine::platform::KeyCode>>();
    world.init_resource<engine::ui::Fonts>();
    world.init_resource<engine::ui::HoverMap>();
    world.init_resource<engine::platform::UiDrawList>();
    auto& images = world.init_resource<engine::platform::Images>();
    korvalde::view::works::WorksArt art;
    for (std::uint8_t i = 0; i < mine_sim::ITEM_COUNT; ++i)
        art.items[i] = korvalde::art::canvas_image(korvalde::art::works::paint_item(i), images);
    world.insert_resource(std::move(art));
    world.insert_resource(engine::ui::UiViewport{1440, 860, 1, engine::ui::PointerTarget::window()});
    mine_sim::snapshot::apply_snapshot(mine_sim::snapshot::new_snapshot(42, {}), world);
    world.insert_resource(korvalde::save::Settings{});
    world.insert_resource(korvalde::save::SaveState{});
    world.insert_resource(korvalde::view::Daylight{8.2f, {}, {}, {}, 0.0f});
    world.insert_resource(korvalde::view::CameraRig{});
    world.insert_resource(korvalde::view::camera::ViewArea{{{-712.0f, -390.0f}, {728.0f, 470.0f}}});
    world.insert_resource(korvalde::ui::Pace{});
    world.insert_resource(korvalde::ui::Confirm{});
    korvalde::ui::build(world);
    // Show every item's row, so that the panel is as long as it gets.
    for (auto& n : world.resource_mut<mine_sim::Store>().stock.counts) n = 1234;

    world.add_schedule("Frame");
    for (auto& system : engine::chain({engine::system("ui_hotkeys", korvalde::ui::ui_hotkeys),
                                              engine::system("apply_speed", korvalde::ui::apply_speed),
                                              engine::system("refresh_facts", korvalde::ui::refresh_facts),
                                              engine::system("refresh_stock", korvalde::ui::refresh_stock),
                                              engine::system("style_buttons", korvalde::ui::style_buttons),
                                              engine::system("apply_window_settings",
                                                             korvalde::ui::apply_window_settings),
                                              engine::system("layout_ui", engine::ui::layout_ui),
                                              engine::system("draw_ui", engine::ui::draw_ui)})) {
        if (!interface && (system.name == "layout_ui" || system.name == "draw_ui")) continue;
        world.add_systems("Frame", std::move(system));
    }
    for (int i = 0; i < 3; ++i) world.run_schedule("Frame");
}

void BM_HudFrameNothingChanges(benchmark::State& state) {
    World world;
    setup(world, state.range(0) != 0);
    for (auto _ : state) world.run_schedule("Frame");
}
BENCHMARK(BM_HudFrameNothingChanges)->ArgName("interface")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_HudFrameStockChangesEveryFrame(benchmark::State& state) {
    World world;
    setup(world, state.range(0) != 0);
    std::uint32_t k = 0;
    for (auto _ : state) {
        auto& stock = world.resource_mut<mine_sim::Store>().stock;
        ++k;
        stock[mine_sim::Item::Stone] = 1000 + k % 9000;  // four digits: a group separator
        stock[mine_sim::Item::Wood] = k % 2 == 0 ? 0 : 5;  // a row that comes and goes
        world.run_schedule("Frame");
    }
}
BENCHMARK(BM_HudFrameStockChangesEveryFrame)->ArgName("interface")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
