#include "engine/ui/layout_system.hpp"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/platform/image.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/entity_slots.hpp"
#include "engine/ui/image_node.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/scroll.hpp"
#include "engine/ui/text.hpp"

namespace engine::ui {

namespace {

// Reshapes a text when its string, font, size or the UI scale changed; never for colour.
void refresh_text(Fonts* fonts, const Text& text, const TextFont* font, TextCache& cache, float scale) {
    const FontHandle handle = font != nullptr ? font->font : FontHandle{};
    const float pixel_size = (font != nullptr ? font->size : 20.0f) * scale;
    const bool stale = cache.shapings == 0 || cache.source != text.value || cache.font != handle ||
                       cache.pixel_size != pixel_size;
    if (!stale) return;
    if (fonts == nullptr || !fonts->contains(handle)) {
        cache.shaped = ShapedText{};
    } else {
        cache.shaped = shape_text(*fonts, handle, pixel_size, text.value);
    }
    cache.source = text.value;
    cache.font = handle;
    cache.pixel_size = pixel_size;
    cache.shapings += 1;
    cache.wrap_width = -1;  // lines and glyphs follow on the next placement
}

// Whether some entity has A but not B (cheap: no lookups by type per entity).
template <class A, class B>
bool some_lack(World& world) {
    std::size_t both = 0;
    for (auto item : world.query<const A, const B>()) {
        static_cast<void>(item);
        ++both;
    }
    return both != world.count<A>();
}

template <class A, class B>
void insert_where_missing(World& world, const std::function<B()>& make) {
    if (!some_lack<A, B>(world)) return;
    std::vector<Entity> missing;
    for (auto [e, a] : world.query<const A>()) {
        if (!world.has<B>(e)) missing.push_back(e);
    }
    for (const Entity e : missing) world.insert(e, make());
}

void insert_missing(World& world) {
    // Texts, images and buttons are nodes even when spawned without one.
    insert_where_missing<Text, Node>(world, [] { return Node{}; });
    insert_where_missing<ImageNode, Node>(world, [] { return Node{}; });
    insert_where_missing<Button, Node>(world, [] { return Node{}; });
    insert_where_missing<Button, Hovered>(world, [] { return Hovered{}; });
    if (some_lack<Node, ComputedNode>(world)) {
        std::vector<Entity> missing;
        for (auto [e, node] : world.query<const Node>()) {
            if (!world.has<ComputedNode>(e)) missing.push_back(e);
        }
        for (const Entity e : missing) {
            auto& counter = world.resource_mut<UiStampCounter>();
            world.insert(e, UiSpawnStamp{counter.next++});
            world.insert(e, ComputedNode{});
        }
    }
    insert_where_missing<Text, TextCache>(world, [] { return TextCache{}; });
}

// The world's UI nodes as one layout tree, and the entity of every tree node.
struct UiForest {
    LayoutTree tree;
    std::vector<Entity> entities;
    EntitySlots slots;  // entity -> tree node
    std::uint32_t node_of(Entity e) const { return slots.find(e); }
};
static_assert(EntitySlots::NONE == NO_NODE);

// Every node with its text and image content and its children; the roots (nodes without
// a parent node) in spawn order. Texts point into the world's TextCache storage, so no
// component may be added until the layout is done.
UiForest collect_forest(World& world, float physical_scale) {
    UiForest forest;
    LayoutTree& tree = forest.tree;
    tree.nodes.reserve(world.count<Node>());
    for (auto [e, node] : world.query<const Node>()) {
        const std::uint32_t id = tree.add(node);
        forest.entities.push_back(e);
        forest.slots.set(e, id);
    }
    for (auto [e, text, cache] : world.query<const Text, const TextCache>()) {
        if (const std::uint32_t id = forest.node_of(e); id != NO_NODE) tree.nodes[id].text = &cache.shaped;
    }
    if (const platform::Images* images = world.try_resource<platform::Images>()) {
        for (auto [e, image] : world.query<const ImageNode>()) {
            const std::uint32_t id = forest.node_of(e);
            const platform::Image* data = images->get(image.image);
            if (id == NO_NODE || data == nullptr) continue;
            tree.nodes[id].content_width = static_cast<float>(data->width) * physical_scale;
            tree.nodes[id].content_height = static_cast<float>(data->height) * physical_scale;
        }
    }
    for (auto [e, scroll] : world.query<const ScrollPosition>()) {
        if (const std::uint32_t id = forest.node_of(e); id != NO_NODE) {
            tree.nodes[id].scroll_x = scroll.x;
            tree.nodes[id].scroll_y = scroll.y;
        }
    }
    std::vector<std::uint32_t> kids;
    for (auto [e, node, children] : world.query<const Node, const Children>()) {
        kids.clear();
        for (const Entity c : children.entities) {
            if (const std::uint32_t id = forest.node_of(c); id != NO_NODE) kids.push_back(id);
        }
        tree.set_children(forest.node_of(e), kids);
    }
    std::vector<bool> has_parent(forest.entities.size(), false);
    for (auto [e, node, parent] : world.query<const Node, const Parent>()) {
        if (forest.node_of(parent.entity) != NO_NODE) has_parent[forest.node_of(e)] = true;
    }
    std::vector<std::pair<std::uint64_t, std::uint32_t>> roots;
    for (auto [e, node, stamp] : world.query<const Node, const UiSpawnStamp>()) {
        const std::uint32_t id = forest.node_of(e);
        if (id != NO_NODE && !has_parent[id]) roots.emplace_back(stamp.value, id);
    }
    std::sort(roots.begin(), roots.end());
    for (const auto& [stamp, id] : roots) tree.roots.push_back(id);
    return forest;
}

// The nodes under a root with no display-none node on the way.
std::vector<bool> displayed_nodes(const LayoutTree& tree) {
    std::vector<bool> displayed(tree.nodes.size(), false);
    std::vector<std::uint32_t> pending(tree.roots.begin(), tree.roots.end());
    while (!pending.empty()) {
        const std::uint32_t id = pending.back();
        pending.pop_back();
        const LayoutNode& n = tree.nodes[id];
        if (n.style.display == Display::None) continue;
        displayed[id] = true;
        for (std::uint32_t k = 0; k < n.child_count; ++k) pending.push_back(tree.children[n.first_child + k]);
    }
    return displayed;
}

// Per tree node: whether its text is centred, and a version that changes whenever its
// shaping or its justification does.
struct TextStates {
    std::vector<bool> centred;
    std::vector<std::uint32_t> version;
};

// Texts are shaped only while displayed: a hidden one catches up when it is shown.
TextStates refresh_texts(World& world, const UiForest& forest, float physical_scale) {
    const std::size_t count = forest.tree.nodes.size();
    const std::vector<bool> displayed = displayed_nodes(forest.tree);
    Fonts* fonts = world.try_resource_mut<Fonts>();
    TextStates states{std::vector<bool>(count, false), std::vector<std::uint32_t>(count, 0)};
    for (auto [e, layout] : world.query<const TextLayout>()) {
        if (const std::uint32_t id = forest.node_of(e); id != NO_NODE)
            states.centred[id] = layout.justify == Justify::Center;
    }
    std::vector<const TextFont*> text_font(count, nullptr);
    for (auto [e, font] : world.query<const TextFont>()) {
        if (const std::uint32_t id = forest.node_of(e); id != NO_NODE) text_font[id] = &font;
    }
    for (auto [e, text, cache] : world.query<const Text, TextCache>()) {
        const std::uint32_t id = forest.node_of(e);
        if (id == NO_NODE) continue;
        if (displayed[id]) refresh_text(fonts, text, text_font[id], cache, physical_scale);
        states.version[id] = cache.shapings * 2 + (states.centred[id] ? 1u : 0u);
    }
    return states;
}

// Each root's subtree in preorder, which is also the stacking order: roots in order,
// each node below its children, later siblings above earlier ones.
struct Stacking {
    std::vector<std::uint32_t> stack_index;            // per tree node
    std::vector<std::uint32_t> root_of;                // per tree node: index into roots, or NO_NODE
    std::vector<std::vector<std::uint32_t>> preorder;  // per root
};

Stacking stacking_order(const LayoutTree& tree) {
    Stacking out{std::vector<std::uint32_t>(tree.nodes.size(), 0),
                 std::vector<std::uint32_t>(tree.nodes.size(), NO_NODE),
                 std::vector<std::vector<std::uint32_t>>(tree.roots.size())};
    std::uint32_t next = 0;
    for (std::size_t r = 0; r < tree.roots.size(); ++r) {
        std::vector<std::uint32_t> pending{tree.roots[r]};
        while (!pending.empty()) {
            const std::uint32_t id = pending.back();
            pending.pop_back();
            out.stack_index[id] = next++;
            out.root_of[id] = static_cast<std::uint32_t>(r);
            out.preorder[r].push_back(id);
            const LayoutNode& n = tree.nodes[id];
            for (std::uint32_t k = n.child_count; k-- > 0;) pending.push_back(tree.children[n.first_child + k]);
        }
    }
    return out;
}

// Per node of a root's subtree in preorder, what its layout reads.
UiLayoutMemo::Inputs layout_inputs(const UiForest& forest, const std::vector<std::uint32_t>& nodes,
                                   const std::vector<std::uint32_t>& text_version) {
    UiLayoutMemo::Inputs in;
    for (const std::uint32_t id : nodes) {
        const LayoutNode& n = forest.tree.nodes[id];
        in.entities.push_back(forest.entities[id]);
        in.styles.push_back(n.style);
        in.shape.insert(in.shape.end(), {n.child_count, text_version[id], n.text != nullptr ? 1u : 0u});
        in.contents.insert(in.contents.end(), {n.content_width, n.content_height, n.scroll_x, n.scroll_y});
    }
    return in;
}

bool same_inputs(const UiLayoutMemo::Inputs& in, const UiForest& forest, const std::vector<std::uint32_t>& nodes,
                 const std::vector<std::uint32_t>& text_version) {
    if (in.entities.size() != nodes.size()) return false;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const LayoutNode& n = forest.tree.nodes[nodes[k]];
        if (!(in.entities[k] == forest.entities[nodes[k]]) || in.shape[3 * k] != n.child_count ||
            in.shape[3 * k + 1] != text_version[nodes[k]] || in.shape[3 * k + 2] != (n.text != nullptr ? 1u : 0u) ||
            in.contents[4 * k] != n.content_width || in.contents[4 * k + 1] != n.content_height ||
            in.contents[4 * k + 2] != n.scroll_x || in.contents[4 * k + 3] != n.scroll_y ||
            !(in.styles[k] == n.style)) {
            return false;
        }
    }
    return true;
}

// A root whose subtree reads exactly what it read last frame keeps its results; the
// others are dirty (by root index) and the memo remembers what they read now.
std::vector<bool> dirty_roots(UiLayoutMemo& memo, const UiForest& forest, const Stacking& stacking,
                              const std::vector<std::uint32_t>& text_version, const UiViewport& viewport,
                              float physical_scale) {
    const LayoutTree& tree = forest.tree;
    const bool same_viewport = memo.viewport_width == viewport.width && memo.viewport_height == viewport.height &&
                               memo.scale == physical_scale;
    std::vector<bool> dirty(tree.roots.size(), false);
    std::unordered_map<Entity, UiLayoutMemo::Inputs> kept;
    for (std::size_t r = 0; r < tree.roots.size(); ++r) {
        const Entity root = forest.entities[tree.roots[r]];
        const auto old = memo.roots.find(root);
        if (same_viewport && old != memo.roots.end() &&
            same_inputs(old->second, forest, stacking.preorder[r], text_version)) {
            kept.emplace(root, std::move(old->second));
            continue;
        }
        dirty[r] = true;
        kept.emplace(root, layout_inputs(forest, stacking.preorder[r], text_version));
    }
    memo.viewport_width = viewport.width;
    memo.viewport_height = viewport.height;
    memo.scale = physical_scale;
    memo.roots = std::move(kept);  // roots that are gone are forgotten
    return dirty;
}

// ComputedNode from the layout where a dirty root's subtree changed it; elsewhere only
// the stack index and visibility can change, when earlier roots came or went.
void write_computed(World& world, const UiForest& forest, const Stacking& stacking, const std::vector<bool>& dirty,
                    float physical_scale) {
    for (auto [e, computed] : world.query<const ComputedNode>()) {
        const std::uint32_t id = forest.node_of(e);
        if (id == NO_NODE) continue;
        const std::uint32_t root = stacking.root_of[id];
        const std::uint32_t stack_index = stacking.stack_index[id];
        if (root == NO_NODE || !dirty[root]) {
            if (computed.stack_index != stack_index) world.get_mut<ComputedNode>(e)->stack_index = stack_index;
            if (root == NO_NODE && computed.shown) world.get_mut<ComputedNode>(e)->shown = false;
            continue;
        }
        const LayoutNode& n = forest.tree.nodes[id];
        ComputedNode next_value;
        next_value.shown = n.shown;
        if (n.shown) {
            next_value.x = n.x;
            next_value.y = n.y;
            next_value.width = n.width;
            next_value.height = n.height;
            next_value.clip_left = n.clip_left;
            next_value.clip_right = n.clip_right;
            next_value.clip_top = n.clip_top;
            next_value.clip_bottom = n.clip_bottom;
            next_value.scroll_max_x = n.scroll_max_x;
            next_value.scroll_max_y = n.scroll_max_y;
        }
        next_value.stack_index = stack_index;
        next_value.scale = physical_scale;
        // Written only when it moved, so change detection means something.
        if (!(computed == next_value)) *world.get_mut<ComputedNode>(e) = next_value;
    }
}

// Lines and glyphs of the shown texts laid out again, where their width or justification moved.
void wrap_texts(World& world, const UiForest& forest, const Stacking& stacking, const std::vector<bool>& dirty,
                const std::vector<bool>& centred) {
    for (auto [e, cache] : world.query<const TextCache>()) {
        const std::uint32_t id = forest.node_of(e);
        if (id == NO_NODE) continue;
        const std::uint32_t root = stacking.root_of[id];
        if (root == NO_NODE || !dirty[root] || !forest.tree.nodes[id].shown) continue;
        const float width = forest.tree.nodes[id].text_width;
        const Justify justify = centred[id] ? Justify::Center : Justify::Left;
        if (cache.wrap_width == width && cache.justify == justify) continue;
        TextCache& c = *world.get_mut<TextCache>(e);
        c.wrap_width = width;
        c.justify = justify;
        c.lines = wrap_text(c.shaped, width);
        c.glyphs = place_glyphs(c.shaped, c.lines, width, justify);
    }
}

}  // namespace

