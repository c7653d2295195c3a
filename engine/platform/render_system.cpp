/*
 * Runs one frame of drawing: sync materials and images to the renderer, pick a camera, extract and
 * draw the world, add the UI, then serve screenshots, present and swap. Draw counts go to
 * FrameDiagnostics, where a separate system adds the frame number and time.
 */
#include "engine/platform/render_system.hpp"

#include "engine/core/app.hpp"
#include "engine/core/picture_file.hpp"
#include "engine/platform/camera.hpp"
#include "engine/platform/diagnostics.hpp"
#include "engine/platform/screenshot.hpp"
#include "engine/platform/ui_draw.hpp"
#include "engine/platform/window_backend.hpp"

namespace engine::platform {
namespace {

constexpr const char* LOG_TARGET = "engine::platform";

void take_screenshots(World& world, GlRenderer& renderer) {
    // Requests are collected and despawned after the loop, so the query is not changed while it is
    // being walked. Failed ones are listed too, which keeps them from being retried each frame.
    std::vector<Entity> done;
    for (auto [e, request] : world.query<const ScreenshotRequest>()) {
        done.push_back(e);
        const auto pixels = renderer.read_target(request.image.id());
        const Image* image = world.resource<Images>().get(request.image);
        auto& log = world.resource_mut<Log>();
        if (!pixels || !image) {
            log.error(LOG_TARGET, "screenshot failed: the image is not a render target");
            continue;
        }
        if (const auto error = save_picture(request.path, image->width, image->height, *pixels))
            log.error(LOG_TARGET, "screenshot failed: " + *error);
        else
            log.info(LOG_TARGET, "screenshot saved to " + request.path);
    }
    for (const Entity e : done) world.despawn(e);
}

}  // namespace

void render(World& world, WorldExtractor& extractor) {
    auto* context = world.try_resource_mut<RenderContext>();
    // Returning here also leaves screenshot requests waiting until a backend exists.
    if (!context || !context->backend) return;
    WindowBackend& backend = *context->backend;
    GlRenderer& renderer = backend.renderer();
    // Materials first: a dropped material lets go of its texture before images are freed.
    if (auto* materials = world.try_resource_mut<Materials>()) renderer.sync_materials(*materials);
    renderer.sync_images(world.resource_mut<Images>());

    std::optional<Entity> camera_entity;
    // The first active camera in query order wins; further active ones are ignored.
    for (auto [e, camera, transform] : world.query<const Camera2d, const Transform>()) {
        if (camera.active) {
            camera_entity = e;
            break;
        }
    }
    auto& diagnostics = world.resource_mut<FrameDiagnostics>();
    // Zeroed ahead of the early return and of begin, so a frame that draws nothing reports 0
    // instead of the previous counts.
    diagnostics.sprites_drawn = 0;
    diagnostics.draw_calls = 0;
    // Nothing active: nothing is drawn and the window keeps its last picture; screenshots
    // still read what their images hold.
    if (!camera_entity) {
        take_screenshots(world, renderer);
        return;
    }

    const Camera2d camera = *world.get<Camera2d>(*camera_entity);
    const Transform camera_transform = *world.get<Transform>(*camera_entity);
    // Target 0 stands for the window; the same value later tells present whether the window was
    // drawn to.
    const std::uint32_t target = camera.target.is_window() ? 0 : camera.target.image.id();
    const Color clear = world.try_resource<ClearColor>() ? world.resource<ClearColor>().color : BLACK;
    // When begin returns false only the drawing is skipped: screenshots, present and swap still
    // run.
    if (renderer.begin(target, backend.drawable_width(), backend.drawable_height(), clear)) {
        const Vec2 size{static_cast<float>(renderer.target_width()), static_cast<float>(renderer.target_height())};
        const WorldFrame& frame = extractor.extract(world, camera, camera_transform, size);
        std::uint32_t calls = renderer.draw_world(frame, world.resource<Materials>());
        if (const auto* ui = world.try_resource<UiDrawList>()) calls += renderer.draw_ui(*ui);
        // Read after extract, which recounts the sprites on each call.
        diagnostics.sprites_drawn = extractor.sprites();
        diagnostics.draw_calls = calls;
    }
    // Read back after drawing, so a request already in the world gets this frame's picture.
    take_screenshots(world, renderer);
    renderer.present(backend.drawable_width(), backend.drawable_height(), target == 0);
    backend.swap();
}

void update_diagnostics(World& world) {
    const float delta = world.resource<RealTime>().delta;
    auto& d = world.resource_mut<FrameDiagnostics>();
    ++d.frames;
    // A delta of 0.016 becomes 16 ms.
    d.frame_time_ms = delta * 1000.0f;
}

}  // namespace engine::platform
