// The cost on the GPU (llvmpipe here) of the full-screen sky and light overlay at
// 1440 x 860, against a plain full-screen quad of the same size. Each frame ends with
// glFinish so the rasterising is inside the timing.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <string>

#include "engine/core/app.hpp"
#include "engine/platform/camera.hpp"
#include "engine/platform/image.hpp"
#include "engine/platform/material.hpp"
#include "engine/platform/platform_plugin.hpp"
#include "engine/platform/transform.hpp"
#include "engine/platform/window_backend.hpp"
#include "game/korvalde/view/light/light_material.hpp"
#include "game/korvalde/view/light/setup_light.hpp"
#include "game/korvalde/view/sky/sky_material.hpp"

namespace {

using namespace engine;

constexpr std::uint32_t WIDTH = 1440;
constexpr std::uint32_t HEIGHT = 860;

// Bits of the benchmark's argument. FLAT is zero, so FLAT | LIGHT is just 4: no sky bit is set and
// the flat quad becomes the background.
enum Layers : int { FLAT = 0, SKY_DAY = 1, SKY_NIGHT = 2, LIGHT = 4 };

// The sky over the surface as at --at 0,-13.125: noon or midnight colours, the sun or the
// moon in view.
korvalde::view::sky::Sky sky_uniform(bool night) {
    if (night)
        return {{0.002f, 0.003f, 0.014f, 1.0f}, {0.01f, 0.023f, 0.074f, 1.0f}, {0.1f, 0.15f, 0.38f, 1.0f},
                {1000.0f, 200.0f, -31.0f, 695.0f}, {0.0f, 316.0f, 12.0f, 0.0f}};
    return {{0.07f, 0.26f, 0.52f, 1.0f}, {0.58f, 0.74f, 0.72f, 1.0f}, {1.0f, 0.96f, 0.86f, 0.0f},
            {-33.0f, 694.0f, 1000.0f, 200.0f}, {0.0f, 316.0f, 12.0f, 0.0f}};
}

// Builds a hidden window and a camera that draws into an image, picks one background from the
// argument, adds the light on top if its bit is set, then times whole app updates.
void BM_FullScreenLayers(benchmark::State& state) {
    const int layers = static_cast<int>(state.range(0));
    App app;
    platform::PlatformPlugin plugin;
    plugin.window.title = "bench sky and light";
    plugin.window.physical_width = WIDTH;
    plugin.window.physical_height = HEIGHT;
    plugin.window.visible = false;
    app.add_plugin(plugin);
    app.world().resource_mut<Log>().print = false;
    platform::open_window(app);
    World& w = app.world();
    const platform::ImageHandle target = w.resource_mut<platform::Images>().add(platform::Image::target(WIDTH, HEIGHT));
    w.spawn_with(platform::Camera2d{true, 1.0f, platform::RenderTarget::to_image(target)},
                 platform::Transform::from_xyz(0.0f, 420.0f, 0.0f));
    // Centres a quad on the camera's own position, 0,420, and makes it 1444 x 864, so at one unit
    // per pixel it reaches 2 pixels past each edge and leaves no uncovered rim.
    const auto full_screen = [](float z) {
        platform::Transform t = platform::Transform::from_xyz(0.0f, 420.0f, z);
        t.scale = {WIDTH + 4.0f, HEIGHT + 4.0f};
        return t;
    };
    auto& materials = w.resource_mut<platform::Materials>();
    std::string name;
    if (layers & (SKY_DAY | SKY_NIGHT)) {
        const bool night = (layers & SKY_NIGHT) != 0;
        const auto variant = night ? korvalde::view::sky::SkyVariant::Night : korvalde::view::sky::SkyVariant::Day;
        const auto m = materials.add(korvalde::view::sky::SkyMaterial{sky_uniform(night)}.material(variant));
        w.spawn_with(platform::MaterialQuad{m}, full_screen(-100.0f));
        name = night ? "sky at night" : "sky by day";
    } else {
        // The baseline shader writes one constant colour with no uniforms, so its time is little
        // more than that of filling the pixels.
        const auto m = materials.add(platform::Material{"void main() { out_color = vec4(0.3, 0.5, 0.7, 1.0); }\n",
                                                        {}, {}, platform::AlphaMode::Opaque, std::nullopt});
        w.spawn_with(platform::MaterialQuad{m}, full_screen(-100.0f));
        name = "flat quad";
    }
    if (layers & LIGHT) {
        korvalde::view::light::setup_light(w);
        // This needs the overlay entity from setup_light, so the call above must come first. Its
        // transform is then replaced with z 50, in front of the background at -100.
        const Entity overlay = w.single<korvalde::view::light::Overlay>();
        *w.get_mut<platform::Transform>(overlay) = full_screen(50.0f);
        // The uniforms belong to the stored material, not to the quad, so they are reached through
        // the quad's handle.
        w.resource_mut<platform::Materials>().get_mut(w.get<platform::MaterialQuad>(overlay)->material)->uniforms = {
            -35.0f, -39.0f, 208.0f, 128.0f};
        name += " + light";
    }
    // One untimed frame takes start-up and other first-use work out of the figures. The glFinish
    // keeps its drawing from running on into the first timed iteration.
    app.update();
    glFinish();
    for (auto _ : state) {
        app.update();
        glFinish();
    }
    state.SetLabel(name);
    platform::close_window(app);
}
// Real time is used because llvmpipe rasterises on worker threads, whose work the main thread's
// processor time would miss.
BENCHMARK(BM_FullScreenLayers)
    ->Arg(FLAT)
    ->Arg(FLAT | LIGHT)
    ->Arg(SKY_DAY)
    ->Arg(SKY_NIGHT)
    ->Arg(SKY_DAY | LIGHT)
    ->Arg(SKY_NIGHT | LIGHT)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