void layout_ui(World& world) {
    const UiViewport* viewport = world.try_resource<UiViewport>();
    if (viewport == nullptr) return;
    const float scale = world.try_resource<UiScale>() ? world.resource<UiScale>().effective() : 1.0f;
    const float physical_scale = scale * viewport->scale_factor;
    static_cast<void>(world.init_resource<UiStampCounter>());

    // Components are added before any pointer into a storage is kept.
    insert_missing(world);
    UiForest forest = collect_forest(world, physical_scale);
    const TextStates texts = refresh_texts(world, forest, physical_scale);
    const Stacking stacking = stacking_order(forest.tree);
    UiLayoutMemo& memo = world.init_resource<UiLayoutMemo>();
    const std::vector<bool> dirty = dirty_roots(memo, forest, stacking, texts.version, *viewport, physical_scale);

    std::vector<std::uint32_t> dirty_ids;
    for (std::size_t r = 0; r < dirty.size(); ++r) {
        if (dirty[r]) dirty_ids.push_back(forest.tree.roots[r]);
    }
    forest.tree.roots = std::move(dirty_ids);
    compute_layout(forest.tree, viewport->width, viewport->height, physical_scale);

    write_computed(world, forest, stacking, dirty, physical_scale);
    wrap_texts(world, forest, stacking, dirty, texts.centred);
}

}  // namespace engine::ui
