#include "engine/ui/layout.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

namespace engine::ui {

std::uint32_t LayoutTree::add(const Node& style) {
    LayoutNode n;
    n.style = style;
    nodes.push_back(n);
    return static_cast<std::uint32_t>(nodes.size() - 1);
}

void LayoutTree::set_children(std::uint32_t parent, const std::vector<std::uint32_t>& kids) {
    nodes[parent].first_child = static_cast<std::uint32_t>(children.size());
    nodes[parent].child_count = static_cast<std::uint32_t>(kids.size());
    children.insert(children.end(), kids.begin(), kids.end());
}

namespace {

using Opt = std::optional<float>;
constexpr float kInf = std::numeric_limits<float>::infinity();

// Space offered to a node along one axis.
struct Avail {
    enum class Kind : std::uint8_t { Definite, MinContent, MaxContent };
    Kind kind = Kind::MaxContent;
    float value = 0;

    static Avail definite(float v) { return {Kind::Definite, std::max(0.0f, v)}; }
    static Avail min_content() { return {Kind::MinContent, 0}; }
    static Avail max_content() { return {Kind::MaxContent, 0}; }
    Avail minus(float v) const { return kind == Kind::Definite ? definite(value - v) : *this; }
    bool operator==(const Avail&) const = default;
};

struct Size {
    float width = 0, height = 0;
};

struct CacheEntry {
    bool used = false;
    float kw = -1, kh = -1, pw = -1, ph = -1;
    Avail aw, ah;
    Size size;
};
constexpr std::size_t kCacheSlots = 4;

float opt_key(Opt v) { return v ? *v : -1.0f; }

float clamp_size(float v, Opt min, Opt max) {
    if (max) v = std::min(v, *max);
    if (min) v = std::max(v, *min);
    return std::max(v, 0.0f);
}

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
                if (tree.nodes[tree.children[n.first_child + k]].style.display != Display::None) container_[i] = true;
            }
        }
    }

    Size compute(std::uint32_t i, Opt kw, Opt kh, Avail aw, Avail ah, Opt pw, Opt ph, bool perform,
                 bool content_only = false);
    void place_absolute(std::uint32_t i, float cb_width, float cb_height, float offset_x, float offset_y,
                        float static_x, float static_y);

private:
    struct Item {
        std::uint32_t node;
        float margin_main_start, margin_main_end, margin_cross_start, margin_cross_end;
        Opt main_style, cross_style, min_main, max_main, min_cross, max_cross;
        float basis = 0, hypothetical = 0, target = 0;
        float cross = 0;
        bool frozen = false;
        bool has_auto_min = false;
        float auto_min = 0;
        bool auto_min_known = false;
    };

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

    const Size* cached(std::uint32_t i, Opt kw, Opt kh, Avail aw, Avail ah, Opt pw, Opt ph) const;
    void store(std::uint32_t i, Opt kw, Opt kh, Avail aw, Avail ah, Opt pw, Opt ph, Size size);

    Size leaf(std::uint32_t i, Opt w, Opt h, Avail aw, Opt min_w, Opt max_w, Opt min_h, Opt max_h, bool perform);
    Size flex(std::uint32_t i, Opt w, Opt h, Avail aw, Avail ah, Opt min_w, Opt max_w, Opt min_h, Opt max_h,
              bool perform);
    float auto_min_main(Item& item, bool row, Opt inner_cross, Avail avail_cross);

    LayoutTree& tree_;
    float scale_;
    std::vector<std::array<CacheEntry, kCacheSlots>> cache_;
    std::vector<std::uint32_t> cache_next_ = std::vector<std::uint32_t>(tree_.nodes.size(), 0);
    std::vector<bool> reads_parent_ = std::vector<bool>(tree_.nodes.size(), false);
    std::vector<bool> container_ = std::vector<bool>(tree_.nodes.size(), false);  // has displayed children
    std::vector<Item> pool_;
};

const Size* Layouter::cached(std::uint32_t i, Opt kw, Opt kh, Avail aw, Avail ah, Opt pw, Opt ph) const {
    if (!reads_parent_[i]) pw = ph = std::nullopt;
    for (const CacheEntry& e : cache_[i]) {
        if (e.used && e.kw == opt_key(kw) && e.kh == opt_key(kh) && e.pw == opt_key(pw) && e.ph == opt_key(ph) &&
            e.aw == aw && e.ah == ah) {
            return &e.size;
        }
    }
    return nullptr;
}

