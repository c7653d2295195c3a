// Layout and draw-list building of a 400-node interface: panels of rows with icons,
// labels and numbers, as the HUD and the side panel are built.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/app.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/camera.hpp"
#include "engine/platform/image.hpp"
#include "engine/platform/platform_plugin.hpp"
#include "engine/platform/transform.hpp"
#include "engine/platform/window_backend.hpp"
#include "engine/platform/ui_draw.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/draw.hpp"
#include "engine/ui/embedded_fonts.hpp"
#include "engine/ui/image_node.hpp"
#include "engine/ui/layout_system.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/plugin.hpp"
#include "engine/ui/text.hpp"

namespace {

using namespace engine;
using namespace engine::ui;

// 8 panels x (1 title + 12 rows x 4 nodes) + 8 panel nodes = 400 nodes.
std::size_t spawn_tree(World& world) {
    const auto regular = embedded_font_regular();
    const auto bold = embedded_font_bold();
    // The layout and draw-list benchmarks pass in a bare World with no plugins, so the fonts,
    // images and viewport that the tree needs are set up here.
    Fonts& fonts = world.init_resource<Fonts>();
    const FontHandle r = *fonts.add({regular.begin(), regular.end()});
    const FontHandle b = *fonts.add({bold.begin(), bold.end()});
    auto& images = world.init_resource<platform::Images>();
    const platform::ImageHandle icon = images.add(platform::Image::filled(16, 16, 200, 160, 90, 255));
    world.insert_resource(UiViewport{1440, 860, 1, PointerTarget::window()});
    const auto fill = platform::Color::srgb(0.055f, 0.059f, 0.075f, 0.96f);
    const auto edge = platform::Color::srgb(1.0f, 0.95f, 0.85f, 0.09f);
    std::size_t count = 0;
    // Panels stand 176 apart, so the last one starts at 12 + 176 x 7 = 1244, still inside the 1440
    // wide viewport. None is given a parent, so each of the eight is a layout root of its own.
    for (int p = 0; p < 8; ++p) {
        Node panel;
        panel.position_type = PositionType::Absolute;
        panel.left = px(12.0f + 176.0f * static_cast<float>(p));
        panel.top = px(12);
        panel.flex_direction = FlexDirection::Column;
        panel.row_gap = 3;
        panel.min_width = px(128);
        panel.padding = Sides::axes(10, 7);
        panel.border = Sides::all(1);
        panel.border_radius = Corners::all(5);
        const Entity root = world.spawn_with(panel, BackgroundColor{fill}, BorderColor{edge});
        const Entity title = world.spawn_with(Node{}, Text{"Suroviny a výrobky"}, TextFont{b, 14},
                                              TextColor{platform::WHITE});
        add_child(world, root, title);
        count += 2;
        for (int row = 0; row < 12; ++row) {
            Node line;
            line.column_gap = 7;
            line.align_items = AlignItems::Center;
            const Entity l = world.spawn_with(line, Button{}, Hovered{}, BackgroundColor{});
            Node icon_node;
            icon_node.width = px(16);
            icon_node.height = px(16);
            // Without this, flexbox could squeeze the icon below 16 pixels when a row runs short
            // of width.
            icon_node.flex_shrink = 0;
            const Entity i = world.spawn_with(icon_node, ImageNode{icon, platform::WHITE});
            Node grow;
            // The name takes the spare width of the row, which pushes the amount to the right
            // edge.
            grow.flex_grow = 1;
            const Entity name = world.spawn_with(grow, Text{"Železná ruda " + std::to_string(row)}, TextFont{r, 13},
                                                 TextColor{platform::WHITE}, Pickable::ignore());
            // U+00A0 is a no-break space, so the number cannot be wrapped between its thousands
            // and hundreds.
            const Entity amount = world.spawn_with(Node{}, Text{"1\u00A0234"}, TextFont{b, 13},
                                                   TextColor{platform::WHITE}, Pickable::ignore());
            add_child(world, root, l);
            add_child(world, l, i);
            add_child(world, l, name);
            add_child(world, l, amount);
            // The row, its icon, its name and its amount. With the 2 counted for each panel and
            // title, that gives 8 x (2 + 12 x 4) = 400.
            count += 4;
        }
    }
    return count;
}

// Spawns the tree in a bare World and puts layout and drawing in separate schedules, so that a
// benchmark can time either one alone.
std::size_t build_tree(World& world) {
    const std::size_t count = spawn_tree(world);
    world.add_schedule("Layout");
    world.add_systems("Layout", system("layout_ui", layout_ui));
    world.add_schedule("Draw");
    world.add_systems("Draw", system("draw_ui", draw_ui));
    // Both run once before any timing, so the first full layout is not measured. Layout goes first
    // because drawing works from the laid-out nodes.
    world.run_schedule("Layout");
    world.run_schedule("Draw");
    return count;
}

// A frame in which nothing the layout reads changed.
void BM_Layout400Nodes(benchmark::State& state) {
    World world;
    const std::size_t nodes = build_tree(world);
    // Nothing is touched between iterations, so this is the cost of finding out that there is no
    // work to do.
    for (auto _ : state) world.run_schedule("Layout");
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_Layout400Nodes)->Unit(benchmark::kMicrosecond);

// A frame in which one text changes: reshaping that text and laying its root out again.
void BM_Layout400NodesOneTextChanged(benchmark::State& state) {
    World world;
    build_tree(world);
    std::vector<Entity> texts;
    // Collects 8 titles, 96 names and 96 amounts, 200 entities in all, before the loop so that the
    // query is not timed.
    for (auto [e, t] : world.query<const Text>()) texts.push_back(e);
    std::size_t k = 0;
    for (auto _ : state) {
        // The counter both picks the text and becomes its value. Text 1 gets "1" at first and
        // "201" when its turn comes again after 200 steps, so a write always changes the string
        // and the layout cannot skip it.
        ++k;
        world.get_mut<Text>(texts[k % texts.size()])->value = std::to_string(k);
        world.run_schedule("Layout");
    }
}
BENCHMARK(BM_Layout400NodesOneTextChanged)->Unit(benchmark::kMicrosecond);

// A frame in which every root must be laid out again (the window was resized).
void BM_Layout400NodesAllRoots(benchmark::State& state) {
    World world;
    build_tree(world);
    float width = 1440;
    for (auto _ : state) {
        // Switches between 1440 and 1441. The tree was laid out at 1440, so even the first
        // iteration is a real change. Both widths are exact as floats, which makes the equality
        // test reliable.
        width = width == 1440 ? 1441 : 1440;
        world.resource_mut<UiViewport>().width = width;
        world.run_schedule("Layout");
    }
}
BENCHMARK(BM_Layout400NodesAllRoots)->Unit(benchmark::kMicrosecond);

void BM_DrawList400Nodes(benchmark::State& state) {
    World world;
    build_tree(world);
    // The layout is not run again, so each pass rebuilds the list from the positions that
    // build_tree left behind.
    for (auto _ : state) world.run_schedule("Draw");
    state.counters["quads"] = static_cast<double>(world.resource<platform::UiDrawList>().quads.size());
}
BENCHMARK(BM_DrawList400Nodes)->Unit(benchmark::kMicrosecond);

// Whole frames of an app drawing the tree over an empty world into a 1440x860 image on the
// GPU (run with SDL_VIDEODRIVER=offscreen where there is no display). Every frame changes
// one text, so each one lays out, builds the list and draws it.
void BM_Frame400NodesOnTheGpu(benchmark::State& state) {
    App app;
    platform::PlatformPlugin platform_plugin;
    platform_plugin.window.title = "bench ui";
    platform_plugin.window.physical_width = 1440;
    platform_plugin.window.physical_height = 860;
    platform_plugin.window.visible = false;
    app.add_plugin(platform_plugin);
    app.add_plugin<UiPlugin>();
    app.world().resource_mut<Log>().print = false;
    platform::open_window(app);
    const platform::ImageHandle target =
        app.world().resource_mut<platform::Images>().add(platform::Image::target(1440, 860));
    app.world().spawn_with(platform::Camera2d{true, 1.0f, platform::RenderTarget::to_image(target)},
                           platform::Transform{});
    // Only the tree is spawned here, not the schedules of build_tree: UiPlugin brings the
    // interface systems, and app.update() runs them as part of the frame.
    spawn_tree(app.world());
    std::vector<Entity> texts;
    for (auto [e, t] : app.world().query<const Text>()) texts.push_back(e);
    // Start-up and the first layout of all 400 nodes happen in this untimed frame, so the loop
    // measures frames in which one text changed.
    app.update();
    std::size_t k = 0;
    for (auto _ : state) {
        ++k;
        app.world().get_mut<Text>(texts[k % texts.size()])->value = std::to_string(k);
        app.update();
    }
    state.counters["quads"] = static_cast<double>(app.world().resource<platform::UiDrawList>().quads.size());
    platform::close_window(app);
}
BENCHMARK(BM_Frame400NodesOnTheGpu)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
