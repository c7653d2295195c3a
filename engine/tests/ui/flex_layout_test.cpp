// Exact rectangles of the flex layout for small trees.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/layout.hpp"

namespace engine::ui {
namespace {

// Checks flex layout by building small node trees, running compute_layout on them and comparing
// the results with numbers worked out by hand. The table from cases() pairs a builder, which fills
// an empty LayoutTree and returns node ids, with the rectangles expected for those ids in the same
// order. ExactRectangles walks the table with a fresh tree per case, so no layout state carries
// over. Two further tests look at what a rectangle does not tell: whether a node is shown and
// where it is clipped. Positions are measured from the viewport's corner, not from the parent.
struct Rect {
    float x, y, w, h;
};

struct Case {
    // Printed with a failed check, because the cases share one test and a node number alone would
    // not tell them apart.
    std::string name;
    // Handed to compute_layout as they are. The scale multiplies px lengths, so at 1.5 a left of
    // 10 ends up at 15.
    float viewport_w, viewport_h, scale;
    // Builds the tree; returns the nodes whose rectangles are checked, in order.
    std::function<std::vector<std::uint32_t>(LayoutTree&)> build;
    // Must have one entry per id returned by build, in the same order; the test stops when the
    // counts differ.
    std::vector<Rect> expected;
};

// A fixed height is not stretched: in the wrap case a 10 px child stays 10 in a 12 px line. The
// width can still shrink, as 80 becomes 50 in the shrink case.
Node sized(float w, float h) {
    Node n;
    n.width = px(w);
    n.height = px(h);
    return n;
}

// Width and height keep the Node defaults, with which the root wraps its content, so a case that
// needs free space or overflow has to set a size itself.
Node absolute_root(float left, float top) {
    Node n;
    n.position_type = PositionType::Absolute;
    n.left = px(left);
    n.top = px(top);
    return n;
}

// Appends the root's id to out first and then the children in order, so the expected rectangles
// must be listed that way. Calling it twice with the same out puts a second root's group after the
// first one. The children are added to the tree before set_children because that call takes ids,
// and an empty kids list gives a root without children.
std::uint32_t root(LayoutTree& t, const Node& style, const std::vector<Node>& kids, std::vector<std::uint32_t>& out) {
    const std::uint32_t r = t.add(style);
    t.roots.push_back(r);
    out.push_back(r);
    std::vector<std::uint32_t> ids;
    for (const Node& k : kids) ids.push_back(t.add(k));
    t.set_children(r, ids);
    out.insert(out.end(), ids.begin(), ids.end());
    return r;
}

std::vector<Case> cases() {
    std::vector<Case> c;
    // The width is 2 + 30 + 5 + 40 + 2 = 79 and the height 20 + 2 * 2 = 24. The first child has an
    // automatic height with a minimum of 10, so it stretches to the 20 px line set by its sibling.
    // The second starts at 12 + 30 + 5 = 47.
    c.push_back({"row gap, padding and stretch", 800, 600, 1, [](LayoutTree& t) {
                     Node r = absolute_root(10, 20);
                     r.column_gap = 5;
                     r.padding = Sides::all(2);
                     std::vector<std::uint32_t> out;
                     Node a;
                     a.width = px(30);
                     a.height = Val::automatic();
                     a.min_height = px(10);
                     root(t, r, {a, sized(40, 20)}, out);
                     return out;
                 },
                 {{10, 20, 79, 24}, {12, 22, 30, 20}, {47, 22, 40, 20}}});
    // The children and their gap take 20 + 10 + 30 = 60 of 100 px, so half of the free 40 goes in
    // front: x is 20, then 20 + 20 + 10 = 50. Vertically (20 - 10) / 2 = 5.
    c.push_back({"justify centre, align centre", 800, 600, 1, [](LayoutTree& t) {
                     Node r = absolute_root(0, 0);
                     r.width = px(100);
                     r.height = px(20);
                     r.column_gap = 10;
                     r.justify_content = JustifyContent::Center;
                     r.align_items = AlignItems::Center;
                     std::vector<std::uint32_t> out;
                     root(t, r, {sized(20, 10), sized(30, 10)}, out);
                     return out;
                 },
                 {{0, 0, 100, 20}, {20, 5, 20, 10}, {50, 5, 30, 10}}});
    // The free 70 px are split over two gaps of 35, which puts the children at 0, 10 + 35 = 45 and
    // 90.
    c.push_back({"space between", 800, 600, 1, [](LayoutTree& t) {
                     Node r = absolute_root(0, 0);
                     r.width = px(100);
                     r.justify_content = JustifyContent::SpaceBetween;
                     std::vector<std::uint32_t> out;
                     root(t, r, {sized(10, 10), sized(10, 10), sized(10, 10)}, out);
                     return out;
                 },
                 {{0, 0, 100, 10}, {0, 0, 10, 10}, {45, 0, 10, 10}, {90, 0, 10, 10}}});
    // With a single child there is no gap to share the free 90 px, and dividing by the child count
    // minus one would divide by zero. The child stays at 0.
    c.push_back({"space between with one child starts it", 800, 600, 1, [](LayoutTree& t) {
                     Node r = absolute_root(0, 0);
                     r.width = px(100);
                     r.justify_content = JustifyContent::SpaceBetween;
                     std::vector<std::uint32_t> out;
                     root(t, r, {sized(10, 10)}, out);
                     return out;
                 },
                 {{0, 0, 100, 10}, {0, 0, 10, 10}}});
    // Free space goes in front on both axes: 100 - 20 = 80 across and 20 - 10 = 10 down.
    c.push_back({"flex end both ways", 800, 600, 1, [](LayoutTree& t) {
                     Node r = absolute_root(0, 0);
                     r.width = px(100);
                     r.height = px(20);
                     r.justify_content = JustifyContent::FlexEnd;
                     r.align_items = AlignItems::FlexEnd;
                     std::vector<std::uint32_t> out;
                     root(t, r, {sized(20, 10)}, out);
                     return out;
                 },
                 {{0, 0, 100, 20}, {80, 10, 20, 10}}});
    // The same content node is laid out under two roots that differ in alignment. FlexStart leaves
    // it at its 8 px of padding, while Stretch raises it to the root's 30.
    c.push_back({"align flex-start keeps auto heights, stretch fills the line", 800, 600, 1, [](LayoutTree& t) {
                     Node r = absolute_root(0, 0);
                     r.height = px(30);
                     r.align_items = AlignItems::FlexStart;
                     Node content;
                     content.width = px(10);
                     content.padding = Sides::axes(0, 4);  // 8 px of content height
                     std::vector<std::uint32_t> out;
                     root(t, r, {content, sized(10, 20)}, out);
                     // Copying the first root keeps its height of 30, so the alignment alone
                     // accounts for the changed child height. The new top keeps the two roots
                     // apart.
                     Node s = r;
                     s.top = px(100);
                     s.align_items = AlignItems::Stretch;
                     root(t, s, {content}, out);
                     return out;
                 },
                 {{0, 0, 20, 30}, {0, 0, 10, 8}, {10, 0, 10, 20}, {0, 100, 10, 30}, {0, 100, 10, 30}}});
    // In a column the row gap separates the items, so the second starts at 10 + 6 = 16 and the
    // height is 10 + 6 + 4 = 20. Centring acts on x: (100 - 40) / 2 = 30 and (100 - 60) / 2 = 20.
    c.push_back({"column with centred and start items", 800, 600, 1, [](LayoutTree& t) {
                     Node r = absolute_root(0, 0);
                     r.width = px(100);
                     r.flex_direction = FlexDirection::Column;
                     r.align_items = AlignItems::Center;
                     r.row_gap = 6;
                     std::vector<std::uint32_t> out;
                     root(t, r, {sized(40, 10), sized(60, 4)}, out);
                     return out;
                 },
                 {{0, 0, 100, 20}, {30, 0, 40, 10}, {20, 16, 60, 4}}});
    // The child sets no width, so it fills the padding-reduced width: 100 - 2 * 12 = 76. The first
    // argument of Sides::axes is the horizontal padding and the second the vertical, giving a
    // height of 10 + 5 + 10 = 25.
    c.push_back({"column stretches auto widths", 800, 600, 1, [](LayoutTree& t) {
                     Node r = absolute_root(0, 0);
                     r.width = px(100);
                     r.flex_direction = FlexDirection::Column;
                     r.padding = Sides::axes(12, 10);
                     Node k;
                     k.height = px(5);
                     std::vector<std::uint32_t> out;
                     root(t, r, {k}, out);
                     return out;
                 },
                 {{0, 0, 100, 25}, {12, 10, 76, 5}}});
    // Two children need 40 + 10 + 40 = 90 px, and a third would need 140, so a line holds two. The
    // second line starts at 10 + 5 = 15, and its tallest child makes the root 15 + 12 = 27 high.
    // Column gap and row gap differ so that swapping them would show up.
    c.push_back({"wrap onto a second line", 800, 600, 1, [](LayoutTree& t) {
                     Node r = absolute_root(0, 0);
                     r.width = px(100);
                     r.flex_wrap = FlexWrap::Wrap;
                     r.column_gap = 10;
                     r.row_gap = 5;
                     std::vector<std::uint32_t> out;
                     root(t, r, {sized(40, 10), sized(40, 10), sized(40, 10), sized(40, 12)}, out);
                     return out;
                 },
                 {{0, 0, 100, 27}, {0, 0, 40, 10}, {50, 0, 40, 10}, {0, 15, 40, 10}, {50, 15, 40, 12}}});
    // The growing child has no width of its own and receives 100 - 20 - 10 = 70 px, which pushes
    // the last child to 90.
    c.push_back({"grow takes the free width", 800, 600, 1, [](LayoutTree& t) {
                     Node r = absolute_root(0, 0);
                     r.width = px(100);
                     Node g;
                     g.flex_grow = 1;
                     g.height = px(10);
                     std::vector<std::uint32_t> out;
                     root(t, r, {sized(20, 10), g, sized(10, 10)}, out);
                     return out;
                 },
                 {{0, 0, 100, 10}, {0, 0, 20, 10}, {20, 0, 70, 10}, {90, 0, 10, 10}}});
    // Two 80 px children overflow 100 by 60. Equal shrink factors take 30 from both, leaving 50
    // each. In the second root the first child keeps its 80, so the other gives up the whole 60
    // and ends at 20.
    c.push_back({"shrink shares the overflow, shrink 0 keeps its size", 800, 600, 1, [](LayoutTree& t) {
                     Node r = absolute_root(0, 0);
                     r.width = px(100);
                     Node keep = sized(80, 10);
                     keep.flex_shrink = 0;
                     std::vector<std::uint32_t> out;
                     root(t, r, {sized(80, 10), sized(80, 10)}, out);
                     // Built by hand instead of through root(), so the top is changed on the style
                     // already stored in the tree. The id returned by add is also the index into
                     // nodes.
                     const std::uint32_t r2 = t.add(r);
                     t.nodes[r2].style.top = px(50);
                     t.roots.push_back(r2);
                     const std::uint32_t a = t.add(keep), b = t.add(sized(80, 10));
                     t.set_children(r2, {a, b});
                     // The second root's id is not in the checked list, so the last two rectangles
                     // belong to its children.
                     out.insert(out.end(), {a, b});
                     return out;
                 },
                 {{0, 0, 100, 10}, {0, 0, 50, 10}, {50, 0, 50, 10}, {0, 50, 80, 10}, {80, 50, 20, 10}}});
    // Right and bottom offsets are measured from the far edges of the viewport: 800 - 12 - 100 =
    // 688 and 600 - 12 - 50 = 538.
    c.push_back({"absolute root from the right and bottom", 800, 600, 1, [](LayoutTree& t) {
                     Node r = sized(100, 50);
                     r.position_type = PositionType::Absolute;
                     r.right = px(12);
                     r.bottom = px(12);
                     std::vector<std::uint32_t> out;
                     root(t, r, {}, out);
                     return out;
                 },
                 {{688, 538, 100, 50}}});
    // Offsets of an absolute child start inside the parent's border but ignore its padding: 100 +
    // 1 + 5 = 106, where counting the padding would give 116. From the far side, 300 - 1 - 10 =
    // 289.
    c.push_back({"absolute child inside its parent's padding box", 800, 600, 1, [](LayoutTree& t) {
                     Node r = absolute_root(100, 100);
                     r.width = px(200);
                     r.height = px(200);
                     r.border = Sides::all(1);
                     r.padding = Sides::all(10);
                     Node k = sized(10, 10);
                     k.position_type = PositionType::Absolute;
                     k.left = px(5);
                     k.top = px(5);
                     Node e = sized(10, 10);
                     e.position_type = PositionType::Absolute;
                     e.right = px(0);
                     e.bottom = px(0);
                     std::vector<std::uint32_t> out;
                     root(t, r, {k, e}, out);
                     return out;
                 },
                 {{100, 100, 200, 200}, {106, 106, 10, 10}, {289, 289, 10, 10}}});
    // A root's percentage refers to the viewport, 50% of 800 = 400, and a child's to its parent,
    // 25% of 400 = 100 and 100% of 20 = 20.
    c.push_back({"percent of the viewport and of the parent", 800, 600, 1, [](LayoutTree& t) {
                     Node r = absolute_root(0, 0);
                     r.width = percent(50);
                     r.height = px(20);
                     Node k;
                     k.width = percent(25);
                     k.height = percent(100);
                     std::vector<std::uint32_t> out;
                     root(t, r, {k}, out);
                     return out;
                 },
                 {{0, 0, 400, 20}, {0, 0, 100, 20}}});
    // The minimum widens the root from its 50 px of content to 128, and the child keeps its own
    // 50.
    c.push_back({"min width and percent max width", 800, 600, 1, [](LayoutTree& t) {
                     Node r = absolute_root(0, 0);
                     r.min_width = px(128);
                     std::vector<std::uint32_t> out;
                     root(t, r, {sized(50, 10)}, out);
                     // The maximum wins over the explicit width: 98% of 800 is 784, below the
                     // requested 1174.
                     Node wide = absolute_root(0, 100);
                     wide.width = px(1174);
                     wide.max_width = percent(98);
                     wide.height = px(10);
                     root(t, wide, {}, out);
                     return out;
                 },
                 {{0, 0, 128, 10}, {0, 0, 50, 10}, {0, 100, 784, 10}}});
    // The hidden child takes neither width nor gap, so the root is 10 + 5 + 10 = 25 wide; counting
    // a second gap would give 30. Its own rectangle is expected to be zero, not left over from its
    // style.
    c.push_back({"display none leaves no gap", 800, 600, 1, [](LayoutTree& t) {
                     Node r = absolute_root(0, 0);
                     r.column_gap = 5;
                     Node hidden = sized(10, 10);
                     hidden.display = Display::None;
                     std::vector<std::uint32_t> out;
                     root(t, r, {sized(10, 10), hidden, sized(10, 10)}, out);
                     return out;
                 },
                 {{0, 0, 25, 10}, {0, 0, 10, 10}, {0, 0, 0, 0}, {15, 0, 10, 10}}});
    // Margins count towards the content width, 8 + 44 + 2 + 10 = 64, but lie outside the child's
    // own rectangle, which starts at 8 and stays 44 wide. The next child starts at 8 + 44 + 2 =
    // 54.
    c.push_back({"margins in a row", 800, 600, 1, [](LayoutTree& t) {
                     Node r = absolute_root(0, 0);
                     Node k = sized(44, 10);
                     k.margin.left = 8;
                     k.margin.right = 2;
                     std::vector<std::uint32_t> out;
                     root(t, r, {k, sized(10, 10)}, out);
                     return out;
                 },
                 {{0, 0, 64, 10}, {8, 0, 44, 10}, {54, 0, 10, 10}}});
    // Offsets, padding, gaps and sizes are all scaled: the width is (4 + 20 + 2 + 20 + 4) * 1.5 =
    // 75, and the second child starts at 15 + 6 + 30 + 3 = 54.
    c.push_back({"UI scale multiplies every length", 800, 600, 1.5f, [](LayoutTree& t) {
                     Node r = absolute_root(10, 12);
                     r.padding = Sides::all(4);
                     r.column_gap = 2;
                     std::vector<std::uint32_t> out;
                     root(t, r, {sized(20, 10), sized(20, 10)}, out);
                     return out;
                 },
                 {{15, 18, 75, 27}, {21, 24, 30, 15}, {54, 24, 30, 15}}});
    // With a bottom offset and an automatic height, the content height has to be known before the
    // top can be placed: 600 - 60 - 30 = 510. The child is centred at (800 - 100) / 2 = 350.
    c.push_back({"full-width row centres its child", 800, 600, 1, [](LayoutTree& t) {
                     Node r;
                     r.position_type = PositionType::Absolute;
                     r.bottom = px(60);
                     r.width = percent(100);
                     r.justify_content = JustifyContent::Center;
                     std::vector<std::uint32_t> out;
                     root(t, r, {sized(100, 30)}, out);
                     return out;
                 },
                 {{0, 510, 800, 30}, {350, 510, 100, 30}}});
    // Nested automatic sizes are resolved from the inside out here. The panel makes the column 262
    // wide, so it starts at 800 - 12 - 262 = 526, and the narrower bar is aligned to the right
    // edge at 788 - 238 = 550. The height is 34 + 6 + 50 = 90.
    c.push_back({"a right-aligned column holding a bar of buttons", 800, 600, 1, [](LayoutTree& t) {
                     Node tree_b;
                     tree_b.position_type = PositionType::Absolute;
                     tree_b.right = px(12);
                     tree_b.top = px(12);
                     tree_b.flex_direction = FlexDirection::Column;
                     tree_b.row_gap = 6;
                     tree_b.align_items = AlignItems::FlexEnd;
                     const std::uint32_t b = t.add(tree_b);
                     t.roots.push_back(b);
                     // The bar's width sums 52 for the time with its margin, 4 * 34 + 30 for the
                     // buttons, 5 * 2 for the gaps and 2 * (4 + 1) for padding and border, which
                     // is 238. Its height is 24 + 10 = 34.
                     Node bar;
                     bar.column_gap = 2;
                     bar.padding = Sides::all(4);
                     bar.border = Sides::all(1);
                     bar.align_items = AlignItems::Center;
                     const std::uint32_t bar_id = t.add(bar);
                     const std::uint32_t panel = t.add(sized(262, 50));
                     t.set_children(b, {bar_id, panel});
                     Node time = sized(44, 16);
                     time.margin.left = 8;
                     std::vector<std::uint32_t> items{t.add(time)};
                     std::vector<std::uint32_t> images;
                     for (int k = 0; k < 5; ++k) {
                         Node button;
                         button.height = px(24);
                         // Matters for the last button alone: its image needs 7 + 15 + 7 = 29 and
                         // is raised to 30, while the other four need 7 + 20 + 7 = 34.
                         button.min_width = px(30);
                         button.padding = Sides{7, 7, 0, 0};
                         button.justify_content = JustifyContent::Center;
                         button.align_items = AlignItems::Center;
                         const std::uint32_t id = t.add(button);
                         // The odd 15 px image does not centre on whole pixels. It falls at 753 +
                         // 7 + 0.5 = 760.5 and 17 + 4.5 = 21.5, and the expected 761 and 22 fix
                         // that halves round up.
                         const std::uint32_t image = t.add(k < 4 ? sized(20, 10) : sized(15, 15));
                         t.set_children(id, {image});
                         items.push_back(id);
                         images.push_back(image);
                     }
                     t.set_children(bar_id, items);
                     // The order must match the rectangles below. items[0] is the time, so
                     // items[1] and items[5] are the first and last buttons, whose images are
                     // images[0] and images[4].
                     return std::vector<std::uint32_t>{b, bar_id, panel, items[0], items[1], images[0], items[5],
                                                       images[4]};
                 },
                 {{526, 12, 262, 90},
                  {550, 12, 238, 34},
                  {526, 52, 262, 50},
                  {563, 21, 44, 16},
                  {609, 17, 34, 24},
                  {616, 24, 20, 10},
                  {753, 17, 30, 24},
                  {761, 22, 15, 15}}});
    return c;
}

TEST(FlexLayout, ExactRectangles) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        LayoutTree tree;
        const std::vector<std::uint32_t> checked = c.build(tree);
        compute_layout(tree, c.viewport_w, c.viewport_h, c.scale);
        // Guards the indexing of expected below. A mismatch leaves the whole test, so later cases
        // do not run.
        ASSERT_EQ(checked.size(), c.expected.size());
        for (std::size_t k = 0; k < checked.size(); ++k) {
            const LayoutNode& n = tree.nodes[checked[k]];
            const Rect& e = c.expected[k];
            // Compared without tolerance, so a result off by a fraction of a pixel fails.
            EXPECT_EQ(n.x, e.x) << "node " << k;
            EXPECT_EQ(n.y, e.y) << "node " << k;
            EXPECT_EQ(n.width, e.w) << "node " << k;
            EXPECT_EQ(n.height, e.h) << "node " << k;
        }
    }
}