void Layouter::store(std::uint32_t i, Opt kw, Opt kh, Avail aw, Avail ah, Opt pw, Opt ph, Size size) {
    if (!reads_parent_[i]) pw = ph = std::nullopt;
    CacheEntry& e = cache_[i][cache_next_[i]];
    cache_next_[i] = (cache_next_[i] + 1) % kCacheSlots;
    e = {true, opt_key(kw), opt_key(kh), opt_key(pw), opt_key(ph), aw, ah, size};
}

// `content_only` ignores the node's own width and height: what its content needs.
Size Layouter::compute(std::uint32_t i, Opt kw, Opt kh, Avail aw, Avail ah, Opt pw, Opt ph, bool perform,
                       bool content_only) {
    if (!perform && !content_only) {
        if (const Size* hit = cached(i, kw, kh, aw, ah, pw, ph)) return *hit;
    }
    const Node& st = tree_.nodes[i].style;
    const Opt min_w = resolve(st.min_width, pw), max_w = resolve(st.max_width, pw);
    const Opt min_h = resolve(st.min_height, ph), max_h = resolve(st.max_height, ph);
    Opt w = kw ? kw : content_only ? std::nullopt : resolve(st.width, pw);
    Opt h = kh ? kh : content_only ? std::nullopt : resolve(st.height, ph);
    if (w && !kw) w = clamp_size(*w, min_w, max_w);
    if (h && !kh) h = clamp_size(*h, min_h, max_h);

    Size out;
    if (w && h && !perform) {
        out = {*w, *h};
    } else if (container_[i]) {
        out = flex(i, w, h, aw, ah, min_w, max_w, min_h, max_h, perform);
    } else {
        out = leaf(i, w, h, aw, min_w, max_w, min_h, max_h, perform);
    }
    if (perform) {
        tree_.nodes[i].local_width = out.width;
        tree_.nodes[i].local_height = out.height;
    } else if (!content_only) {
        store(i, kw, kh, aw, ah, pw, ph, out);
    }
    return out;
}

