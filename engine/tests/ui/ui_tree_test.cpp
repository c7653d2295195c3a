// The UI node tree in the world: layout of entities, text measured by itself, stacking.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.hpp"
#include "engine/ui/embedded_fonts.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/layout_system.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/text.hpp"

namespace engine::ui {
namespace {

// Runs layout_ui over entities in a World and reads the ComputedNode and TextCache it leaves on
// them. The fixture loads a font, sets a 400 x 300 viewport at scale 1 and puts layout_ui into a
// schedule of its own. Tests build trees with root(), child() and text(), and a change to a
// component shows in the results only after the next layout(). Expected text widths come from
// shaping the same string directly in width_of().
class UiTree : public ::testing::Test {
protected:
    void SetUp() override {
        const auto bytes = embedded_font_regular();
        font = *world.init_resource<Fonts>().add({bytes.begin(), bytes.end()});
        world.insert_resource(UiViewport{400, 300, 1, PointerTarget::window()});
        world.add_schedule("Layout");
        world.add_systems("Layout", system("layout_ui", layout_ui));
    }
    void layout() { world.run_schedule("Layout"); }
    // Returns a reference to the live component, which later layouts rewrite; copy the value to
    // compare it across a layout.
    const ComputedNode& computed(Entity e) { return *world.get<ComputedNode>(e); }
    // Sets the position type whatever the caller passed, so each root is placed by its own offsets
    // and several roots don't push each other around.
    Entity root(Node n) {
        n.position_type = PositionType::Absolute;
        return world.spawn_with(std::move(n));
    }
    // Children are attached in the order of the calls, and the stacking order of siblings follows
    // from that.
    Entity child(Entity parent, Node n) {
        const Entity e = world.spawn_with(std::move(n));
        add_child(world, parent, e);
        return e;
    }
    Entity text(Entity parent, std::string s, float size = 13) {
        const Entity e = child(parent, Node{});
        world.insert(e, Text{std::move(s)});
        world.insert(e, TextFont{font, size});
        return e;
    }
    // Shapes at exactly the given size, with no UI scale applied: under a scale of 2, a 13 px text
    // has to be asked for as 26.
    float width_of(const std::string& s, float size = 13) {
        return shape_text(world.resource_mut<Fonts>(), font, size, s).max_content_width;
    }
    World world;
    FontHandle font;
};

TEST_F(UiTree, TextNodesMeasureThemselves) {
    Node box;
    box.left = px(10);
    box.top = px(20);
    box.padding = Sides::axes(12, 7);
    const Entity r = root(box);
    const Entity t = text(r, "Hĺbka");
    layout();
    const float w = width_of("Hĺbka");
    EXPECT_EQ(computed(t).width, w);
    EXPECT_EQ(computed(t).height, 16);
    // 10 px of offset plus 12 px of padding. The box adds that padding on both sides: 24 px to the
    // width, 14 px to the height.
    EXPECT_EQ(computed(t).x, 22);
    EXPECT_EQ(computed(r).width, w + 24);
    EXPECT_EQ(computed(r).height, 16 + 14);
}

TEST_F(UiTree, TextWrapsWhenTheLayoutGivesLessWidth) {
    Node box;
    // The spare pixel keeps "Posun WASD" on one line but is far too little for "alebo".
    box.width = px(width_of("Posun WASD") + 1);
    box.flex_direction = FlexDirection::Column;
    const Entity r = root(box);
    const Entity t = text(r, "Posun WASD alebo");
    layout();
    EXPECT_EQ(computed(t).height, 32);  // two lines
    EXPECT_EQ(world.get<TextCache>(t)->lines.lines.size(), 2u);
    // A wider box brings the text back onto one line.
    world.get_mut<Node>(r)->width = px(300);
    layout();
    // The string is the same as before, so the lines must be built anew for a new width alone.
    EXPECT_EQ(computed(t).height, 16);
    EXPECT_EQ(computed(t).width, 300);  // stretched across the column
}

TEST_F(UiTree, OnlyAChangedStringOrFontReshapes) {
    const Entity r = root(Node{});
    const Entity t = text(r, "Baníci");
    layout();
    layout();
    // Counts how often the text was shaped; the second layout had nothing new to shape.
    EXPECT_EQ(world.get<TextCache>(t)->shapings, 1u);
    const float before = computed(t).width;
    world.get_mut<Node>(t)->margin.left = 3;  // a layout change alone
    layout();
    EXPECT_EQ(world.get<TextCache>(t)->shapings, 1u);
    EXPECT_EQ(computed(t).width, before);
    world.get_mut<Text>(t)->value = "Baníci a drevo";
    layout();
    EXPECT_EQ(world.get<TextCache>(t)->shapings, 2u);
    EXPECT_EQ(computed(t).width, width_of("Baníci a drevo"));
    // Glyphs are made for the final pixel size, so a new scale needs shaping again although string
    // and font stay: 13 px becomes 26.
    world.insert_resource(UiScale{2});
    layout();
    EXPECT_EQ(world.get<TextCache>(t)->shapings, 3u);
    EXPECT_EQ(computed(t).width, width_of("Baníci a drevo", 26));
}

TEST_F(UiTree, AScaleThatIsNotPositiveCountsAsOne) {
    Node box;
    box.left = px(10);
    box.width = px(30);
    box.height = px(5);
    const Entity r = root(box);
    // Each of these, used as a factor, would spoil the positions; the results must be those of
    // scale 1.
    for (const float bad : {0.0f, -1.5f, std::nanf(""), INFINITY}) {
        world.insert_resource(UiScale{bad});
        layout();
        EXPECT_EQ(computed(r).x, 10) << bad;
        EXPECT_EQ(computed(r).width, 30) << bad;
    }
}

TEST_F(UiTree, StackingFollowsTheTree) {
    const Entity a = root(Node{});
    const Entity a1 = child(a, Node{});
    const Entity a2 = child(a, Node{});
    const Entity b = root(Node{});
    const Entity a11 = child(a1, Node{});
    layout();
    // Depth first, parents below their children: a, a1, a11, a2, b, although a11 was spawned last.
    EXPECT_LT(computed(a).stack_index, computed(a1).stack_index);
    EXPECT_LT(computed(a1).stack_index, computed(a11).stack_index);
    EXPECT_LT(computed(a11).stack_index, computed(a2).stack_index);
    EXPECT_LT(computed(a2).stack_index, computed(b).stack_index);
    // A root spawned later goes on top, even when it reuses a freed entity slot.
    world.despawn(a11);
    // The order of roots therefore can't be taken from the entity's slot number.
    const Entity c = root(Node{});
    layout();
    EXPECT_GT(computed(c).stack_index, computed(b).stack_index);
}

TEST_F(UiTree, TextsAndButtonsSpawnedWithoutANodeGetOne) {
    const Entity r = root(Node{});
    const Entity t = world.spawn_with(Text{"Okno"}, TextFont{font, 13});
    add_child(world, r, t);
    const Entity b = world.spawn_with(Button{});
    layout();
    ASSERT_TRUE(world.has<Node>(t));
    // One layout is enough: the text has its node and its measured width after the same run.
    EXPECT_EQ(computed(t).width, width_of("Okno"));
    EXPECT_TRUE(world.has<Node>(b));
    EXPECT_TRUE(world.has<Hovered>(b));
}

TEST_F(UiTree, ATextInAShrinkingRowWrapsInsteadOfOverflowing) {
    world.insert_resource(UiViewport{120, 300, 1, PointerTarget::window()});
    Node outer;
    // With only the bottom set, y depends on the height, so it comes out right only if the wrapped
    // height is used.
    outer.bottom = px(60);
    outer.width = percent(100);
    outer.justify_content = JustifyContent::Center;
    const Entity o = root(outer);
    Node line;
    line.padding = Sides::axes(12, 6);
    line.border = Sides::all(1);
    const Entity l = child(o, line);
    const Entity t = text(l, "Prvá mechanická vŕtačka beží.", 14);
    layout();
    EXPECT_EQ(computed(o).width, 120);
    EXPECT_LE(computed(l).width, 120);
    // 2 x 12 px of padding and 2 x 1 px of border.
    EXPECT_EQ(computed(t).width, computed(l).width - 26);
    // One line is 14 x 1.2 = 16.8, rounded to 17 px.
    EXPECT_GT(computed(t).height, 17);  // more than one line of 14 px text
    // The viewport is 300 px high, so the lower edge stays at 240 and further lines grow upwards.
    EXPECT_EQ(computed(l).y + computed(l).height, 240);  // 60 px above the bottom
}

TEST_F(UiTree, AHiddenTextIsShapedWhenItIsShown) {
    Node hidden;
    hidden.display = Display::None;
    const Entity r = root(hidden);
    const Entity t = text(r, "fps 60");
    layout();
    for (int frame = 0; frame < 3; ++frame) {
        world.get_mut<Text>(t)->value = "fps " + std::to_string(frame);
        layout();
    }
    // Three changes while hidden cost no shaping; showing the text then shapes once, for the last
    // string only.
    EXPECT_EQ(world.get<TextCache>(t)->shapings, 0u);
    world.get_mut<Node>(r)->display = Display::Flex;
    layout();
    EXPECT_EQ(world.get<TextCache>(t)->shapings, 1u);
    EXPECT_EQ(computed(t).width, width_of("fps 2"));
}

TEST_F(UiTree, UnchangedFramesKeepTheirResultsAndChangesStillShow) {
    const Entity r = root(Node{});
    const Entity t = text(r, "Okno");
    layout();
    const ComputedNode first = computed(t);
    layout();
    // Compares the whole component, not just the rectangle.
    EXPECT_EQ(computed(t), first);
    world.insert(t, TextLayout{Justify::Center});
    world.get_mut<Node>(t)->width = px(100);
    layout();
    const float w = width_of("Okno");
    ASSERT_FALSE(world.get<TextCache>(t)->glyphs.empty());
    // Half of the free width, rounded so that the glyph starts on a whole pixel.
    EXPECT_EQ(world.get<TextCache>(t)->glyphs.front().x, std::round((100 - w) / 2));
    world.insert_resource(UiViewport{400, 300, 2, PointerTarget::window()});  // a sharper window
    layout();
    // Computed sizes are in the window's real pixels: 100 px at scale 2.
    EXPECT_EQ(computed(t).width, 200);
}

TEST_F(UiTree, EachRootIsLaidOutOnItsOwnAndKeepsItsPlaceInTheStack) {
    const Entity a = root(Node{});
    const Entity a_text = text(a, "Hĺbka");
    Node b_style;
    b_style.left = px(200);
    const Entity b = root(b_style);
    const Entity b_child = child(b, Node{});
    world.get_mut<Node>(b_child)->width = px(40);
    world.get_mut<Node>(b_child)->height = px(10);
    bool b_rewritten = false;
    // Runs after layout_ui in the same schedule, so it notes whether this layout wrote b_child's
    // result. It captures locals of the test by reference, so the schedule must not run once the
    // test body has ended.
    world.add_systems("Layout", system("watch", [&](World& w) { b_rewritten = w.changed<ComputedNode>(b_child); })
                                    .after("layout_ui"));
    layout();
    EXPECT_TRUE(b_rewritten);  // the first layout writes everything
    const ComputedNode b_before = computed(b_child);

    world.get_mut<Text>(a_text)->value = "Hĺbka pod zemou";
    layout();
    // The new text belongs to the other root; this one's results must not even be written again,
    // or change detection would report them.
    EXPECT_FALSE(b_rewritten);
    EXPECT_EQ(computed(a_text).width, width_of("Hĺbka pod zemou"));

    world.despawn_recursive(a);
    layout();
    EXPECT_TRUE(b_rewritten);  // moved down the stack, same rectangle
    // Indices count up from the bottom without gaps: b stood at 2, above a and its text, and drops
    // to 0.
    EXPECT_EQ(computed(b).stack_index, 0u);
    EXPECT_EQ(computed(b_child).x, b_before.x);
    EXPECT_EQ(computed(b_child).width, b_before.width);
    const Entity c = root(Node{});
    layout();
    EXPECT_GT(computed(c).stack_index, computed(b_child).stack_index);
}

TEST_F(UiTree, ChildrenOfAHiddenNodeAreNotShown) {
    Node hidden;
    hidden.display = Display::None;
    const Entity r = root(hidden);
    const Entity t = text(r, "skryté");
    layout();
    EXPECT_FALSE(computed(r).shown);
    // The text's own display is untouched; being hidden comes down from the parent, and showing
    // the parent is enough to bring it back.
    EXPECT_FALSE(computed(t).shown);
    world.get_mut<Node>(r)->display = Display::Flex;
    layout();
    EXPECT_TRUE(computed(t).shown);
}

}  // namespace
}  // namespace engine::ui
