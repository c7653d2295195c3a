// The interface drawn by the renderer into an off-screen target and read back: a panel,
// a button and a Slovak text whose every glyph must reach the picture.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/ui_draw.hpp"
#include "engine/tests/platform/gl_scene.hpp"
#include "engine/ui/ui.hpp"

namespace engine::ui {
namespace {

using platform::Color;
using platform::testing::Rgba;

constexpr std::uint32_t WIDTH = 320, HEIGHT = 64;

class UiReadback : public ::testing::Test {
protected:
    void SetUp() override {
        const auto bold = embedded_font_bold();
        font = *scene.world().resource_mut<Fonts>().add({bold.begin(), bold.end()});
    }

    void draw() { scene.draw(); }
    Rgba at(int x, int y) const {
        return scene.at(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    }

    platform::testing::GlScene scene{WIDTH, HEIGHT, [](App& app) { app.add_plugin<UiPlugin>(); }};
    FontHandle font;
};

TEST_F(UiReadback, PanelButtonAndSlovakText) {
    World& w = scene.world();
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
    ASSERT_LE(panel_rect.x + panel_rect.width, static_cast<float>(WIDTH));

    // The panel's fill and the button, in sRGB as written.
    const Rgba fill = at(5, 5);
    EXPECT_NEAR(fill.r, 40, 1);
    EXPECT_NEAR(fill.g, 60, 1);
    EXPECT_NEAR(fill.b, 100, 1);
    EXPECT_EQ(fill.a, 255);
    const ComputedNode& button_rect = *w.get<ComputedNode>(b);
    const Rgba red = at(static_cast<int>(button_rect.center_x()), static_cast<int>(button_rect.center_y()));
    EXPECT_NEAR(red.r, 200, 1);
    EXPECT_NEAR(red.g, 30, 1);
    // Outside the interface the target stays clear.
    EXPECT_EQ(at(static_cast<int>(WIDTH) - 1, static_cast<int>(HEIGHT) - 1).a, 0);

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
                brightest = std::max(brightest, static_cast<int>(at(x, y).g));
            }
        }
        EXPECT_GT(brightest, 180) << "glyph " << glyphs << " at " << q.rect.min.x;
    }
    // Every character but the four spaces has ink: the accents and carons included.
    EXPECT_EQ(glyphs, 37 - 4);
}

}  // namespace
}  // namespace engine::ui