Size Layouter::leaf(std::uint32_t i, Opt w, Opt h, Avail aw, Opt min_w, Opt max_w, Opt min_h, Opt max_h,
                    bool perform) {
    LayoutNode& n = tree_.nodes[i];
    const Node& st = n.style;
    const float pbh = s(st.padding.left + st.padding.right + st.border.left + st.border.right);
    const float pbv = s(st.padding.top + st.padding.bottom + st.border.top + st.border.bottom);
    float content_w = n.content_width, content_h = n.content_height;
    if (n.text) {
        float wrap_width = 0;
        if (w) {
            wrap_width = std::max(0.0f, *w - pbh);
        } else {
            switch (aw.kind) {
                case Avail::Kind::MinContent: wrap_width = n.text->min_content_width; break;
                case Avail::Kind::MaxContent: wrap_width = n.text->max_content_width; break;
                case Avail::Kind::Definite: {
                    float avail = aw.value - pbh;
                    if (max_w) avail = std::min(avail, *max_w - pbh);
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
    out.width = w ? *w : clamp_size(content_w + pbh, min_w, max_w);
    out.height = h ? *h : clamp_size(content_h + pbv, min_h, max_h);
    out.width = std::max(out.width, pbh);
    out.height = std::max(out.height, pbv);
    // The final width is always known when laying out; the text breaks its lines in it.
    if (perform && n.text) n.text_width = std::max(0.0f, out.width - pbh);
    return out;
}

float Layouter::auto_min_main(Item& item, bool row, Opt inner_cross, Avail avail_cross) {
    if (item.auto_min_known) return item.auto_min;
    const Node& st = tree_.nodes[item.node].style;
    float v = 0;
    if ((row ? st.overflow_x : st.overflow_y) != Overflow::Visible) {
        v = 0;  // a clipping item may shrink below its content
    } else if (row) {
        v = compute(item.node, std::nullopt, item.cross_style, Avail::min_content(), avail_cross, std::nullopt,
                    inner_cross, false, true).width;
    } else {
        // The content height at the item's width: what it cannot shrink below.
        v = item.basis;
        if (item.main_style) {
            v = compute(item.node, item.cross_style, std::nullopt, avail_cross, Avail::max_content(), inner_cross,
                        std::nullopt, false, true).height;
        }
    }
    if (item.main_style) v = std::min(v, *item.main_style);
    if (item.max_main) v = std::min(v, *item.max_main);
    item.auto_min = v;
    item.auto_min_known = true;
    return v;
}

Size Layouter::flex(std::uint32_t i, Opt w, Opt h, Avail aw, Avail ah, Opt min_w, Opt max_w, Opt min_h,
                    Opt max_h, bool perform) {
    const LayoutNode& n = tree_.nodes[i];
    const Node st = n.style;
    const bool row = st.flex_direction == FlexDirection::Row;
    const bool wrap = st.flex_wrap == FlexWrap::Wrap;
    const float pad_l = s(st.padding.left + st.border.left), pad_r = s(st.padding.right + st.border.right);
    const float pad_t = s(st.padding.top + st.border.top), pad_b = s(st.padding.bottom + st.border.bottom);
    const float pbh = pad_l + pad_r, pbv = pad_t + pad_b;
    const float gap_main = s(row ? st.column_gap : st.row_gap);
    const float gap_cross = s(row ? st.row_gap : st.column_gap);

    const Opt inner_w = w ? Opt(std::max(0.0f, *w - pbh)) : std::nullopt;
    const Opt inner_h = h ? Opt(std::max(0.0f, *h - pbv)) : std::nullopt;
    const Avail avail_w = inner_w ? Avail::definite(*inner_w) : aw.minus(pbh);
    const Avail avail_h = inner_h ? Avail::definite(*inner_h) : ah.minus(pbv);
    const Opt inner_main = row ? inner_w : inner_h;
    const Opt inner_cross = row ? inner_h : inner_w;
    const Avail avail_main = row ? avail_w : avail_h;
    const Avail avail_cross = row ? avail_h : avail_w;

    // 1. Items and their hypothetical main sizes.
    // Items live in one pool for the whole layout; the pool never reallocates (see the
    // constructor), so references into it survive the nested calls.
    const std::size_t base = pool_.size();
    struct Release {
        std::vector<Item>& pool;
        std::size_t base;
        ~Release() { pool.resize(base); }
    } release{pool_, base};
    for (std::uint32_t k = 0; k < n.child_count; ++k) {
        const std::uint32_t c = tree_.children[n.first_child + k];
        const Node& cs = tree_.nodes[c].style;
        if (cs.display == Display::None || cs.position_type == PositionType::Absolute) continue;
        Item it{};
        it.node = c;
        it.margin_main_start = s(row ? cs.margin.left : cs.margin.top);
        it.margin_main_end = s(row ? cs.margin.right : cs.margin.bottom);
        it.margin_cross_start = s(row ? cs.margin.top : cs.margin.left);
        it.margin_cross_end = s(row ? cs.margin.bottom : cs.margin.right);
        it.main_style = resolve(row ? cs.width : cs.height, inner_main);
        it.cross_style = resolve(row ? cs.height : cs.width, inner_cross);
        it.min_main = resolve(row ? cs.min_width : cs.min_height, inner_main);
        it.max_main = resolve(row ? cs.max_width : cs.max_height, inner_main);
        it.min_cross = resolve(row ? cs.min_height : cs.min_width, inner_cross);
        it.max_cross = resolve(row ? cs.max_height : cs.max_width, inner_cross);
        if (it.cross_style) it.cross_style = clamp_size(*it.cross_style, it.min_cross, it.max_cross);
        const float margins_cross = it.margin_cross_start + it.margin_cross_end;
        // A stretched item already knows its cross size when the line's is definite.
        Opt known_cross = it.cross_style;
        if (!known_cross && inner_cross && !wrap && st.align_items == AlignItems::Stretch) {
            known_cross = clamp_size(*inner_cross - margins_cross, it.min_cross, it.max_cross);
        }
        if (it.main_style) {
            it.basis = *it.main_style;
        } else if (row) {
            it.basis = compute(c, std::nullopt, known_cross, Avail::max_content(), avail_cross.minus(margins_cross),
                               inner_w, inner_h, false).width;
        } else {
            it.basis = compute(c, known_cross, std::nullopt, avail_cross.minus(margins_cross), Avail::max_content(),
                               inner_w, inner_h, false).height;
        }
        it.cross_style = known_cross;
        it.hypothetical = clamp_size(it.basis, it.min_main, it.max_main);
        it.has_auto_min = !it.min_main;
        pool_.push_back(it);
    }
    const std::span<Item> items(pool_.data() + base, pool_.size() - base);
    const auto min_main_of = [&](Item& it) {
        return it.has_auto_min ? auto_min_main(it, row, inner_cross, avail_cross) : *it.min_main;
    };

    // 2. Lines.
    float line_limit = kInf;
    if (inner_main) line_limit = *inner_main;
    else if (avail_main.kind == Avail::Kind::Definite) line_limit = avail_main.value;
    else if (avail_main.kind == Avail::Kind::MinContent) line_limit = 0;
    struct Line {
        std::size_t begin, end;
        float cross = 0;
    };
    std::vector<Line> lines;
    {
        std::size_t begin = 0;
        float used = 0;
        for (std::size_t k = 0; k < items.size(); ++k) {
            const float outer = items[k].hypothetical + items[k].margin_main_start + items[k].margin_main_end;
            if (wrap && k > begin && used + gap_main + outer > line_limit) {
                lines.push_back({begin, k});
                begin = k;
                used = 0;
            }
            used += (k > begin ? gap_main : 0.0f) + outer;
        }
        lines.push_back({begin, items.size()});
    }
    // An item's min-content contribution is its set size, or else what its content needs.
    const auto line_sum = [&](const Line& line, bool use_min) {
        float sum = 0;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            Item& it = items[k];
            const float size = !use_min || it.main_style ? it.hypothetical : min_main_of(it);
            sum += size + it.margin_main_start + it.margin_main_end;
            if (k > line.begin) sum += gap_main;
        }
        return sum;
    };

    // 3. The container's inner main size.
    float main;
    if (inner_main) {
        main = *inner_main;
    } else {
        float longest = 0;
        for (const Line& line : lines) longest = std::max(longest, line_sum(line, false));
        main = longest;
        if (row && !wrap && avail_main.kind != Avail::Kind::MaxContent) {
            const float limit = avail_main.kind == Avail::Kind::Definite ? avail_main.value : 0.0f;
            if (main > limit) main = std::max(limit, line_sum(lines[0], true));
        }
        const float pb_main = row ? pbh : pbv;
        main = clamp_size(main + pb_main, row ? min_w : min_h, row ? max_w : max_h) - pb_main;
    }

    // 4. Flexible lengths, line by line.
    for (const Line& line : lines) {
        float used = 0;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            used += items[k].hypothetical + items[k].margin_main_start + items[k].margin_main_end;
            if (k > line.begin) used += gap_main;
        }
        const bool grow = used < main;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            Item& it = items[k];
            const Node& cs = tree_.nodes[it.node].style;
            it.target = it.hypothetical;
            const float factor = grow ? cs.flex_grow : cs.flex_shrink;
            it.frozen = factor == 0 || (grow && it.basis > it.hypothetical) || (!grow && it.basis < it.hypothetical);
            if (used == main) it.frozen = true;
        }
        const float initial_free = main - used;
        for (int round = 0; round < 16; ++round) {
            float free = main;
            float factors = 0, scaled = 0;
            bool any = false;
            for (std::size_t k = line.begin; k < line.end; ++k) {
                Item& it = items[k];
                const Node& cs = tree_.nodes[it.node].style;
                free -= (it.frozen ? it.target : it.basis) + it.margin_main_start + it.margin_main_end;
                if (k > line.begin) free -= gap_main;
                if (!it.frozen) {
                    any = true;
                    factors += grow ? cs.flex_grow : cs.flex_shrink;
                    scaled += cs.flex_shrink * it.basis;
                }
            }
            if (!any) break;
            if (factors < 1.0f) {
                const float limited = initial_free * factors;
                if (std::abs(limited) < std::abs(free)) free = limited;
            }
            float violation = 0;
            for (std::size_t k = line.begin; k < line.end; ++k) {
                Item& it = items[k];
                if (it.frozen) continue;
                const Node& cs = tree_.nodes[it.node].style;
                float t = it.basis;
                if (grow && factors > 0) t += free * cs.flex_grow / factors;
                if (!grow && scaled > 0) t += free * (cs.flex_shrink * it.basis) / scaled;
                float clamped = t;
                if (it.max_main) clamped = std::min(clamped, *it.max_main);
                clamped = std::max(clamped, min_main_of(it));
                clamped = std::max(clamped, 0.0f);
                violation += clamped - t;
                it.target = clamped;
            }
            for (std::size_t k = line.begin; k < line.end; ++k) {
                Item& it = items[k];
                if (it.frozen) continue;
                float t = it.basis;
                const Node& cs = tree_.nodes[it.node].style;
                if (grow && factors > 0) t += free * cs.flex_grow / factors;
                if (!grow && scaled > 0) t += free * (cs.flex_shrink * it.basis) / scaled;
                if (violation == 0 || (violation > 0 && it.target > t) || (violation < 0 && it.target < t)) {
                    it.frozen = true;
                }
            }
        }
    }

    // 5. Cross sizes and line cross sizes.
    for (Line& line : lines) {
        for (std::size_t k = line.begin; k < line.end; ++k) {
            Item& it = items[k];
            const float margins = it.margin_cross_start + it.margin_cross_end;
            if (it.cross_style) {
                it.cross = *it.cross_style;
            } else if (row) {
                it.cross = compute(it.node, it.target, std::nullopt, Avail::definite(it.target),
                                   avail_cross.minus(margins), inner_w, inner_h, false).height;
            } else {
                it.cross = compute(it.node, std::nullopt, it.target, avail_cross.minus(margins),
                                   Avail::definite(it.target), inner_w, inner_h, false).width;
            }
            it.cross = clamp_size(it.cross, it.min_cross, it.max_cross);
            line.cross = std::max(line.cross, it.cross + margins);
        }
    }
    float cross;
    if (inner_cross) {
        cross = *inner_cross;
        if (!wrap) lines[0].cross = cross;
    } else {
        cross = 0;
        for (std::size_t l = 0; l < lines.size(); ++l) cross += lines[l].cross + (l > 0 ? gap_cross : 0.0f);
        const float pb_cross = row ? pbv : pbh;
        const float clamped = clamp_size(cross + pb_cross, row ? min_h : min_w, row ? max_h : max_w) - pb_cross;
        if (clamped != cross && !wrap) lines[0].cross = clamped;
        cross = clamped;
    }
    // Stretch.
    for (const Line& line : lines) {
        for (std::size_t k = line.begin; k < line.end; ++k) {
            Item& it = items[k];
            const Node& cs = tree_.nodes[it.node].style;
            const bool auto_cross = (row ? cs.height : cs.width).is_auto();
            if (st.align_items == AlignItems::Stretch && auto_cross) {
                it.cross = clamp_size(line.cross - it.margin_cross_start - it.margin_cross_end, it.min_cross,
                                      it.max_cross);
            }
        }
    }

    Size out;
    out.width = row ? main + pbh : cross + pbh;
    out.height = row ? cross + pbv : main + pbv;
    if (!perform) return out;

    // 6. Positions.
    const Opt final_inner_w = out.width - pbh, final_inner_h = out.height - pbv;
    float line_offset = 0;
    for (const Line& line : lines) {
        float used = 0;
        const std::size_t count = line.end - line.begin;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            used += items[k].target + items[k].margin_main_start + items[k].margin_main_end;
        }
        used += gap_main * static_cast<float>(count > 0 ? count - 1 : 0);
        const float free = main - used;
        float pos = 0, between = gap_main;
        switch (st.justify_content) {
            case JustifyContent::FlexStart: break;
            case JustifyContent::Center: pos = free / 2.0f; break;
            case JustifyContent::FlexEnd: pos = free; break;
            case JustifyContent::SpaceBetween:
                if (count > 1 && free > 0) between += free / static_cast<float>(count - 1);
                break;
        }
        for (std::size_t k = line.begin; k < line.end; ++k) {
            Item& it = items[k];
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
            child.local_x = (row ? main_pos : cross_pos) + pad_l;
            child.local_y = (row ? cross_pos : main_pos) + pad_t;
            const float cw = row ? it.target : it.cross, ch = row ? it.cross : it.target;
            compute(it.node, cw, ch, Avail::definite(cw), Avail::definite(ch), final_inner_w, final_inner_h, true);
            pos += it.target + it.margin_main_end + between;
        }
        line_offset += line.cross + gap_cross;
    }
    // Absolutely positioned children, inside the padding box.
    const float border_l = s(st.border.left), border_t = s(st.border.top);
    const float cb_w = out.width - s(st.border.left + st.border.right);
    const float cb_h = out.height - s(st.border.top + st.border.bottom);
    for (std::uint32_t k = 0; k < n.child_count; ++k) {
        const std::uint32_t c = tree_.children[n.first_child + k];
        const Node& cs = tree_.nodes[c].style;
        if (cs.display == Display::None || cs.position_type != PositionType::Absolute) continue;
        place_absolute(c, cb_w, cb_h, border_l, border_t, s(st.padding.left), s(st.padding.top));
    }
    return out;
}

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
    if (!w && l && r) w = cb_w - *l - *r - ml - mr;
    if (!h && t && b) h = cb_h - *t - *b - mt - mb;
    if (w) w = clamp_size(*w, min_w, max_w);
    if (h) h = clamp_size(*h, min_h, max_h);
    const Avail aw = Avail::definite(cb_w - l.value_or(0) - r.value_or(0) - ml - mr);
    const Avail ah = Avail::definite(cb_h - t.value_or(0) - b.value_or(0) - mt - mb);
    Size size = compute(i, w, h, aw, ah, cb_w, cb_h, false);
    size = compute(i, size.width, size.height, Avail::definite(size.width), Avail::definite(size.height), cb_w,
                   cb_h, true);
    if (l) n.local_x = offset_x + *l + ml;
    else if (r) n.local_x = offset_x + cb_w - *r - mr - size.width;
    else n.local_x = offset_x + static_x + ml;
    if (t) n.local_y = offset_y + *t + mt;
    else if (b) n.local_y = offset_y + cb_h - *b - mb - size.height;
    else n.local_y = offset_y + static_y + mt;
}

