// Scrolling nodes: the layout moves their children by the scroll position, never past the
// content, and clips them to the padding box; picking and drawing keep to that clip; the
// wheel over a node moves its position.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.hpp"
#include "engine/platform/image.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/ui_draw.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/draw.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/layout_system.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/picking.hpp"
#include "engine/ui/scroll.hpp"

namespace engine::ui {
namespace {

// A 100 x 60 box at (10, 20) with a 1 px border, 4 px padding and three 30 px rows: the
// content is 3 x 30 + 2 x 4 + 2 x 5 px = 108 px tall, 48 px more than the box.
Node scroller() {
    Node n;
    n.position_type = PositionType::Absolute;
    n.left = px(10);
    n.top = px(20);
    n.width = px(100);
    n.height = px(60);
    n.border = Sides::all(1);
    n.padding = Sides::all(4);
    n.flex_direction = FlexDirection::Column;
    n.row_gap = 4;
    n.overflow_y = Overflow::Scroll;
    return n;
}

Node row() {
    Node n;
    n.height = px(30);
    n.flex_shrink = 0;
    return n;
}

TEST(ScrollLayout, ChildrenMoveByTheOffsetUpToTheEndOfTheContent) {
    const struct {
        float scroll, scale;
        float first_y, max;
    } cases[] = {
        {0, 1, 25, 48},     {10, 1, 15, 48},  {48, 1, -23, 48},  {500, 1, -23, 48}, {-5, 1, 25, 48},
        {10, 2, 30, 96},    {10.3f, 1, 15, 48},
    };
    for (const auto& c : cases) {
        LayoutTree tree;
        const std::uint32_t box = tree.add(scroller());
        tree.roots.push_back(box);
        const std::uint32_t a = tree.add(row()), b = tree.add(row()), d = tree.add(row());
        tree.set_children(box, {a, b, d});
        tree.nodes[box].scroll_y = c.scroll;
        compute_layout(tree, 400, 300, c.scale);
        SCOPED_TRACE(testing::Message() << "scroll " << c.scroll << " scale " << c.scale);
        EXPECT_EQ(tree.nodes[box].scroll_max_y, c.max);
        EXPECT_EQ(tree.nodes[box].scroll_max_x, 0);
        EXPECT_EQ(tree.nodes[a].y, c.first_y);
        EXPECT_EQ(tree.nodes[b].y - tree.nodes[a].y, 34 * c.scale);
        EXPECT_EQ(tree.nodes[box].y, 20 * c.scale);  // the box itself stays
        for (const std::uint32_t n : {a, b, d}) {
            EXPECT_EQ(tree.nodes[n].clip_top, 21 * c.scale);
            EXPECT_EQ(tree.nodes[n].clip_bottom, 79 * c.scale);
            EXPECT_TRUE(std::isinf(tree.nodes[n].clip_left));
        }
    }
}

TEST(ScrollLayout, ContentThatFitsDoesNotScrollAndVisibleOverflowNeither) {
    LayoutTree tree;
    Node style = scroller();
    style.overflow_x = Overflow::Scroll;
    const std::uint32_t box = tree.add(style);
    tree.roots.push_back(box);
    const std::uint32_t a = tree.add(row());
    tree.set_children(box, {a});
    tree.nodes[box].scroll_x = tree.nodes[box].scroll_y = 20;
    compute_layout(tree, 400, 300, 1);
    EXPECT_EQ(tree.nodes[box].scroll_max_x, 0);
    EXPECT_EQ(tree.nodes[box].scroll_max_y, 0);
    EXPECT_EQ(tree.nodes[a].x, 15);
    EXPECT_EQ(tree.nodes[a].y, 25);

    // Clip clips but never scrolls.
    LayoutTree clipped;
    style.overflow_x = Overflow::Visible;
    style.overflow_y = Overflow::Clip;
    const std::uint32_t c = clipped.add(style);
    clipped.roots.push_back(c);
    const std::uint32_t k1 = clipped.add(row()), k2 = clipped.add(row()), k3 = clipped.add(row());
    clipped.set_children(c, {k1, k2, k3});
    clipped.nodes[c].scroll_y = 20;
    compute_layout(clipped, 400, 300, 1);
    EXPECT_EQ(clipped.nodes[c].scroll_max_y, 0);
    EXPECT_EQ(clipped.nodes[k1].y, 25);
    EXPECT_EQ(clipped.nodes[k3].clip_bottom, 79);
}

TEST(ScrollLayout, SidewaysWithAWideChild) {
    LayoutTree tree;
    Node style = scroller();
    style.overflow_x = Overflow::Scroll;
    style.overflow_y = Overflow::Visible;
    const std::uint32_t box = tree.add(style);
    tree.roots.push_back(box);
    Node wide = row();
    wide.width = px(300);
    const std::uint32_t a = tree.add(wide);
    tree.set_children(box, {a});
    tree.nodes[box].scroll_x = 150;
    compute_layout(tree, 400, 300, 1);
    // 300 px of content in 90 px between the paddings: 210 px to scroll.
    EXPECT_EQ(tree.nodes[box].scroll_max_x, 210);
    EXPECT_EQ(tree.nodes[a].x, 15 - 150);
    EXPECT_EQ(tree.nodes[a].clip_left, 11);
    EXPECT_EQ(tree.nodes[a].clip_right, 109);
    EXPECT_TRUE(std::isinf(tree.nodes[a].clip_top));
}

class Scrolling : public ::testing::Test {
protected:
    void SetUp() override {
        world.init_resource<platform::Images>();
        world.insert_resource(UiViewport{400, 300, 1, PointerTarget::window()});
        world.init_resource<platform::ButtonInput<platform::KeyCode>>();
        world.add_message<PointerInput>();
        world.add_message<platform::MouseWheel>();
        world.add_schedule("Frame");
        world.add_systems("Frame", system("layout_ui", layout_ui));
        world.add_systems("Frame", system("draw_ui", draw_ui).after("layout_ui"));
        world.add_systems("Frame", system("picking", PickingSystem{}).after("draw_ui"));
        world.add_systems("Frame", system("scroll", ScrollSystem{}).after("picking"));
        world.spawn_with(PointerId::mouse(), PointerLocation{});
        box = world.spawn_with(scroller());
        for (int i = 0; i < 3; ++i) {
            rows.push_back(world.spawn_with(row(), BackgroundColor{platform::WHITE}));
            add_child(world, box, rows.back());
        }
        frame();
    }
    void frame() {
        world.run_schedule("Frame");
        world.update_messages();
    }
    void point(float x, float y) {
        world.write_message(PointerInput::move(PointerId::mouse(), {PointerTarget::window(), {x, y}}, {}));
        frame();
    }
    void wheel(float y, float x = 0, platform::MouseScrollUnit unit = platform::MouseScrollUnit::Line) {
        world.write_message(platform::MouseWheel{unit, x, y});
        frame();  // the wheel moves the position
        frame();  // the layout shows it
    }
    ScrollPosition position() { return world.has<ScrollPosition>(box) ? *world.get<ScrollPosition>(box) : ScrollPosition{}; }
    std::vector<Entity> hovered() { return world.resource<HoverMap>().hovered.at(PointerId::mouse()); }
    World world;
    Entity box;
    std::vector<Entity> rows;
};

TEST_F(Scrolling, TheWheelOverTheNodeMovesItWithinItsEnds) {
    wheel(-1);  // over nothing
    EXPECT_EQ(position(), ScrollPosition{});
    point(50, 50);
    wheel(-0.5f);  // towards the user: down, 20 px
    EXPECT_EQ(position(), (ScrollPosition{0, 20}));
    EXPECT_EQ(world.get<ComputedNode>(rows[0])->y, 5);
    wheel(-1);  // 60 px down, but only 48 are there
    EXPECT_EQ(position(), (ScrollPosition{0, 48}));
    wheel(0, 0);
    wheel(12, 0, platform::MouseScrollUnit::Pixel);
    EXPECT_EQ(position(), (ScrollPosition{0, 36}));
    wheel(5);
    EXPECT_EQ(position(), ScrollPosition{});
    // The wheel went to the box although the pointer is over a row in it.
    EXPECT_EQ(hovered().front(), rows[0]);
}

TEST_F(Scrolling, ANodeThatScrollsOnlySidewaysTakesTheWheelSideways) {
    Node& n = *world.get_mut<Node>(box);
    n.overflow_y = Overflow::Visible;
    n.overflow_x = Overflow::Scroll;
    Node wide = row();
    wide.width = px(300);
    *world.get_mut<Node>(rows[0]) = wide;
    point(50, 40);
    wheel(-1);
    EXPECT_EQ(position(), (ScrollPosition{40, 0}));
    EXPECT_EQ(world.get<ComputedNode>(rows[0])->x, 15 - 40);
    wheel(0, -0.5f);  // the wheel's own sideways movement
    EXPECT_EQ(position(), (ScrollPosition{20, 0}));

    // Scrolling both ways: the wheel goes down, with Shift sideways.
    world.get_mut<Node>(box)->overflow_y = Overflow::Scroll;
    frame();
    wheel(-1);
    EXPECT_EQ(position(), (ScrollPosition{20, 40}));
    world.resource_mut<platform::ButtonInput<platform::KeyCode>>().press(platform::KeyCode::ShiftLeft);
    wheel(-1);
    EXPECT_EQ(position(), (ScrollPosition{60, 40}));
}

TEST_F(Scrolling, AfterTheContentShrankTheFirstTurnBackMovesWhatIsShown) {
    point(50, 50);
    wheel(-2);
    EXPECT_EQ(position(), (ScrollPosition{0, 48}));
    // One row fewer: 14 px left to scroll, and the layout shows that much.
    world.despawn_recursive(rows[2]);
    frame();
    EXPECT_EQ(world.get<ComputedNode>(rows[0])->y, 25 - 14);
    wheel(0.25f);  // 10 px up from what is shown
    EXPECT_EQ(position(), (ScrollPosition{0, 4}));
    EXPECT_EQ(world.get<ComputedNode>(rows[0])->y, 25 - 4);
}

TEST_F(Scrolling, WhatIsScrolledOutOfTheBoxIsNeitherPickedNorDrawnOutside) {
    point(50, 50);
    wheel(-1);  // 40 px: the first row now spans y -15 .. 15, above the box's top at 21
    point(50, 10);
    EXPECT_TRUE(world.resource<HoverMap>().hovered.at(PointerId::mouse()).empty());
    point(50, 30);
    EXPECT_EQ(hovered().front(), rows[1]);
    const auto& quads = world.resource<platform::UiDrawList>().quads;
    ASSERT_EQ(quads.size(), 3u);
    for (const auto& q : quads) {
        ASSERT_TRUE(q.clip.has_value());
        EXPECT_EQ(*q.clip, (PixelRect{0, 21, 400, 58}));  // no horizontal clip: the whole width
    }
}

}  // namespace
}  // namespace engine::ui
