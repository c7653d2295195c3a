/*
 * Lays out a tree of nodes by flexbox rules. compute_layout has Layouter size and place each
 * displayed root and what lies below it, then finish turns the parent-relative boxes into snapped
 * absolute ones with clips and scroll offsets. In Layouter, compute is the centre of the
 * recursion: it answers from a cache or passes the node to leaf or flex, and flex calls compute
 * again for the children. A node may be measured several times, but only Perform writes results to
 * the tree. Style lengths are scaled as they are read, so sizes here are in physical pixels.
 */
#include "engine/ui/layout.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "engine/core/fail.hpp"

namespace engine::ui {

// The returned index is how child lists and roots refer to the node, so it holds even when `nodes`
// reallocates.
std::uint32_t LayoutTree::add(const Node& style) {
    LayoutNode n;
    n.style = style;
    nodes.push_back(n);
    return static_cast<std::uint32_t>(nodes.size() - 1);
}

// The children of one parent are a contiguous run in the shared `children` array, given by its
// start and count.
void LayoutTree::set_children(std::uint32_t parent, const std::vector<std::uint32_t>& kids) {
    nodes[parent].first_child = static_cast<std::uint32_t>(children.size());
    nodes[parent].child_count = static_cast<std::uint32_t>(kids.size());
    children.insert(children.end(), kids.begin(), kids.end());
}

namespace {

using Opt = std::optional<float>;
constexpr float INF = std::numeric_limits<float>::infinity();

// Space offered to a node along one axis.
struct Avail {
    // Definite offers a number of pixels, MinContent asks for the smallest size the content allows
    // and MaxContent for the size it would take with no limit.
    enum class Kind : std::uint8_t { Definite, MinContent, MaxContent };
    Kind kind = Kind::MaxContent;
    float value = 0;

    static Avail definite(float v) { return {Kind::Definite, std::max(0.0f, v)}; }
    static Avail min_content() { return {Kind::MinContent, 0}; }
    static Avail max_content() { return {Kind::MaxContent, 0}; }
    // Only a definite offer has a number to reduce, and it stops at zero: 20 minus 30 offers 0.
    // The content kinds pass through unchanged.
    Avail minus(float v) const { return kind == Kind::Definite ? definite(value - v) : *this; }
    bool operator==(const Avail&) const = default;
};

struct Size {
    float width = 0, height = 0;
};

// The inputs and result of one measurement. A key of -1 stands for an unset size, a value that
// clamp_size cannot produce.
struct CacheEntry {
    bool used = false;
    float kw = -1, kh = -1, pw = -1, ph = -1;
    Avail aw, ah;
    Size size;
};
constexpr std::size_t CACHE_SLOTS = 4;

float opt_key(Opt v) { return v ? *v : -1.0f; }

// The minimum is applied after the maximum and so wins when they conflict: 50 with min 80 and max
// 60 gives 80. The result is not negative.
float clamp_size(float v, Opt min, Opt max) {
    if (max) v = std::min(v, *max);
    if (min) v = std::max(v, *min);
    return std::max(v, 0.0f);
}

// How far `compute` goes with a node.
enum class Mode : std::uint8_t {
    Measure,  // its size under the constraints (cached)
    Content,  // the size its content needs, ignoring its own width and height (not cached)
    Perform,  // its final size, with its children placed in the tree
};

// What a node is laid out against.
struct Constraints {
    Opt known_width, known_height;    // sizes settled by the parent (a flex item's resolved size)
    Avail avail_width, avail_height;  // the space offered
    Opt parent_width, parent_height;  // what the node's percentages resolve against
};

// A node's own sizes under its constraints: width and height when settled (given, or
// styled and clamped), the space offered, and its min and max.
struct OwnSizes {
    Opt width, height;
    Avail avail_width, avail_height;
    Opt min_width, max_width, min_height, max_height;
};

// A flex container's inner geometry along its main and cross axes.
struct FlexBox {
    bool row = true;
    bool wrap = false;
    float pad_l = 0, pad_r = 0, pad_t = 0, pad_b = 0;  // padding plus border
    float pbh = 0, pbv = 0;                            // both sides of each axis
    float gap_main = 0, gap_cross = 0;
    Opt inner_w, inner_h, inner_main, inner_cross;
    Avail avail_w, avail_h, avail_main, avail_cross;
};

// A run of items that share one flex line: [begin, end) of the container's items.
struct Line {
    std::size_t begin, end;
    float cross = 0;
};

// Does one layout pass over one tree. The flags are read from the styles at construction and the
// per-node arrays are sized then, so the nodes, their styles and their child lists must not change
// while it is in use.
class Layouter {
public:
    Layouter(LayoutTree& tree, float scale) : tree_(tree), scale_(scale), cache_(tree.nodes.size()) {
        // The items alive at once belong to the containers on one path from a root: disjoint
        // sets of children, so never more than there are nodes.
        pool_.reserve(tree.nodes.size());
        const auto is_percent = [](Val v) { return v.kind == Val::Kind::Percent; };
        for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
            const LayoutNode& n = tree.nodes[i];
            const Node& st = n.style;
            // Only a node's own percentages read the size of its parent.
            reads_parent_[i] = is_percent(st.width) || is_percent(st.height) || is_percent(st.min_width) ||
                               is_percent(st.min_height) || is_percent(st.max_width) || is_percent(st.max_height);
            for (std::uint32_t k = 0; k < n.child_count; ++k) {
                // Absolute children count as well, so that their parent goes through flex, which
                // places them. A node whose children are all hidden is treated as a leaf.
                if (tree.nodes[tree.children[n.first_child + k]].style.display != Display::None) container_[i] = true;
            }
        }
    }

