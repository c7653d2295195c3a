// The UI draw list: what each node contributes, in stacking order, and that a colour
// change redraws without laying the text out again.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/platform/image.hpp"
#include "engine/platform/ui_draw.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/draw.hpp"
#include "engine/ui/embedded_fonts.hpp"
#include "engine/ui/image_node.hpp"
#include "engine/ui/layout_system.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/text.hpp"

namespace engine::ui {
namespace {

using platform::Color;

// Lays out a small UI tree and checks the quads produced for it, without a window or GPU. SetUp
// registers the fonts, images and viewport that the two systems read, and orders draw_ui after
// layout_ui because drawing uses the computed positions. A test spawns nodes, calls frame() to run
// both systems, then inspects the quads. Several tests change a component and call frame() again
// to see what is redone.
class DrawList : public ::testing::Test {
protected:
    void SetUp() override {
        const auto bytes = embedded_font_bold();
        // The embedded bytes are copied into the font store, and the result is dereferenced at
        // once, so a font that fails to load is not handled here.
        font = *world.init_resource<Fonts>().add({bytes.begin(), bytes.end()});
        world.init_resource<platform::Images>();
        // 200 x 100 pixels at scale 1, so px values equal output pixels unless a test sets
        // UiScale.
        world.insert_resource(UiViewport{200, 100, 1, PointerTarget::window()});
        world.add_schedule("Frame");
        world.add_systems("Frame", system("layout_ui", layout_ui));
        world.add_systems("Frame", system("draw_ui", draw_ui).after("layout_ui"));
    }
    // Returns a reference into the draw list resource, whose contents change with the next call;
    // copy the vector to compare two frames.
    const std::vector<platform::UiQuad>& frame() {
        world.run_schedule("Frame");
        return world.resource<platform::UiDrawList>().quads;
    }
    World world;
    FontHandle font;
};

// Content starts at 10 + border 1 + padding 4 = 15. The 16 px icon therefore ends at 31, and after
// the gap of 2 the text starts at 33. Parents come before children and siblings follow the order
// of add_child, which fixes the quad indices below.
TEST_F(DrawList, PanelThenImageThenTextInStackingOrder) {
    Node panel;
    panel.position_type = PositionType::Absolute;
    panel.left = px(10);
    panel.top = px(10);
    panel.padding = Sides::all(4);
    panel.border = Sides::all(1);
    panel.border_radius = Corners::all(5);
    panel.column_gap = 2;
    const Color fill = Color::srgb(0.055f, 0.059f, 0.075f, 0.96f);
    const Color edge = Color::srgb(1.0f, 0.95f, 0.85f, 0.09f);
    const Entity p = world.spawn_with(panel, BackgroundColor{fill}, BorderColor{edge});
    Node icon_node;
    icon_node.width = px(16);
    icon_node.height = px(16);
    const platform::ImageHandle icon = world.resource_mut<platform::Images>().add(
        platform::Image::filled(16, 16, 255, 0, 0, 255));
    const Entity i = world.spawn_with(icon_node, ImageNode{icon, platform::WHITE});
    add_child(world, p, i);
    const Color gold = Color::srgb(0.96f, 0.72f, 0.33f);
    const Entity t = world.spawn_with(Node{}, Text{"Ab"}, TextFont{font, 13}, TextColor{gold});
    add_child(world, p, t);

    const auto& quads = frame();
    ASSERT_EQ(quads.size(), 4u);  // panel, icon, two glyphs
    EXPECT_EQ(quads[0].rect.min, (Vec2{10, 10}));
    EXPECT_EQ(quads[0].color, fill);
    EXPECT_EQ(quads[0].border_width, 1);
    EXPECT_EQ(quads[0].border_color, edge);
    EXPECT_EQ(quads[0].corner_radius, 5);
    // A null image marks a plain filled quad.
    EXPECT_TRUE(quads[0].image.is_null());
    EXPECT_EQ(quads[1].image, icon);
    EXPECT_EQ(quads[1].rect, (Rect{{15, 15}, {31, 31}}));
    // Glyphs are drawn as image quads that share one atlas and take the text colour as their tint.
    const platform::ImageHandle atlas = world.resource<GlyphAtlasImage>().image;
    for (std::size_t k = 2; k < 4; ++k) {
        EXPECT_EQ(quads[k].image, atlas);
        EXPECT_EQ(quads[k].color, gold);
    }
    EXPECT_EQ(world.get<ComputedNode>(t)->x, 33);  // right of the icon and the gap
    EXPECT_LT(quads[2].rect.min.x, quads[3].rect.min.x);
}

TEST_F(DrawList, AnImageNodeWithoutASizeTakesTheImagesSize) {
    const platform::ImageHandle icon = world.resource_mut<platform::Images>().add(
        platform::Image::filled(16, 8, 255, 255, 255, 255));
    // Spawned without a Node: the image node alone is enough to take part in the layout.
    const Entity e = world.spawn_with(ImageNode{icon, platform::WHITE});
    world.insert_resource(UiScale{2});
    const auto& quads = frame();
    // The 16 x 8 image is multiplied by the UI scale of 2, giving 32 x 16.
    EXPECT_EQ(world.get<ComputedNode>(e)->width, 32);
    EXPECT_EQ(world.get<ComputedNode>(e)->height, 16);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].rect, (Rect{{0, 0}, {32, 16}}));
}

