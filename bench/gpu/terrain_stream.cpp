// A cold view of the default start (1440 x 860, zoom 1, seed 42) filling with terrain:
// the time until every chunk under the view is on screen, and until the whole stream
// range is, with the task pool's thread count, and what the main thread spends per frame
// meanwhile (the terrain systems alone and the whole frame with its texture uploads).
// Frames are paced at 60 per second as the game runs while focused.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <ctime>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/platform/camera.hpp"
#include "engine/platform/platform_plugin.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/platform/transform.hpp"
#include "engine/platform/window_backend.hpp"
#include "game/korvalde/save/messages.hpp"
#include "game/korvalde/view/camera/camera_plugin.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/korvalde/view/ordering.hpp"
#include "game/korvalde/view/terrain/chunk_range.hpp"
#include "game/korvalde/view/terrain/chunk_views.hpp"
#include "game/korvalde/view/terrain/terrain_plugin.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using korvalde::view::terrain::ChunkRange;
using korvalde::view::terrain::ChunkViews;

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The calling thread's own processor time: what the main thread worked, whatever else the
// shared machine and the pool's workers made it wait for.
double thread_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

bool all_shown(const ChunkViews& views, const ChunkRange& range) {
    for (std::int64_t cy = range.cy0; cy <= range.cy1; ++cy)
        for (std::int64_t cx = range.cx0; cx <= range.cx1; ++cx) {
            const auto it = views.chunks.find({static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy)});
            if (it == views.chunks.end() || !it->second.image) return false;
        }
    return true;
}

struct Run {
    double visible_ms = 0.0;
    double range_ms = 0.0;
    // The terrain systems' processor time on the main thread.
    double first_terrain_ms = 0.0;  // in the frame that starts the first paints
    double worst_terrain_ms = 0.0;  // in any later frame
    double worst_frame_ms = 0.0;      // wall time, with the GPU's (llvmpipe's) share
    double worst_frame_cpu_ms = 0.0;  // the main thread's processor time
    int frames = 0;
    unsigned threads = 0;
};

Run stream_cold_view(unsigned threads) {
    engine::App app;
    app.world().resource_mut<engine::Log>().print = false;
    if (threads != 0) app.insert_resource(engine::TaskPool(threads));
    engine::platform::PlatformPlugin platform;
    platform.window.physical_width = 1440;
    platform.window.physical_height = 860;
    platform.window.present_mode = engine::platform::PresentMode::AutoNoVsync;
    app.add_plugin(platform);
    app.insert_resource(mine_sim::world::new_terrain(42));
    app.insert_resource(mine_sim::mine::Mine{});
    app.add_message<korvalde::save::WorldReplaced>();
    app.add_plugin<korvalde::view::camera::CameraPlugin>();
    app.add_plugin<korvalde::view::terrain::TerrainPlugin>();
    // Marks around the four terrain systems time them alone.
    auto started = std::make_shared<double>(0.0);
    auto terrain_ms = std::make_shared<double>(0.0);
    app.add_systems(engine::Update, engine::system("bench_terrain_start", [started](engine::World&) {
                                        *started = thread_ms();
                                    }).after(korvalde::view::CAMERA_MOVED).before("reset_chunks"));
    app.add_systems(engine::Update, engine::system("bench_terrain_end", [started, terrain_ms](engine::World&) {
                                        *terrain_ms = thread_ms() - *started;
                                    }).after("repaint_edited_chunks"));
    engine::platform::open_window(app);
    // The software rasteriser compiles its shader for textured sprites on the first such
    // draw (10-25 ms, once per run of the game, whatever is drawn): a sprite behind the
    // terrain pays for it in the first frame, which the figures leave out.
    engine::platform::Sprite warm_up;
    warm_up.image = app.world().resource_mut<engine::platform::Images>().add(
        engine::platform::Image::filled(512, 512, 128, 128, 128, 255));
    app.world().spawn_with(warm_up, engine::platform::Transform::from_xyz(0.0f, 0.0f, -1.0f));

    Run run;
    run.threads = app.world().resource<engine::TaskPool>().threads();
    const auto begin = Clock::now();
    for (;;) {
        const auto frame_start = Clock::now();
        const double frame_cpu = thread_ms();
        app.update();
        glFinish();
        const double frame_ms = ms_since(frame_start);
        const double frame_cpu_ms = thread_ms() - frame_cpu;
        ++run.frames;
        // The first frame also runs start-up.
        if (run.frames == 1) {
            run.first_terrain_ms = *terrain_ms;
        } else {
            run.worst_frame_ms = std::max(run.worst_frame_ms, frame_ms);
            run.worst_frame_cpu_ms = std::max(run.worst_frame_cpu_ms, frame_cpu_ms);
            run.worst_terrain_ms = std::max(run.worst_terrain_ms, *terrain_ms);
        }
        const auto& world = app.world();
        const engine::Rect area = world.resource<korvalde::view::camera::ViewArea>().rect;
        const auto& views = world.resource<ChunkViews>();
        if (run.visible_ms == 0.0 && all_shown(views, korvalde::view::terrain::chunk_range(area, 0)))
            run.visible_ms = ms_since(begin);
        if (all_shown(views, korvalde::view::terrain::chunk_range(area, korvalde::view::terrain::STREAM_MARGIN))) {
            run.range_ms = ms_since(begin);
            break;
        }
        if (ms_since(begin) > 30000.0) break;
        std::this_thread::sleep_until(frame_start + std::chrono::microseconds(16667));
    }
    engine::platform::close_window(app);
    return run;
}