    Size compute(std::uint32_t i, const Constraints& c, Mode mode);
    void place_absolute(std::uint32_t i, float cb_width, float cb_height, float offset_x, float offset_y,
                        float static_x, float static_y);

private:
    // A child during its container's layout. Main is the direction the items run in, width for a
    // row and height for a column; cross is the other one.
    struct Item {
        std::uint32_t node;
        float margin_main_start, margin_main_end, margin_cross_start, margin_cross_end;
        Opt main_style, cross_style, min_main, max_main, min_cross, max_cross;
        // The basis is the size before flexing, hypothetical is the basis held to min and max, and
        // target is the size after growing or shrinking.
        float basis = 0, hypothetical = 0, target = 0;
        float cross = 0;
        bool frozen = false;
        // Set when the style gives no usable minimum. The content then sets it, and as that can
        // take a further layout of the child, it is worked out on first need and kept in auto_min.
        bool has_auto_min = false;
        float auto_min = 0;
        bool auto_min_known = false;
    };

    // The items of one container live in the pool from its first step to its return.
    // References into the pool are held across nested layouts, so it must never grow
    // past the capacity reserved up front.
    struct PoolScope {
        std::vector<Item>& pool;
        std::size_t base;
        explicit PoolScope(std::vector<Item>& p) : pool(p), base(p.size()) {}
        // Scopes nest like the recursion, so by now the inner ones have cut the pool back and this
        // removes just this container's own items.
        ~PoolScope() { pool.resize(base); }
        PoolScope(const PoolScope&) = delete;
        PoolScope& operator=(const PoolScope&) = delete;
    };

    // Pixels are scaled, but a percentage is not, since the parent size is already physical: 50%
    // of 300 is 150. A percentage of an unknown size is unset, just like auto.
    Opt resolve(Val v, Opt parent) const {
        switch (v.kind) {
            case Val::Kind::Px: return v.value * scale_;
            case Val::Kind::Percent:
                if (parent) return *parent * v.value / 100.0f;
                return std::nullopt;
            case Val::Kind::Auto: break;
        }
        return std::nullopt;
    }
    float s(float v) const { return v * scale_; }

    const Size* cached(std::uint32_t i, const Constraints& c) const;
    void store(std::uint32_t i, const Constraints& c, Size size);
    OwnSizes own_sizes(const Node& st, const Constraints& c, Mode mode) const;

    Size leaf(std::uint32_t i, const OwnSizes& own, Mode mode);
    Size flex(std::uint32_t i, const OwnSizes& own, Mode mode);

    // The steps of `flex`, in order.
    FlexBox flex_box(const Node& st, const OwnSizes& own) const;
    std::span<Item> collect_items(const LayoutNode& n, const Node& st, const FlexBox& box);
    std::vector<Line> break_lines(std::span<const Item> items, const FlexBox& box) const;
    float container_main(std::span<Item> items, const std::vector<Line>& lines, const FlexBox& box,
                         const OwnSizes& own);
    void resolve_flexible_lengths(std::span<Item> items, const Line& line, const FlexBox& box, float main);
    float cross_sizes(std::span<Item> items, std::vector<Line>& lines, const FlexBox& box, const OwnSizes& own,
                      AlignItems align);
    void place_items(std::span<Item> items, const std::vector<Line>& lines, const FlexBox& box, const Node& st,
                     float main, Size out);
    void place_absolute_children(const LayoutNode& n, const Node& st, Size out);

    float auto_min_main(Item& item, const FlexBox& box);
    float min_main_of(Item& item, const FlexBox& box) {
        // collect_items sets has_auto_min exactly when min_main is empty, so the dereference has a
        // value.
        return item.has_auto_min ? auto_min_main(item, box) : *item.min_main;
    }
    // The line's outer main size with each item at its hypothetical size, or with `use_min`
    // at its min-content contribution: its set size, or else what its content needs.
    float line_sum(std::span<Item> items, const Line& line, const FlexBox& box, bool use_min);

