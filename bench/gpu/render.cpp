// Sprite throughput of our renderer against SDL's own batching 2D renderer on the same
// scene: N sprites of 32 x 32 from 100 textures in a 1440 x 860 window, drawn in the same
// order (grouped by texture, as z layers are). Each frame ends with glFinish so the GPU
// (llvmpipe here) work is inside the timing.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/platform/camera.hpp"
#include "engine/platform/diagnostics.hpp"
#include "engine/platform/image.hpp"
#include "engine/platform/platform_plugin.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/platform/window_backend.hpp"

namespace {

using namespace engine;
using namespace engine::platform;

constexpr int WIDTH = 1440;
constexpr int HEIGHT = 860;
constexpr int TEXTURES = 100;
constexpr int SIZE = 32;

std::uint32_t hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

std::vector<std::uint8_t> texture_bytes(int t) {
    std::vector<std::uint8_t> bytes(SIZE * SIZE * 4);
    for (int i = 0; i < SIZE * SIZE; ++i) {
        const std::uint32_t h = hash(static_cast<std::uint32_t>(t * 4096 + i));
        bytes[i * 4 + 0] = static_cast<std::uint8_t>(h);
        bytes[i * 4 + 1] = static_cast<std::uint8_t>(h >> 8);
        bytes[i * 4 + 2] = static_cast<std::uint8_t>(t * 2);
        bytes[i * 4 + 3] = (h >> 24) < 32 ? 0 : 255;  // a few holes, like painted art
    }
    return bytes;
}

struct Placed {
    int texture;
    float x, y;  // top-left corner in window pixels
};

// Sprite i uses texture i % 100; the list is grouped by texture (the draw order).
std::vector<Placed> scene(int count) {
    std::vector<Placed> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int t = 0; t < TEXTURES; ++t)
        for (int i = t; i < count; i += TEXTURES) {
            const std::uint32_t h = hash(static_cast<std::uint32_t>(i) * 2654435761U);
            out.push_back({t, static_cast<float>(h % (WIDTH - SIZE)), static_cast<float>((h >> 12) % (HEIGHT - SIZE))});
        }
    return out;
}

void BM_OurRenderer(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    App app;
    PlatformPlugin plugin;
    plugin.window.title = "bench";
    plugin.window.physical_width = WIDTH;
    plugin.window.physical_height = HEIGHT;
    plugin.window.present_mode = PresentMode::AutoNoVsync;
    app.add_plugin(plugin);
    open_window(app);
    World& world = app.world();
    std::vector<ImageHandle> textures;
    for (int t = 0; t < TEXTURES; ++t)
        textures.push_back(world.resource_mut<Images>().add(Image::srgb(SIZE, SIZE, texture_bytes(t))));
    world.spawn_with(Camera2d{}, Transform::from_xyz(WIDTH / 2.0f, -HEIGHT / 2.0f, 0.0f));
    for (const Placed& p : scene(count)) {
        Sprite s;
        s.image = textures[static_cast<std::size_t>(p.texture)];
        s.anchor = ANCHOR_TOP_LEFT;
        world.spawn_with(std::move(s), Transform::from_xyz(p.x, -p.y, static_cast<float>(p.texture)));
    }
    app.update();  // uploads
    glFinish();
    for (auto _ : state) {
        app.update();
        glFinish();
    }
    const auto& d = world.resource<FrameDiagnostics>();
    state.counters["draw_calls"] = d.draw_calls;
    state.counters["sprites"] = d.sprites_drawn;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    close_window(app);
}

void BM_SdlRenderer(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bench sdl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH, HEIGHT,
                                          SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    std::vector<SDL_Texture*> textures;
    for (int t = 0; t < TEXTURES; ++t) {
        SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, SIZE, SIZE);
        const auto bytes = texture_bytes(t);
        SDL_UpdateTexture(tex, nullptr, bytes.data(), SIZE * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
        textures.push_back(tex);
    }
    const std::vector<Placed> placed = scene(count);
    const auto frame = [&] {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Placed& p : placed) {
            const SDL_FRect dst{p.x, p.y, static_cast<float>(SIZE), static_cast<float>(SIZE)};
            SDL_RenderCopyF(renderer, textures[static_cast<std::size_t>(p.texture)], nullptr, &dst);
        }
        SDL_RenderPresent(renderer);
        glFinish();
    };
    frame();
    for (auto _ : state) frame();
    state.counters["sprites"] = static_cast<double>(placed.size());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

BENCHMARK(BM_OurRenderer)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SdlRenderer)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Without a display, draw off screen.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
