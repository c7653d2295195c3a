#pragma once
// A small scene for readback tests: a hidden window (for the GL context), a camera at the
// origin drawing at one world unit per pixel into an image target or into the window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/platform/camera.hpp"
#include "engine/platform/color.hpp"
#include "engine/platform/image.hpp"
#include "engine/platform/platform_plugin.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/platform/window_backend.hpp"

namespace engine::platform::testing {

struct Rgba {
    std::uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// The byte a linear channel value reads back as from an sRGB target.
inline int srgb_byte(float linear) { return static_cast<int>(std::lround(linear_to_srgb(linear) * 255.0f)); }

// Where the scene's frames go: the window is composed in its own framebuffer, or (forced)
// in the renderer's intermediate one.
enum class SceneTarget { Image, Window, WindowIntermediate };

inline std::string target_name(SceneTarget t) {
    switch (t) {
        case SceneTarget::Image: return "image";
        case SceneTarget::Window: return "window";
        case SceneTarget::WindowIntermediate: return "window_intermediate";
    }
    return "?";
}

inline const auto ALL_TARGETS =
    ::testing::Values(SceneTarget::Image, SceneTarget::Window, SceneTarget::WindowIntermediate);

class GlScene {
public:
    // `add_plugins` adds what else the test needs before the window opens.
    explicit GlScene(std::uint32_t width = 64, std::uint32_t height = 64,
                     const std::function<void(App&)>& add_plugins = {}, SceneTarget where = SceneTarget::Image)
        : where_(where), width_(width), height_(height) {
        PlatformPlugin plugin;
        plugin.window.title = "test";
        plugin.window.physical_width = width;
        plugin.window.physical_height = height;
        plugin.window.visible = false;
        plugin.window.resizable = false;
        plugin.window.direct_composition = where != SceneTarget::WindowIntermediate;
        app.add_plugin(plugin);
        if (add_plugins) add_plugins(app);
        app.world().resource_mut<Log>().print = false;
        open_window(app);
        target = images().add(Image::target(width, height));
        const RenderTarget to = where == SceneTarget::Image ? RenderTarget::to_image(target) : RenderTarget::window();
        camera = app.world().spawn_with(Camera2d{true, 1.0f, to}, Transform{});
        app.world().insert_resource(ClearColor{TRANSPARENT});
    }
    explicit GlScene(SceneTarget where) : GlScene(64, 64, {}, where) {}
    ~GlScene() { close_window(app); }

    bool on_window() const { return where_ != SceneTarget::Image; }
    // The alpha that a pixel composed with alpha `a` reads back with: the window's is 1.
    int shown_alpha(int a) const { return on_window() ? 255 : a; }

    World& world() { return app.world(); }
    Images& images() { return app.world().resource_mut<Images>(); }
    ImageHandle add_image(std::uint32_t w, std::uint32_t h, std::vector<std::uint8_t> bytes) {
        return images().add(Image::srgb(w, h, std::move(bytes)));
    }
    ImageHandle solid(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return images().add(Image::filled(1, 1, r, g, b, a));
    }
    Entity sprite(Sprite s, Transform t) { return app.world().spawn_with(std::move(s), t); }

    // Draws a frame and reads the target back. The offscreen driver's window is a pbuffer,
    // which a swap leaves as it is, so the window's picture can be read after the frame.
    void draw() {
        app.update();
        if (!on_window()) {
            pixels_ = *renderer().read_target(target.id());
            return;
        }
        std::vector<std::uint8_t> rows(std::size_t{width_} * height_ * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(0, 0, static_cast<GLsizei>(width_), static_cast<GLsizei>(height_), GL_RGBA, GL_UNSIGNED_BYTE,
                     rows.data());
        pixels_.resize(rows.size());
        const std::size_t stride = std::size_t{width_} * 4;
        for (std::uint32_t y = 0; y < height_; ++y)
            std::memcpy(&pixels_[y * stride], &rows[(height_ - 1 - y) * stride], stride);
    }
    Rgba at(std::uint32_t x, std::uint32_t y) const {
        const std::uint8_t* p = &pixels_[(std::size_t{y} * width_ + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // The pixel holding world point (x + 0.5, y + 0.5): column x + w/2, row h/2 - 1 - y.
    Rgba at_world(int x, int y) const {
        return at(static_cast<std::uint32_t>(x + static_cast<int>(width_) / 2),
                  static_cast<std::uint32_t>(static_cast<int>(height_) / 2 - 1 - y));
    }
    // Pixel bounds (x0, y0, x1, y1 inclusive, rows top down) of everything with alpha > 0.
    PixelRect covered() const {
        int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
        for (std::uint32_t y = 0; y < height_; ++y)
            for (std::uint32_t x = 0; x < width_; ++x)
                if (at(x, y).a > 0) {
                    x0 = std::min(x0, static_cast<int>(x));
                    y0 = std::min(y0, static_cast<int>(y));
                    x1 = std::max(x1, static_cast<int>(x));
                    y1 = std::max(y1, static_cast<int>(y));
                }
        if (x1 < 0) return {};
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    GlRenderer& renderer() { return app.world().resource_mut<RenderContext>().backend->renderer(); }

    App app;
    ImageHandle target;
    Entity camera;

private:
    SceneTarget where_;
    std::uint32_t width_, height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine::platform::testing