// Time: until every chunk under the view is shown (mean of the runs). Counters: the mean
// time until the whole stream range is shown, the frames that took, and the worst frames
// of all runs.
void BM_ColdViewStreaming(benchmark::State& state) {
    Run worst;
    double range_ms = 0.0;
    double frames = 0.0;
    for (auto _ : state) {
        const Run run = stream_cold_view(static_cast<unsigned>(state.range(0)));
        state.SetIterationTime(run.visible_ms / 1000.0);
        range_ms += run.range_ms;
        frames += run.frames;
        worst.threads = run.threads;
        worst.first_terrain_ms = std::max(worst.first_terrain_ms, run.first_terrain_ms);
        worst.worst_terrain_ms = std::max(worst.worst_terrain_ms, run.worst_terrain_ms);
        worst.worst_frame_ms = std::max(worst.worst_frame_ms, run.worst_frame_ms);
        worst.worst_frame_cpu_ms = std::max(worst.worst_frame_cpu_ms, run.worst_frame_cpu_ms);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["threads"] = worst.threads;
    state.counters["range_ms"] = range_ms / runs;
    state.counters["frames"] = frames / runs;
    state.counters["first_terrain_ms"] = worst.first_terrain_ms;
    state.counters["worst_terrain_ms"] = worst.worst_terrain_ms;
    state.counters["worst_frame_ms"] = worst.worst_frame_ms;
    state.counters["worst_frame_cpu_ms"] = worst.worst_frame_cpu_ms;
}
// 0: the pool's default, one thread per hardware thread.
BENCHMARK(BM_ColdViewStreaming)->Arg(0)->Arg(8)->Arg(4)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// What taking over one finished chunk costs the main thread: a frame that uploads a new
// 512 x 512 chunk image and draws it, against the same frame without the upload.
void BM_ChunkImageFrame(benchmark::State& state) {
    const bool upload = state.range(0) != 0;
    engine::App app;
    app.world().resource_mut<engine::Log>().print = false;
    engine::platform::PlatformPlugin platform;
    platform.window.physical_width = 1440;
    platform.window.physical_height = 860;
    platform.window.present_mode = engine::platform::PresentMode::AutoNoVsync;
    app.add_plugin(platform);
    engine::platform::open_window(app);
    engine::World& world = app.world();
    world.spawn_with(engine::platform::Camera2d{}, engine::platform::Transform{});
    const std::vector<std::uint8_t> bytes(512 * 512 * 4, 0x80);
    engine::platform::Sprite sprite;
    sprite.image = world.resource_mut<engine::platform::Images>().add(engine::platform::Image::srgb(512, 512, bytes));
    const engine::Entity chunk = world.spawn_with(sprite, engine::platform::Transform{});
    app.update();
    glFinish();
    for (auto _ : state) {
        if (upload) {
            state.PauseTiming();
            auto image = engine::platform::Image::srgb(512, 512, bytes);
            state.ResumeTiming();
            world.get_mut<engine::platform::Sprite>(chunk)->image =
                world.resource_mut<engine::platform::Images>().add(std::move(image));
        }
        const double cpu = thread_ms();
        app.update();
        glFinish();
        state.SetIterationTime((thread_ms() - cpu) / 1000.0);
    }
    engine::platform::close_window(app);
}
// Manual time: the main thread's processor time of the frame.
BENCHMARK(BM_ChunkImageFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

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