    LayoutTree& tree_;
    float scale_;
    std::vector<std::array<CacheEntry, CACHE_SLOTS>> cache_;
    // These initialisers read tree_, so tree_ must stay declared above them.
    std::vector<std::uint32_t> cache_next_ = std::vector<std::uint32_t>(tree_.nodes.size(), 0);
    std::vector<bool> reads_parent_ = std::vector<bool>(tree_.nodes.size(), false);
    std::vector<bool> container_ = std::vector<bool>(tree_.nodes.size(), false);  // has displayed children
    std::vector<Item> pool_;
};

// The parent's size is part of the key only for a node with percentages of its own. For other
// nodes a change of parent size does not spoil a hit.
const Size* Layouter::cached(std::uint32_t i, const Constraints& c) const {
    const bool parent = reads_parent_[i];
    const float pw = opt_key(parent ? c.parent_width : std::nullopt);
    const float ph = opt_key(parent ? c.parent_height : std::nullopt);
    for (const CacheEntry& e : cache_[i]) {
        if (e.used && e.kw == opt_key(c.known_width) && e.kh == opt_key(c.known_height) && e.pw == pw && e.ph == ph &&
            e.aw == c.avail_width && e.ah == c.avail_height) {
            return &e.size;
        }
    }
    return nullptr;
}

// The slots are filled in turn, so a fifth result for a node replaces its first.
void Layouter::store(std::uint32_t i, const Constraints& c, Size size) {
    const bool parent = reads_parent_[i];
    CacheEntry& e = cache_[i][cache_next_[i]];
    cache_next_[i] = (cache_next_[i] + 1) % CACHE_SLOTS;
    e = {true,
         opt_key(c.known_width),
         opt_key(c.known_height),
         opt_key(parent ? c.parent_width : std::nullopt),
         opt_key(parent ? c.parent_height : std::nullopt),
         c.avail_width,
         c.avail_height,
         size};
}

OwnSizes Layouter::own_sizes(const Node& st, const Constraints& c, Mode mode) const {
    OwnSizes own;
    own.min_width = resolve(st.min_width, c.parent_width);
    own.max_width = resolve(st.max_width, c.parent_width);
    own.min_height = resolve(st.min_height, c.parent_height);
    own.max_height = resolve(st.max_height, c.parent_height);
    // Content mode leaves out the styled width and height but still honours min, max and sizes
    // settled by the parent.
    const bool styled = mode != Mode::Content;
    own.width = c.known_width ? c.known_width : styled ? resolve(st.width, c.parent_width) : std::nullopt;
    own.height = c.known_height ? c.known_height : styled ? resolve(st.height, c.parent_height) : std::nullopt;
    // Only a styled size is clamped here. A known size was already settled by the caller and is
    // taken as it is.
    if (own.width && !c.known_width) own.width = clamp_size(*own.width, own.min_width, own.max_width);
    if (own.height && !c.known_height) own.height = clamp_size(*own.height, own.min_height, own.max_height);
    own.avail_width = c.avail_width;
    own.avail_height = c.avail_height;
    return own;
}

Size Layouter::compute(std::uint32_t i, const Constraints& c, Mode mode) {
    if (mode == Mode::Measure) {
        if (const Size* hit = cached(i, c)) return *hit;
    }
    const OwnSizes own = own_sizes(tree_.nodes[i].style, c, mode);
    Size out;
    // With both sizes known there is nothing to learn from the content. Perform must go on all the
    // same, because the children still have to be placed.
    if (own.width && own.height && mode != Mode::Perform) {
        out = {*own.width, *own.height};
    } else if (container_[i]) {
        out = flex(i, own, mode);
    } else {
        out = leaf(i, own, mode);
    }
    if (mode == Mode::Perform) {
        // Only the size is written here; the position is set by whoever places the node,
        // place_items or place_absolute.
        tree_.nodes[i].local_width = out.width;
        tree_.nodes[i].local_height = out.height;
    } else if (mode == Mode::Measure) {
        // Content results must stay out of the cache: the key does not hold the mode, so a later
        // Measure would get a size that ignores the node's own width and height.
        store(i, c, out);
    }
    return out;
}

// Sizes a node without displayed children from its text if it has one, else from its given content
// size, plus padding and border.
Size Layouter::leaf(std::uint32_t i, const OwnSizes& own, Mode mode) {
    LayoutNode& n = tree_.nodes[i];
    const Node& st = n.style;
    const float pbh = s(st.padding.left + st.padding.right + st.border.left + st.border.right);
    const float pbv = s(st.padding.top + st.padding.bottom + st.border.top + st.border.bottom);
    float content_w = n.content_width, content_h = n.content_height;
    if (n.text) {
        float wrap_width = 0;
        // A settled width includes padding and border, so the text wraps in what is left of it.
        if (own.width) {
            wrap_width = std::max(0.0f, *own.width - pbh);
        } else {
            switch (own.avail_width.kind) {
                case Avail::Kind::MinContent: wrap_width = n.text->min_content_width; break;
                case Avail::Kind::MaxContent: wrap_width = n.text->max_content_width; break;
                case Avail::Kind::Definite: {
                    // Text takes the room offered, but no more than its longest line and no less
                    // than its min-content width. With 20 of padding and border and a text of min
                    // 60 and max 250, an offer of 200 wraps at 180 and an offer of 50 at 60.
                    float avail = own.avail_width.value - pbh;
                    if (own.max_width) avail = std::min(avail, *own.max_width - pbh);
                    wrap_width = std::min(n.text->max_content_width, std::max(n.text->min_content_width, avail));
                    break;
                }
            }
        }
        const TextSize wrapped = measure_text(*n.text, wrap_width);
        content_w = wrapped.width;
        content_h = wrapped.height;
    }
    Size out;
    out.width = own.width ? *own.width : clamp_size(content_w + pbh, own.min_width, own.max_width);
    out.height = own.height ? *own.height : clamp_size(content_h + pbv, own.min_height, own.max_height);
    // Padding and border always fit, even where a set size or a maximum is smaller than the two
    // together.
    out.width = std::max(out.width, pbh);
    out.height = std::max(out.height, pbv);
    // The final width is always known when laying out; the text breaks its lines in it.
    if (mode == Mode::Perform && n.text) n.text_width = std::max(0.0f, out.width - pbh);
    return out;
}

// The smallest main size an item without a set minimum may shrink to. The result is kept in the
// item because the flex loop asks for it in each round.
float Layouter::auto_min_main(Item& item, const FlexBox& box) {
    if (item.auto_min_known) return item.auto_min;
    const Node& st = tree_.nodes[item.node].style;
    float v = 0;
    if ((box.row ? st.overflow_x : st.overflow_y) != Overflow::Visible) {
        v = 0;  // a clipping item may shrink below its content
    } else if (box.row) {
        // Content mode is needed here: Measure would return the styled width and so hide how
        // narrow the content can get.
        v = compute(item.node,
                    {.known_width = std::nullopt,
                     .known_height = item.cross_style,
                     .avail_width = Avail::min_content(),
                     .avail_height = box.avail_cross,
                     .parent_width = std::nullopt,
                     .parent_height = box.inner_cross},
                    Mode::Content)
                .width;
    } else {
        // The content height at the item's width: what it cannot shrink below.
        v = item.basis;
        // Without a styled height the basis was itself measured from the content, so only a styled
        // one calls for another layout.
        if (item.main_style) {
            v = compute(item.node,
                        {.known_width = item.cross_style,
                         .known_height = std::nullopt,
                         .avail_width = box.avail_cross,
                         .avail_height = Avail::max_content(),
                         .parent_width = box.inner_cross,
                         .parent_height = std::nullopt},
                        Mode::Content)
                    .height;
        }
    }
    // A set size or a maximum below the content lowers the floor: content of 120 with a styled
    // size of 80 gives 80.
    if (item.main_style) v = std::min(v, *item.main_style);
    if (item.max_main) v = std::min(v, *item.max_main);
    item.auto_min = v;
    item.auto_min_known = true;
    return v;
}

// Gaps are counted only between items: sizes 50 and 30 with a gap of 10 and no margins give 90.
float Layouter::line_sum(std::span<Item> items, const Line& line, const FlexBox& box, bool use_min) {
    float sum = 0;
    for (std::size_t k = line.begin; k < line.end; ++k) {
        Item& it = items[k];
        // An item with a set main size contributes that size even with use_min, so its content is
        // not measured.
        const float size = !use_min || it.main_style ? it.hypothetical : min_main_of(it, box);
        sum += size + it.margin_main_start + it.margin_main_end;
        if (k > line.begin) sum += box.gap_main;
    }
    return sum;
}

// Runs the steps in a fixed order, because each needs the one before: flexing needs the
// container's main size, and an item's cross size depends on its flexed main size, as a text's
// height does on its width.
Size Layouter::flex(std::uint32_t i, const OwnSizes& own, Mode mode) {
    const LayoutNode& n = tree_.nodes[i];
    const Node st = n.style;
    const FlexBox box = flex_box(st, own);
    // Must stand before collect_items, since it notes where this container's items begin in the
    // pool.
    const PoolScope scope(pool_);
    const std::span<Item> items = collect_items(n, st, box);
    std::vector<Line> lines = break_lines(items, box);
    const float main = container_main(items, lines, box, own);
    for (const Line& line : lines) resolve_flexible_lengths(items, line, box, main);
    const float cross = cross_sizes(items, lines, box, own, st.align_items);

    Size out;
    out.width = box.row ? main + box.pbh : cross + box.pbh;
    out.height = box.row ? cross + box.pbv : main + box.pbv;
    // Measuring ends here. The positions are only worked out in Perform, which also descends into
    // the children.
    if (mode != Mode::Perform) return out;
    place_items(items, lines, box, st, main, out);
    place_absolute_children(n, st, out);
    return out;
}

// Translates the style and settled sizes into main and cross terms, so that the later steps seldom
// need to tell rows from columns.
FlexBox Layouter::flex_box(const Node& st, const OwnSizes& own) const {
    FlexBox box;
    box.row = st.flex_direction == FlexDirection::Row;
    box.wrap = st.flex_wrap == FlexWrap::Wrap;
    box.pad_l = s(st.padding.left + st.border.left);
    box.pad_r = s(st.padding.right + st.border.right);
    box.pad_t = s(st.padding.top + st.border.top);
    box.pad_b = s(st.padding.bottom + st.border.bottom);
    box.pbh = box.pad_l + box.pad_r;
    box.pbv = box.pad_t + box.pad_b;
    // The column gap lies between neighbours in a row, so it is the main gap there; in a column
    // layout the two swap.
    box.gap_main = s(box.row ? st.column_gap : st.row_gap);
    box.gap_cross = s(box.row ? st.row_gap : st.column_gap);
    box.inner_w = own.width ? Opt(std::max(0.0f, *own.width - box.pbh)) : std::nullopt;
    box.inner_h = own.height ? Opt(std::max(0.0f, *own.height - box.pbv)) : std::nullopt;
    // A settled size becomes the offer to the children; otherwise the container's own offer is
    // passed on less padding and border. With 20 of those, a width of 200 offers 180, and no width
    // with an offer of 300 offers 280 and leaves inner_w unset.
    box.avail_w = box.inner_w ? Avail::definite(*box.inner_w) : own.avail_width.minus(box.pbh);
    box.avail_h = box.inner_h ? Avail::definite(*box.inner_h) : own.avail_height.minus(box.pbv);
    box.inner_main = box.row ? box.inner_w : box.inner_h;
    box.inner_cross = box.row ? box.inner_h : box.inner_w;
    box.avail_main = box.row ? box.avail_w : box.avail_h;
    box.avail_cross = box.row ? box.avail_h : box.avail_w;
    return box;
}

// Step 1: the in-flow children as items, with their hypothetical main sizes.
std::span<Layouter::Item> Layouter::collect_items(const LayoutNode& n, const Node& st, const FlexBox& box) {
    const bool row = box.row;
    const std::size_t base = pool_.size();
    for (std::uint32_t k = 0; k < n.child_count; ++k) {
        const std::uint32_t c = tree_.children[n.first_child + k];
        const Node& cs = tree_.nodes[c].style;
        // Hidden children take no part, and absolute ones take no space here; flex places them in
        // its last step.
        if (cs.display == Display::None || cs.position_type == PositionType::Absolute) continue;
        Item it{};
        it.node = c;
        it.margin_main_start = s(row ? cs.margin.left : cs.margin.top);
        it.margin_main_end = s(row ? cs.margin.right : cs.margin.bottom);
        it.margin_cross_start = s(row ? cs.margin.top : cs.margin.left);
        it.margin_cross_end = s(row ? cs.margin.bottom : cs.margin.right);
        // Percentages resolve against the container's inner size. When that is not known yet they
        // come out unset and the item is measured like an auto one.
        it.main_style = resolve(row ? cs.width : cs.height, box.inner_main);
        it.cross_style = resolve(row ? cs.height : cs.width, box.inner_cross);
        it.min_main = resolve(row ? cs.min_width : cs.min_height, box.inner_main);
        it.max_main = resolve(row ? cs.max_width : cs.max_height, box.inner_main);
        it.min_cross = resolve(row ? cs.min_height : cs.min_width, box.inner_cross);
        it.max_cross = resolve(row ? cs.max_height : cs.max_width, box.inner_cross);
        if (it.cross_style) it.cross_style = clamp_size(*it.cross_style, it.min_cross, it.max_cross);
        const float margins_cross = it.margin_cross_start + it.margin_cross_end;
        // A stretched item already knows its cross size when the line's is definite.
        Opt known_cross = it.cross_style;
        // A wrapping container is left out because the cross size of its lines comes from the
        // items themselves.
        if (!known_cross && box.inner_cross && !box.wrap && st.align_items == AlignItems::Stretch) {
            known_cross = clamp_size(*box.inner_cross - margins_cross, it.min_cross, it.max_cross);
        }
        if (it.main_style) {
            it.basis = *it.main_style;
        } else if (row) {
            // A row item's natural width is measured with unlimited width, though its known or
            // offered height is passed along.
            it.basis = compute(c,
                               {.known_width = std::nullopt,
                                .known_height = known_cross,
                                .avail_width = Avail::max_content(),
                                .avail_height = box.avail_cross.minus(margins_cross),
                                .parent_width = box.inner_w,
                                .parent_height = box.inner_h},
                               Mode::Measure)
                           .width;
        } else {
            // In a column the main size is a height, which depends on the width the item will get,
            // so the cross size or offer goes in as its width.
            it.basis = compute(c,
                               {.known_width = known_cross,
                                .known_height = std::nullopt,
                                .avail_width = box.avail_cross.minus(margins_cross),
                                .avail_height = Avail::max_content(),
                                .parent_width = box.inner_w,
                                .parent_height = box.inner_h},
                               Mode::Measure)
                           .height;
        }
        // Keeping the stretched size here lets cross_sizes use it directly instead of measuring
        // again.
        it.cross_style = known_cross;
        // Holds to the styled limits only; the content minimum comes in later, when the item is
        // flexed. A basis of 100 with max 80 gives 80.
        it.hypothetical = clamp_size(it.basis, it.min_main, it.max_main);
        it.has_auto_min = !it.min_main;
        // Outer containers hold spans and references into the pool while nested layouts run, and a
        // reallocation would leave them dangling.
        if (pool_.size() == pool_.capacity()) engine::fail("engine::ui: the layout's item pool would reallocate");
        pool_.push_back(it);
    }
    // The span is good until the caller's PoolScope ends.
    return {pool_.data() + base, pool_.size() - base};
}

// Step 2: the items broken into lines (one line unless the container wraps).
std::vector<Line> Layouter::break_lines(std::span<const Item> items, const FlexBox& box) const {
    // The limit is the inner main size if known, else the definite offer. A min-content offer
    // makes it 0, so a wrapping container breaks as soon as the running length passes zero; with a
    // max-content offer it stays infinite and no break occurs.
    float line_limit = INF;
    if (box.inner_main) line_limit = *box.inner_main;
    else if (box.avail_main.kind == Avail::Kind::Definite) line_limit = box.avail_main.value;
    else if (box.avail_main.kind == Avail::Kind::MinContent) line_limit = 0;
    std::vector<Line> lines;
    std::size_t begin = 0;
    float used = 0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const float outer = items[k].hypothetical + items[k].margin_main_start + items[k].margin_main_end;
        // The first item of a line is taken even when it is too long, so no line is left empty by
        // a break. With limit 100, gap 10 and three items of 40, the second reaches 90 and stays,
        // while the third would reach 140 and opens a new line.
        if (box.wrap && k > begin && used + box.gap_main + outer > line_limit) {
            lines.push_back({begin, k});
            begin = k;
            used = 0;
        }
        used += (k > begin ? box.gap_main : 0.0f) + outer;
    }
    // Runs even without items, so there is at least one line and the later steps may use lines[0].
    lines.push_back({begin, items.size()});
    return lines;
}

