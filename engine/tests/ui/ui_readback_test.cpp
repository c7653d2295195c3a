// The interface drawn by the renderer into an off-screen target and read back: a panel,
// a button and a Slovak text whose every glyph must reach the picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/app.hpp"
#include "engine/platform/camera.hpp"
#include "engine/platform/gl_renderer.hpp"
#include "engine/platform/platform_plugin.hpp"
#include "engine/platform/transform.hpp"
#include "engine/platform/ui_draw.hpp"
#include "engine/platform/window_backend.hpp"
#include "engine/ui/ui.hpp"

namespace engine::ui {
namespace {

using platform::Color;

constexpr std::uint32_t kWidth = 320, kHeight = 64;

struct Px {
    int r, g, b, a;
};

class UiReadback : public ::testing::Test {
protected:
    void SetUp() override {
        platform::PlatformPlugin plugin;
        plugin.window.title = "ui test";
        plugin.window.physical_width = kWidth;
        plugin.window.physical_height = kHeight;
        plugin.window.visible = false;
        app.add_plugin(plugin);
        app.add_plugin<UiPlugin>();
        app.world().resource_mut<Log>().print = false;
        platform::open_window(app);
        auto& images = app.world().resource_mut<platform::Images>();
        target = images.add(platform::Image::target(kWidth, kHeight));
        app.world().spawn_with(platform::Camera2d{true, 1.0f, platform::RenderTarget::to_image(target)},
                               platform::Transform{});
        app.world().insert_resource(platform::ClearColor{platform::TRANSPARENT});
        const auto bold = embedded_font_bold();
        font = *app.world().resource_mut<Fonts>().add({bold.begin(), bold.end()});
    }
    void TearDown() override { platform::close_window(app); }

    void draw() {
        app.update();
        pixels = *app.world().resource_mut<platform::RenderContext>().backend->renderer().read_target(target.id());
    }
    Px at(int x, int y) const {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    App app;
    platform::ImageHandle target;
    FontHandle font;
    std::vector<std::uint8_t> pixels;
};

TEST_F(UiReadback, PanelButtonAndSlovakText) {
    World& w = app.world();
    Node panel;
    panel.position_type = PositionType::Absolute;
    panel.left = px(4);
    panel.top = px(4);
    panel.padding = Sides::axes(8, 6);
    panel.column_gap = 6;
    panel.align_items = AlignItems::Center;
    const Entity p = w.spawn_with(panel, BackgroundColor{Color::srgb_u8(40, 60, 100)});
    Node button_node;
    button_node.width = px(20);
    button_node.height = px(20);
    const Entity b = w.spawn_with(button_node, Button{}, Hovered{}, BackgroundColor{Color::srgb_u8(200, 30, 30)});
    add_child(w, p, b);
    const std::string message = "Uloženie sa nedalo načítať: ľščťžýáíé";
    const Entity t = w.spawn_with(Node{}, Text{message}, TextFont{font, 13}, TextColor{platform::WHITE},
                                  Pickable::ignore());
    add_child(w, p, t);
    draw();

    const ComputedNode& panel_rect = *w.get<ComputedNode>(p);
    const ComputedNode& text_rect = *w.get<ComputedNode>(t);
    ASSERT_TRUE(text_rect.shown);
    ASSERT_LE(panel_rect.x + panel_rect.width, static_cast<float>(kWidth));

    // The panel's fill and the button, in sRGB as written.
    const Px fill = at(5, 5);
    EXPECT_NEAR(fill.r, 40, 1);
    EXPECT_NEAR(fill.g, 60, 1);
    EXPECT_NEAR(fill.b, 100, 1);
    EXPECT_EQ(fill.a, 255);
    const ComputedNode& button_rect = *w.get<ComputedNode>(b);
    const Px red = at(static_cast<int>(button_rect.center_x()), static_cast<int>(button_rect.center_y()));
    EXPECT_NEAR(red.r, 200, 1);
    EXPECT_NEAR(red.g, 30, 1);
    // Outside the interface the target stays clear.
    EXPECT_EQ(at(static_cast<int>(kWidth) - 1, static_cast<int>(kHeight) - 1).a, 0);

    // Every glyph quad with ink shows text-coloured pixels over the panel.
    const auto& quads = w.resource<platform::UiDrawList>().quads;
    const platform::ImageHandle atlas = w.resource<GlyphAtlasImage>().image;
    int glyphs = 0;
    for (const platform::UiQuad& q : quads) {
        if (!(q.image == atlas)) continue;
        ++glyphs;
        int brightest = 0;
        for (int y = static_cast<int>(q.rect.min.y); y < static_cast<int>(q.rect.max.y); ++y) {
            for (int x = static_cast<int>(q.rect.min.x); x < static_cast<int>(q.rect.max.x); ++x) {
                brightest = std::max(brightest, at(x, y).g);
            }
        }
        EXPECT_GT(brightest, 180) << "glyph " << glyphs << " at " << q.rect.min.x;
    }
    // Every character but the four spaces has ink: the accents and carons included.
    EXPECT_EQ(glyphs, 37 - 4);
}

}  // namespace
}  // namespace engine::ui