TEST_F(DrawList, ColourChangesRedrawWithoutReshaping) {
    const Entity t = world.spawn_with(Node{}, Text{"Výroba  P"}, TextFont{font, 13}, TextColor{platform::WHITE});
    // A copy, not a reference, because the second frame() call refills the same list.
    const std::vector<platform::UiQuad> before = frame();
    const ComputedNode measured = *world.get<ComputedNode>(t);
    const Color gold = Color::srgb(0.96f, 0.72f, 0.33f);
    world.get_mut<TextColor>(t)->color = gold;
    const std::vector<platform::UiQuad> after = frame();
    // One shaping in total, from the first frame. Colour is not an input of the text layout, so
    // changing it must leave the cache, the measured size and the glyph rectangles as they were.
    EXPECT_EQ(world.get<TextCache>(t)->shapings, 1u);
    EXPECT_EQ(*world.get<ComputedNode>(t), measured);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t k = 0; k < after.size(); ++k) {
        EXPECT_EQ(after[k].rect, before[k].rect);
        EXPECT_EQ(after[k].color, gold);
    }
}

TEST_F(DrawList, ClippedNodesCarryTheirClipAndHiddenOnesDrawNothing) {
    Node parent;
    parent.position_type = PositionType::Absolute;
    parent.left = px(20);
    parent.width = px(50);
    parent.height = px(10);
    parent.overflow_x = Overflow::Scroll;
    const Entity p = world.spawn_with(parent);
    Node wide;
    wide.width = px(120);
    wide.height = px(10);
    // Without this the child would shrink to the parent's 50 px and nothing would overflow.
    wide.flex_shrink = 0;
    const Entity c = world.spawn_with(wide, BackgroundColor{platform::WHITE});
    add_child(world, p, c);
    const auto& quads = frame();
    // The parent has no background and adds no quad, so the one here is the child's.
    ASSERT_EQ(quads.size(), 1u);
    ASSERT_TRUE(quads[0].clip.has_value());
    // The clip is the parent's box in x, from 20 to 70, although the child is 120 wide.
    EXPECT_EQ(quads[0].clip->x, 20);
    EXPECT_EQ(quads[0].clip->width, 50);
    // Set on the parent, yet it is the child's quad that must vanish: the whole subtree is
    // skipped.
    world.get_mut<Node>(p)->display = Display::None;
    EXPECT_TRUE(frame().empty());
}

TEST_F(DrawList, GlyphsDrawnOnDemandReachTheAtlasImage) {
    const Entity t = world.spawn_with(Node{}, Text{"a"}, TextFont{font, 13});
    // The first frame creates the atlas image, so there is an id to compare with later.
    frame();
    const std::uint32_t id = world.resource<GlyphAtlasImage>().image.id();
    world.get_mut<Text>(t)->value = "a\u4E2D\u0416";  // beyond the prepared ranges
    const auto& quads = frame();
    EXPECT_EQ(quads.size(), 3u);
    // Keeping the id means that handles already stored in quads stay valid when glyphs are added.
    EXPECT_EQ(world.resource<GlyphAtlasImage>().image.id(), id);  // updated in place
    const platform::Image& atlas = *world.resource<platform::Images>().get(world.resource<GlyphAtlasImage>().image);
    const Fonts& fonts = world.resource<Fonts>();
    // Compares the whole buffer with the font store's atlas, so a newly drawn glyph that was not
    // copied over would show up.
    EXPECT_EQ(atlas.bytes, fonts.atlas().rgba());
}

}  // namespace
}  // namespace engine::ui