// Step 3: the container's inner main size.
float Layouter::container_main(std::span<Item> items, const std::vector<Line>& lines, const FlexBox& box,
                               const OwnSizes& own) {
    if (box.inner_main) return *box.inner_main;
    float main = 0;
    // The longest line decides the size when none is set.
    for (const Line& line : lines) main = std::max(main, line_sum(items, line, box, false));
    // An unwrapped row that is offered less than it wants takes the offer, but not less than its
    // items' minimum contributions. For a wish of 500 and an offer of 300, minimums of 180 in
    // total give 300 and minimums of 350 give 350. A min-content offer counts as 0.
    if (box.row && !box.wrap && box.avail_main.kind != Avail::Kind::MaxContent) {
        const float limit = box.avail_main.kind == Avail::Kind::Definite ? box.avail_main.value : 0.0f;
        if (main > limit) main = std::max(limit, line_sum(items, lines[0], box, true));
    }
    const float pb_main = box.row ? box.pbh : box.pbv;
    // Min and max apply to the outer box, so padding and border are added for the clamp and taken
    // off again.
    return clamp_size(main + pb_main, box.row ? own.min_width : own.min_height,
                      box.row ? own.max_width : own.max_height) -
           pb_main;
}

// Step 4: one line's flexible lengths: items grow or shrink by their factors, and those
// that hit their min or max freeze, until the free space is shared out.
void Layouter::resolve_flexible_lengths(std::span<Item> items, const Line& line, const FlexBox& box, float main) {
    const float used = line_sum(items, line, box, false);
    // The direction is chosen once from the hypothetical sizes and kept for all rounds.
    const bool grow = used < main;
    for (std::size_t k = line.begin; k < line.end; ++k) {
        Item& it = items[k];
        const Node& cs = tree_.nodes[it.node].style;
        it.target = it.hypothetical;
        const float factor = grow ? cs.flex_grow : cs.flex_shrink;
        // An item that cannot move is frozen at its hypothetical size: its factor is zero, or its
        // max already cut it while the line grows, or its min already raised it while the line
        // shrinks.
        it.frozen = factor == 0 || (grow && it.basis > it.hypothetical) || (!grow && it.basis < it.hypothetical);
        if (used == main) it.frozen = true;
    }
    const float initial_free = main - used;
    // The bound keeps the loop finite. An item still unfrozen after the last round keeps the
    // target from that round.
    for (int round = 0; round < 16; ++round) {
        float free = main;
        float factors = 0, scaled = 0;
        bool any = false;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            Item& it = items[k];
            const Node& cs = tree_.nodes[it.node].style;
            // Free space is counted anew in each round, with frozen items at their final size and
            // the others back at their basis.
            free -= (it.frozen ? it.target : it.basis) + it.margin_main_start + it.margin_main_end;
            if (k > line.begin) free -= box.gap_main;
            if (!it.frozen) {
                any = true;
                factors += grow ? cs.flex_grow : cs.flex_shrink;
                scaled += cs.flex_shrink * it.basis;
            }
        }
        if (!any) break;
        // Factors that add up to less than 1 share out only that fraction of the space: a lone
        // item with flex_grow 0.5 and 100 free takes 50.
        if (factors < 1.0f) {
            const float limited = initial_free * factors;
            if (std::abs(limited) < std::abs(free)) free = limited;
        }
        // The item's share of the free space, before its min and max.
        const auto flexed = [&](const Item& it) {
            const Node& cs = tree_.nodes[it.node].style;
            float t = it.basis;
            if (grow && factors > 0) t += free * cs.flex_grow / factors;
            // Shrinking is weighted by basis, so larger items give up more. Bases of 300 and 100
            // with equal factors in a main size of 300 are 100 over and lose 75 and 25, leaving
            // 225 and 75.
            if (!grow && scaled > 0) t += free * (cs.flex_shrink * it.basis) / scaled;
            return t;
        };
        float violation = 0;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            Item& it = items[k];
            if (it.frozen) continue;
            const float t = flexed(it);
            float clamped = t;
            if (it.max_main) clamped = std::min(clamped, *it.max_main);
            // The minimum comes after the maximum, so it wins if the two conflict.
            clamped = std::max(clamped, min_main_of(it, box));
            clamped = std::max(clamped, 0.0f);
            // Adds up how far clamping moved the items: positive if minimums added more than
            // maximums cut, negative the other way round.
            violation += clamped - t;
            it.target = clamped;
        }
        for (std::size_t k = line.begin; k < line.end; ++k) {
            Item& it = items[k];
            if (it.frozen) continue;
            const float t = flexed(it);
            // Freezes only the side that caused the violation, and the next round shares out the
            // rest. Three items of basis 0 and equal growth in 300 want 100 each; if one has max
            // 50 the violation is -50, it freezes at 50, and the other two then get 125 each. With
            // no violation the targets are final.
            if (violation == 0 || (violation > 0 && it.target > t) || (violation < 0 && it.target < t)) {
                it.frozen = true;
            }
        }
    }
}