// What the ancestors of a node let show, in physical pixels.
struct ClipRect {
    float left = -kInf, right = kInf, top = -kInf, bottom = kInf;
};

// How far the children of a scrolling node reach past its padding box, on each axis.
void scroll_extent(LayoutTree& tree, LayoutNode& n, float scale) {
    const Node& st = n.style;
    n.scroll_max_x = n.scroll_max_y = 0;
    if (st.overflow_x != Overflow::Scroll && st.overflow_y != Overflow::Scroll) return;
    float right = 0, bottom = 0;
    for (std::uint32_t k = 0; k < n.child_count; ++k) {
        const LayoutNode& c = tree.nodes[tree.children[n.first_child + k]];
        if (c.style.display == Display::None) continue;
        right = std::max(right, c.local_x + c.local_width + c.style.margin.right * scale);
        bottom = std::max(bottom, c.local_y + c.local_height + c.style.margin.bottom * scale);
    }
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
    n.width = std::round(ax + n.local_width) - x0;
    n.height = std::round(ay + n.local_height) - y0;
    n.clip_left = clip.left;
    n.clip_right = clip.right;
    n.clip_top = clip.top;
    n.clip_bottom = clip.bottom;
    if (n.style.overflow_x != Overflow::Visible) {
        clip.left = std::max(clip.left, n.x + n.style.border.left * scale);
        clip.right = std::min(clip.right, n.x + n.width - n.style.border.right * scale);
    }
    if (n.style.overflow_y != Overflow::Visible) {
        clip.top = std::max(clip.top, n.y + n.style.border.top * scale);
        clip.bottom = std::min(clip.bottom, n.y + n.height - n.style.border.bottom * scale);
    }
    scroll_extent(tree, n, scale);
    const float offset_x = std::clamp(std::round(n.scroll_x * scale), 0.0f, n.scroll_max_x);
    const float offset_y = std::clamp(std::round(n.scroll_y * scale), 0.0f, n.scroll_max_y);
    for (std::uint32_t k = 0; k < n.child_count; ++k) {
        const std::uint32_t c = tree.children[n.first_child + k];
        if (tree.nodes[c].style.display == Display::None) continue;
        finish(tree, c, ax - offset_x, ay - offset_y, clip, scale);
    }
}

}  // namespace

void compute_layout(LayoutTree& tree, float viewport_width, float viewport_height, float scale) {
    for (LayoutNode& n : tree.nodes) n.shown = false;
    Layouter layouter(tree, scale);
    for (const std::uint32_t root : tree.roots) {
        if (tree.nodes[root].style.display == Display::None) continue;
        // A root stands against the viewport; one without insets sits at its top left.
        layouter.place_absolute(root, viewport_width, viewport_height, 0, 0, 0, 0);
        finish(tree, root, 0, 0, ClipRect{}, scale);
    }
}

}  // namespace engine::ui