// The child does not set display itself, so its hidden state has to come from the parent.
TEST(FlexLayout, DisplayNoneHidesTheWholeSubtree) {
    LayoutTree tree;
    Node r = absolute_root(0, 0);
    r.display = Display::None;
    const std::uint32_t root_id = tree.add(r);
    tree.roots.push_back(root_id);
    const std::uint32_t child = tree.add(sized(10, 10));
    tree.set_children(root_id, {child});
    compute_layout(tree, 100, 100, 1);
    EXPECT_FALSE(tree.nodes[root_id].shown);
    EXPECT_FALSE(tree.nodes[child].shown);
}

// The clip range is the root's box inside its border: 10 + 1 = 11 to 60 - 1 = 59. The grandchild
// must get the same range through a parent that does not clip.
TEST(FlexLayout, HorizontalClipReachesEveryDescendant) {
    LayoutTree tree;
    Node r = absolute_root(10, 0);
    r.width = px(50);
    r.border = Sides::all(1);
    r.overflow_x = Overflow::Clip;
    const std::uint32_t root_id = tree.add(r);
    tree.roots.push_back(root_id);
    Node wide_style = sized(100, 10);
    // Without this the child would shrink to the 48 px inside the border and nothing would
    // overflow.
    wide_style.flex_shrink = 0;
    const std::uint32_t wide = tree.add(wide_style);
    tree.set_children(root_id, {wide});
    const std::uint32_t inner = tree.add(sized(80, 5));
    tree.set_children(wide, {inner});
    compute_layout(tree, 300, 100, 1);
    // The clip applies to what is inside the root, not to the root itself, whose left limit stays
    // infinite.
    EXPECT_TRUE(std::isinf(tree.nodes[root_id].clip_left));
    for (const std::uint32_t n : {wide, inner}) {
        EXPECT_EQ(tree.nodes[n].clip_left, 11);
        EXPECT_EQ(tree.nodes[n].clip_right, 59);
    }
    EXPECT_EQ(tree.nodes[wide].width, 100);  // clipping does not shrink the content
}

}  // namespace
}  // namespace engine::ui