// Step 5: the items' cross sizes, the lines' and the container's inner cross size, then
// the stretch of auto-sized items to their line.
float Layouter::cross_sizes(std::span<Item> items, std::vector<Line>& lines, const FlexBox& box, const OwnSizes& own,
                            AlignItems align) {
    const bool row = box.row;
    for (Line& line : lines) {
        for (std::size_t k = line.begin; k < line.end; ++k) {
            Item& it = items[k];
            const float margins = it.margin_cross_start + it.margin_cross_end;
            if (it.cross_style) {
                it.cross = *it.cross_style;
            } else if (row) {
                // The height is measured at the flexed width, which is why this step follows the
                // flexing.
                it.cross = compute(it.node,
                                   {.known_width = it.target,
                                    .known_height = std::nullopt,
                                    .avail_width = Avail::definite(it.target),
                                    .avail_height = box.avail_cross.minus(margins),
                                    .parent_width = box.inner_w,
                                    .parent_height = box.inner_h},
                                   Mode::Measure)
                               .height;
            } else {
                // A column item's width is what its content wants within the offer, with the
                // flexed height passed as known.
                it.cross = compute(it.node,
                                   {.known_width = std::nullopt,
                                    .known_height = it.target,
                                    .avail_width = box.avail_cross.minus(margins),
                                    .avail_height = Avail::definite(it.target),
                                    .parent_width = box.inner_w,
                                    .parent_height = box.inner_h},
                                   Mode::Measure)
                               .width;
            }
            it.cross = clamp_size(it.cross, it.min_cross, it.max_cross);
            // A line is as thick as its thickest item, margins included.
            line.cross = std::max(line.cross, it.cross + margins);
        }
    }
    float cross;
    if (box.inner_cross) {
        cross = *box.inner_cross;
        // A single unwrapped line fills a container of known cross size, so alignment and
        // stretching work against the full size.
        if (!box.wrap) lines[0].cross = cross;
    } else {
        cross = 0;
        for (std::size_t l = 0; l < lines.size(); ++l) cross += lines[l].cross + (l > 0 ? box.gap_cross : 0.0f);
        const float pb_cross = row ? box.pbv : box.pbh;
        const float clamped =
            clamp_size(cross + pb_cross, row ? own.min_height : own.min_width, row ? own.max_height : own.max_width) -
            pb_cross;
        // When min or max changes the container's size, its single line follows: 30 of content
        // with a min height of 50 and no padding gives a line of 50 to align in.
        if (clamped != cross && !box.wrap) lines[0].cross = clamped;
        cross = clamped;
    }
    if (align != AlignItems::Stretch) return cross;
    for (const Line& line : lines) {
        for (std::size_t k = line.begin; k < line.end; ++k) {
            Item& it = items[k];
            const Node& cs = tree_.nodes[it.node].style;
            // Tests the style and not cross_style, which collect_items may have filled with a
            // stretched size. An item with a cross size of its own is not stretched.
            if ((row ? cs.height : cs.width).is_auto()) {
                it.cross = clamp_size(line.cross - it.margin_cross_start - it.margin_cross_end, it.min_cross,
                                      it.max_cross);
            }
        }
    }
    return cross;
}

