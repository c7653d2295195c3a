// Frame time of our renderer against SDL's own batching 2D renderer on the same scene:
// N sprites of 32 x 32 from 100 textures in a 1440 x 860 window, drawn in the same order
// (grouped by texture, as z layers are); 0 sprites is the fixed cost of a frame. Each
// frame ends with glFinish so the GPU (llvmpipe here) work is inside the timing. Ours is
// measured composing in the window (what the game does) and in the intermediate
// framebuffer (the fallback).
//
// Without arguments every case runs in a process of its own (for 2 s), ours and SDL's
// alternately, for several rounds (--rounds=N, default 5), and each round's ratio is
// printed: one process holding two GL contexts gave figures that one context per process
// does not reproduce. Google Benchmark's own arguments (--benchmark_filter=...) run in-process.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/json/reader.hpp"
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

// The CPU time of the whole process per frame, the rasteriser's threads included (std::clock
// counts all threads on Linux): steadier than the wall clock on a shared machine.
void count_process_cpu(benchmark::State& state, std::clock_t start) {
    const double ms = static_cast<double>(std::clock() - start) * 1000.0 / CLOCKS_PER_SEC;
    state.counters["process_cpu_ms"] = ms / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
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

void run_ours(benchmark::State& state, bool direct) {
    const int count = static_cast<int>(state.range(0));
    App app;
    PlatformPlugin plugin;
    plugin.window.title = "bench";
    plugin.window.physical_width = WIDTH;
    plugin.window.physical_height = HEIGHT;
    plugin.window.present_mode = PresentMode::AutoNoVsync;
    plugin.window.direct_composition = direct;
    app.add_plugin(plugin);
    app.world().resource_mut<Log>().print = false;
    open_window(app);
    World& world = app.world();
    if ((world.resource_mut<RenderContext>().backend->renderer().composition() == WindowComposition::Direct) != direct)
        state.SkipWithError("the driver gave no sRGB window framebuffer with alpha");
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
    const std::clock_t cpu_start = std::clock();
    for (auto _ : state) {
        app.update();
        glFinish();
    }
    count_process_cpu(state, cpu_start);
    const auto& d = world.resource<FrameDiagnostics>();
    state.counters["draw_calls"] = d.draw_calls;
    state.counters["sprites"] = d.sprites_drawn;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    close_window(app);
}

void BM_OurRenderer(benchmark::State& state) { run_ours(state, true); }
void BM_OurRendererIntermediate(benchmark::State& state) { run_ours(state, false); }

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
    const std::clock_t cpu_start = std::clock();
    for (auto _ : state) frame();
    count_process_cpu(state, cpu_start);
    state.counters["sprites"] = static_cast<double>(placed.size());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

constexpr int COUNTS[] = {0, 2000, 20000};

BENCHMARK(BM_OurRenderer)->Arg(COUNTS[0])->Arg(COUNTS[1])->Arg(COUNTS[2])->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OurRendererIntermediate)
    ->Arg(COUNTS[0])
    ->Arg(COUNTS[1])
    ->Arg(COUNTS[2])
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SdlRenderer)->Arg(COUNTS[0])->Arg(COUNTS[1])->Arg(COUNTS[2])->Unit(benchmark::kMillisecond)->UseRealTime();

struct CaseTime {
    double wall_ms = 0.0;
    double cpu_ms = 0.0;  // the whole process
};

// One case in a child process of this program; its times per frame.
std::optional<CaseTime> run_alone(const std::string& self, const std::string& name, int count,
                                const std::filesystem::path& out) {
    const std::string command = "\"" + self + "\" --benchmark_filter=^" + name + "/" + std::to_string(count) +
                                "/ --benchmark_min_time=2 --benchmark_format=json > \"" + out.string() + "\"";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    std::ifstream in(out, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto doc = engine::json::parse(text.str());
    const engine::json::Object* root = doc ? doc.value().as_object() : nullptr;
    const engine::json::Value* list = root ? root->find("benchmarks") : nullptr;
    if (!list || !list->as_array() || list->as_array()->empty()) return std::nullopt;
    const engine::json::Object* first = list->as_array()->front().as_object();
    const engine::json::Value* time = first ? first->find("real_time") : nullptr;
    const engine::json::Value* cpu = first->find("process_cpu_ms");
    const double* ms = time ? time->as_float() : nullptr;
    const double* cpu_ms = cpu ? cpu->as_float() : nullptr;
    if (!ms || !cpu_ms || first->find("error_occurred")) return std::nullopt;
    return CaseTime{*ms, *cpu_ms};
}

std::string times_text(const std::optional<CaseTime>& t) {
    if (!t) return "failed";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%6.2f ms (cpu %6.2f)", t->wall_ms, t->cpu_ms);
    return buf;
}

std::string ratio_text(const std::optional<CaseTime>& ours, const std::optional<CaseTime>& theirs) {
    if (!ours || !theirs || !(theirs->wall_ms > 0.0) || !(theirs->cpu_ms > 0.0)) return "-";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f (cpu %.2f)", ours->wall_ms / theirs->wall_ms, ours->cpu_ms / theirs->cpu_ms);
    return buf;
}

int run_rounds(const std::string& self, int rounds) {
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "bench_render_case.json";
    std::printf("%dx%d, one process per case; time per frame (wall, and the process's CPU time);\n"
                "ratio = ours / SDL_Renderer\n",
                WIDTH, HEIGHT);
    for (int round = 1; round <= rounds; ++round) {
        for (const int count : COUNTS) {
            // Alternate which goes first, so a drift in the machine's load favours neither.
            std::optional<CaseTime> ours, sdl, intermediate;
            if (round % 2 == 1) {
                ours = run_alone(self, "BM_OurRenderer", count, out);
                sdl = run_alone(self, "BM_SdlRenderer", count, out);
            } else {
                sdl = run_alone(self, "BM_SdlRenderer", count, out);
                ours = run_alone(self, "BM_OurRenderer", count, out);
            }
            intermediate = run_alone(self, "BM_OurRendererIntermediate", count, out);
            std::printf("round %d %5d sprites: ours %s  SDL %s  ratio %s;  intermediate %s  ratio %s\n", round,
                        count, times_text(ours).c_str(), times_text(sdl).c_str(), ratio_text(ours, sdl).c_str(),
                        times_text(intermediate).c_str(), ratio_text(intermediate, sdl).c_str());
            std::fflush(stdout);
        }
    }
    std::error_code ignored;
    std::filesystem::remove(out, ignored);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Without a display, draw off screen.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::string_view rounds_flag = "--rounds=";
    if (argc == 1 || (argc == 2 && std::string_view(argv[1]).starts_with(rounds_flag))) {
        const int rounds = argc == 2 ? std::atoi(argv[1] + rounds_flag.size()) : 5;
        return run_rounds(argv[0], rounds > 0 ? rounds : 5);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