// Step 6: the items' positions along each line and across the lines; each is laid out
// at its final size.
void Layouter::place_items(std::span<Item> items, const std::vector<Line>& lines, const FlexBox& box, const Node& st,
                           float main, Size out) {
    const bool row = box.row;
    // By now the container's size is final, so the children get a definite size for their
    // percentages even where it came from the content.
    const Opt final_inner_w = out.width - box.pbh, final_inner_h = out.height - box.pbv;
    float line_offset = 0;
    for (const Line& line : lines) {
        float used = 0;
        const std::size_t count = line.end - line.begin;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            used += items[k].target + items[k].margin_main_start + items[k].margin_main_end;
        }
        // The count is unsigned, so the test keeps an empty line from wrapping around to a huge
        // gap.
        used += box.gap_main * static_cast<float>(count > 0 ? count - 1 : 0);
        // Negative when the items overflow. Center then spills on both sides: 120 of items in 100
        // start at -10.
        const float free = main - used;
        float pos = 0, between = box.gap_main;
        switch (st.justify_content) {
            case JustifyContent::FlexStart: break;
            case JustifyContent::Center: pos = free / 2.0f; break;
            case JustifyContent::FlexEnd: pos = free; break;
            case JustifyContent::SpaceBetween:
                // The free space is added on top of the gap. Three items of 60 with gap 10 in 300
                // use 200, so the step between them is 10 + 100 / 2 = 60 and they start at 0, 120
                // and 240. An overflowing line keeps just the gap.
                if (count > 1 && free > 0) between += free / static_cast<float>(count - 1);
                break;
        }
        for (std::size_t k = line.begin; k < line.end; ++k) {
            Item& it = items[k];
            // Alignment moves the item together with its margins, so the margin is added
            // separately when the position is formed.
            const float outer_cross = it.cross + it.margin_cross_start + it.margin_cross_end;
            float cpos = 0;
            switch (st.align_items) {
                case AlignItems::Stretch:
                case AlignItems::FlexStart: break;
                case AlignItems::Center: cpos = (line.cross - outer_cross) / 2.0f; break;
                case AlignItems::FlexEnd: cpos = line.cross - outer_cross; break;
            }
            pos += it.margin_main_start;
            LayoutNode& child = tree_.nodes[it.node];
            const float main_pos = pos;
            const float cross_pos = line_offset + cpos + it.margin_cross_start;
            // Local positions count from the container's outer corner, so its left or top padding
            // and border are added.
            child.local_x = (row ? main_pos : cross_pos) + box.pad_l;
            child.local_y = (row ? cross_pos : main_pos) + box.pad_t;
            const float cw = row ? it.target : it.cross, ch = row ? it.cross : it.target;
            // Both sizes are passed as known, so the child ignores its styled width and height and
            // keeps what the flex steps settled. Perform then places its own children.
            compute(it.node, {cw, ch, Avail::definite(cw), Avail::definite(ch), final_inner_w, final_inner_h},
                    Mode::Perform);
            pos += it.target + it.margin_main_end + between;
        }
        line_offset += line.cross + box.gap_cross;
    }
}

// Step 7: absolutely positioned children, inside the padding box.
void Layouter::place_absolute_children(const LayoutNode& n, const Node& st, Size out) {
    // The children are placed from inside the border, so the padding counts only for a child
    // without insets, which is passed it as its static position.
    const float border_l = s(st.border.left), border_t = s(st.border.top);
    const float cb_w = out.width - s(st.border.left + st.border.right);
    const float cb_h = out.height - s(st.border.top + st.border.bottom);
    for (std::uint32_t k = 0; k < n.child_count; ++k) {
        const std::uint32_t c = tree_.children[n.first_child + k];
        const Node& cs = tree_.nodes[c].style;
        if (cs.display == Display::None || cs.position_type != PositionType::Absolute) continue;
        place_absolute(c, cb_w, cb_h, border_l, border_t, s(st.padding.left), s(st.padding.top));
    }
}

// Sizes and places one node against a containing block of cb_w by cb_h that starts at offset_x,
// offset_y in the parent. It serves absolute children as well as roots. The static position is
// used on an axis where neither inset is set.
void Layouter::place_absolute(std::uint32_t i, float cb_w, float cb_h, float offset_x, float offset_y,
                              float static_x, float static_y) {
    LayoutNode& n = tree_.nodes[i];
    const Node& st = n.style;
    const Opt l = resolve(st.left, cb_w), r = resolve(st.right, cb_w);
    const Opt t = resolve(st.top, cb_h), b = resolve(st.bottom, cb_h);
    const float ml = s(st.margin.left), mr = s(st.margin.right), mt = s(st.margin.top), mb = s(st.margin.bottom);
    Opt w = resolve(st.width, cb_w), h = resolve(st.height, cb_h);
    const Opt min_w = resolve(st.min_width, cb_w), max_w = resolve(st.max_width, cb_w);
    const Opt min_h = resolve(st.min_height, cb_h), max_h = resolve(st.max_height, cb_h);
    // Opposite insets without a size stretch the node between them: in a block of 400 with left
    // 10, right 30 and no margins it is 360 wide.
    if (!w && l && r) w = cb_w - *l - *r - ml - mr;
    if (!h && t && b) h = cb_h - *t - *b - mt - mb;
    if (w) w = clamp_size(*w, min_w, max_w);
    if (h) h = clamp_size(*h, min_h, max_h);
    const Avail aw = Avail::definite(cb_w - l.value_or(0) - r.value_or(0) - ml - mr);
    const Avail ah = Avail::definite(cb_h - t.value_or(0) - b.value_or(0) - mt - mb);
    // The size is measured first and then passed as known to Perform, so the children are laid out
    // in the same box that the right and bottom insets below are measured from.
    Size size = compute(i, {w, h, aw, ah, cb_w, cb_h}, Mode::Measure);
    size = compute(i, {size.width, size.height, Avail::definite(size.width), Avail::definite(size.height), cb_w, cb_h},
                   Mode::Perform);
    // Left wins over right, and top over bottom, when both are set. From the right, a 100 wide
    // node with right 20 in a block of 400 starts at 280.
    if (l) n.local_x = offset_x + *l + ml;
    else if (r) n.local_x = offset_x + cb_w - *r - mr - size.width;
    else n.local_x = offset_x + static_x + ml;
    if (t) n.local_y = offset_y + *t + mt;
    else if (b) n.local_y = offset_y + cb_h - *b - mb - size.height;
    else n.local_y = offset_y + static_y + mt;
}

// What the ancestors of a node let show, in physical pixels.
struct ClipRect {
    // An infinite side means that no ancestor limits it.
    float left = -INF, right = INF, top = -INF, bottom = INF;
};

// How far the children of a scrolling node reach past its padding box, on each axis.
void scroll_extent(LayoutTree& tree, LayoutNode& n, float scale) {
    const Node& st = n.style;
    // Reset before the early return, so a node that does not scroll ends up with no range.
    n.scroll_max_x = n.scroll_max_y = 0;
    if (st.overflow_x != Overflow::Scroll && st.overflow_y != Overflow::Scroll) return;
    float right = 0, bottom = 0;
    for (std::uint32_t k = 0; k < n.child_count; ++k) {
        const LayoutNode& c = tree.nodes[tree.children[n.first_child + k]];
        if (c.style.display == Display::None) continue;
        // Local positions leave out the scroll offset, so the extent does not change as the node
        // is scrolled.
        right = std::max(right, c.local_x + c.local_width + c.style.margin.right * scale);
        bottom = std::max(bottom, c.local_y + c.local_height + c.style.margin.bottom * scale);
    }
    // The local size includes the end padding and border, so they are added to the content before
    // the two are compared. Content down to 530.4 in a node 300 high can scroll round(230.4) =
    // 230.
    right += (st.padding.right + st.border.right) * scale;
    bottom += (st.padding.bottom + st.border.bottom) * scale;
    n.scroll_max_x = st.overflow_x == Overflow::Scroll ? std::max(0.0f, std::round(right - n.local_width)) : 0.0f;
    n.scroll_max_y = st.overflow_y == Overflow::Scroll ? std::max(0.0f, std::round(bottom - n.local_height)) : 0.0f;
}

// Absolute positions, snapped so that shared edges stay shared, the clip, and the scroll
// offset of scrolling nodes (whole pixels, at most what the content needs).
void finish(LayoutTree& tree, std::uint32_t i, float parent_x, float parent_y, ClipRect clip, float scale) {
    LayoutNode& n = tree.nodes[i];
    n.shown = true;
    const float ax = parent_x + n.local_x, ay = parent_y + n.local_y;
    const float x0 = std::round(ax), y0 = std::round(ay);
    n.x = x0;
    n.y = y0;
    // Both edges are rounded from the exact position and the size is their difference. A node at
    // 10.4 with width 20.3 covers 10 to 31, and a neighbour that starts at 30.7 begins at 31 as
    // well, with no gap.
    n.width = std::round(ax + n.local_width) - x0;
    n.height = std::round(ay + n.local_height) - y0;
    // The node keeps the clip of its ancestors; its own overflow narrows only the copy handed to
    // its children, so its border is not cut by it.
    n.clip_left = clip.left;
    n.clip_right = clip.right;
    n.clip_top = clip.top;
    n.clip_bottom = clip.bottom;
    // Each axis clips on its own, at the inner edge of the border.
    if (n.style.overflow_x != Overflow::Visible) {
        clip.left = std::max(clip.left, n.x + n.style.border.left * scale);
        clip.right = std::min(clip.right, n.x + n.width - n.style.border.right * scale);
    }
    if (n.style.overflow_y != Overflow::Visible) {
        clip.top = std::max(clip.top, n.y + n.style.border.top * scale);
        clip.bottom = std::min(clip.bottom, n.y + n.height - n.style.border.bottom * scale);
    }
    scroll_extent(tree, n, scale);
    // Uses the range that scroll_extent has just set. A wish of 500 at scale 2 is 1000, held to a
    // range of 230. Rounding keeps the children on the same pixel fractions while scrolling.
    const float offset_x = std::clamp(std::round(n.scroll_x * scale), 0.0f, n.scroll_max_x);
    const float offset_y = std::clamp(std::round(n.scroll_y * scale), 0.0f, n.scroll_max_y);
    for (std::uint32_t k = 0; k < n.child_count; ++k) {
        const std::uint32_t c = tree.children[n.first_child + k];
        if (tree.nodes[c].style.display == Display::None) continue;
        // Children start from the unrounded position, so rounding errors do not add up with depth.
        finish(tree, c, ax - offset_x, ay - offset_y, clip, scale);
    }
}

}  // namespace

void compute_layout(LayoutTree& tree, float viewport_width, float viewport_height, float scale) {
    // Nodes start as hidden and finish marks those it reaches, so what lies under a hidden node
    // stays hidden.
    for (LayoutNode& n : tree.nodes) n.shown = false;
    Layouter layouter(tree, scale);
    for (const std::uint32_t root : tree.roots) {
        if (tree.nodes[root].style.display == Display::None) continue;
        // A root stands against the viewport; one without insets sits at its top left.
        layouter.place_absolute(root, viewport_width, viewport_height, 0, 0, 0, 0);
        // Reads the local boxes that place_absolute has just written, so it must come second.
        finish(tree, root, 0, 0, ClipRect{}, scale);
    }
}

}  // namespace engine::ui
