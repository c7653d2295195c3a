#include "engine/ui/layout_system.hpp"

#include <algorithm>
#include <vector>

#include "engine/platform/image.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image_node.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/node.hpp"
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

void insert_missing(World& world) {
    // Texts, images and buttons are nodes even when spawned without one.
    std::vector<Entity> missing;
    for (auto [e, t] : world.query<const Text>()) {
        if (!world.has<Node>(e)) missing.push_back(e);
    }
    for (auto [e, i] : world.query<const ImageNode>()) {
        if (!world.has<Node>(e)) missing.push_back(e);
    }
    for (auto [e, b] : world.query<const Button>()) {
        if (!world.has<Node>(e)) missing.push_back(e);
    }
    for (const Entity e : missing) {
        if (!world.has<Node>(e)) world.insert(e, Node{});
    }
    missing.clear();
    for (auto [e, node] : world.query<const Node>()) {
        static_cast<void>(node);
        if (!world.has<ComputedNode>(e)) missing.push_back(e);
    }
    for (const Entity e : missing) {
        auto& counter = world.resource_mut<UiStampCounter>();
        world.insert(e, UiSpawnStamp{counter.next++});
        world.insert(e, ComputedNode{});
    }
    missing.clear();
    for (auto [e, t] : world.query<const Text>()) {
        if (!world.has<TextCache>(e)) missing.push_back(e);
    }
    for (const Entity e : missing) world.insert(e, TextCache{});
}

}  // namespace

bool UiLayoutMemo::matches(const LayoutTree& tree, const std::vector<Entity>& entities,
                           const std::vector<std::uint32_t>& text_versions, float width, float height,
                           float scale) const {
    if (!valid || width != viewport_width || height != viewport_height || scale != this->scale) return false;
    if (entities != this->entities || text_versions != this->text_versions) return false;
    if (tree.roots != roots || tree.children != children || tree.nodes.size() != styles.size()) return false;
    for (std::size_t k = 0; k < tree.nodes.size(); ++k) {
        const LayoutNode& n = tree.nodes[k];
        const Shape& shape = shapes[k];
        if (!(n.style == styles[k]) || n.first_child != shape.first_child || n.child_count != shape.child_count ||
            (n.text != nullptr) != shape.text || n.content_width != shape.content_width ||
            n.content_height != shape.content_height) {
            return false;
        }
    }
    return true;
}

void UiLayoutMemo::remember(const LayoutTree& tree, const std::vector<Entity>& entities,
                            const std::vector<std::uint32_t>& text_versions, float width, float height,
                            float scale) {
    valid = true;
    viewport_width = width;
    viewport_height = height;
    this->scale = scale;
    this->entities = entities;
    this->text_versions = text_versions;
    roots = tree.roots;
    children = tree.children;
    styles.clear();
    shapes.clear();
    for (const LayoutNode& n : tree.nodes) {
        styles.push_back(n.style);
        shapes.push_back({n.first_child, n.child_count, n.text != nullptr, n.content_width, n.content_height});
    }
}

void layout_ui(World& world) {
    const UiViewport* viewport = world.try_resource<UiViewport>();
    if (viewport == nullptr) return;
    const float scale = world.try_resource<UiScale>() ? world.resource<UiScale>().effective() : 1.0f;
    const float physical_scale = scale * viewport->scale_factor;
    static_cast<void>(world.init_resource<UiStampCounter>());

    // Components are added before any pointer into a storage is kept.
    insert_missing(world);
    LayoutTree tree;
    std::vector<Entity> entities;
    std::vector<std::uint32_t> slot_of;  // entity index -> tree node
    const auto node_of = [&](Entity e) {
        if (e.index >= slot_of.size()) return kNoNode;
        const std::uint32_t id = slot_of[e.index];
        return id != kNoNode && entities[id] == e ? id : kNoNode;
    };
    tree.nodes.reserve(world.count<Node>());
    for (auto [e, node] : world.query<const Node>()) {
        const std::uint32_t id = tree.add(node);
        entities.push_back(e);
        if (e.index >= slot_of.size()) slot_of.resize(std::size_t{e.index} + 1, kNoNode);
        slot_of[e.index] = id;
    }
    for (auto [e, text, cache] : world.query<const Text, const TextCache>()) {
        if (const std::uint32_t id = node_of(e); id != kNoNode) tree.nodes[id].text = &cache.shaped;
    }
    if (const platform::Images* images = world.try_resource<platform::Images>()) {
        for (auto [e, image] : world.query<const ImageNode>()) {
            const std::uint32_t id = node_of(e);
            const platform::Image* data = images->get(image.image);
            if (id == kNoNode || data == nullptr) continue;
            tree.nodes[id].content_width = static_cast<float>(data->width) * physical_scale;
            tree.nodes[id].content_height = static_cast<float>(data->height) * physical_scale;
        }
    }
    std::vector<std::uint32_t> kids;
    for (auto [e, node, children] : world.query<const Node, const Children>()) {
        kids.clear();
        for (const Entity c : children.entities) {
            if (const std::uint32_t id = node_of(c); id != kNoNode) kids.push_back(id);
        }
        tree.set_children(node_of(e), kids);
    }
    std::vector<bool> has_parent(entities.size(), false);
    for (auto [e, node, parent] : world.query<const Node, const Parent>()) {
        if (node_of(parent.entity) != kNoNode) has_parent[node_of(e)] = true;
    }
    std::vector<std::pair<std::uint64_t, std::uint32_t>> roots;
    for (auto [e, node, stamp] : world.query<const Node, const UiSpawnStamp>()) {
        const std::uint32_t id = node_of(e);
        if (id != kNoNode && !has_parent[id]) roots.emplace_back(stamp.value, id);
    }
    std::sort(roots.begin(), roots.end());
    for (const auto& [stamp, id] : roots) tree.roots.push_back(id);

    // Texts are shaped only while displayed: a hidden one catches up when it is shown.
    std::vector<bool> displayed(tree.nodes.size(), false);
    {
        std::vector<std::uint32_t> pending(tree.roots.begin(), tree.roots.end());
        while (!pending.empty()) {
            const std::uint32_t id = pending.back();
            pending.pop_back();
            const LayoutNode& n = tree.nodes[id];
            if (n.style.display == Display::None) continue;
            displayed[id] = true;
            for (std::uint32_t k = 0; k < n.child_count; ++k) pending.push_back(tree.children[n.first_child + k]);
        }
    }
    Fonts* fonts = world.try_resource_mut<Fonts>();
    std::vector<std::uint32_t> text_version(tree.nodes.size(), 0);
    for (auto [e, text, cache] : world.query<const Text, TextCache>()) {
        const std::uint32_t id = node_of(e);
        if (id == kNoNode) continue;
        if (displayed[id]) refresh_text(fonts, text, world.get<TextFont>(e), cache, physical_scale);
        const TextLayout* layout = world.get<TextLayout>(e);
        const bool centred = layout != nullptr && layout->justify == Justify::Center;
        text_version[id] = cache.shapings * 2 + (centred ? 1u : 0u);
    }

    // Nothing that layout reads changed: last frame's results stand.
    UiLayoutMemo& memo = world.init_resource<UiLayoutMemo>();
    if (memo.matches(tree, entities, text_version, viewport->width, viewport->height, physical_scale)) return;
    memo.remember(tree, entities, text_version, viewport->width, viewport->height, physical_scale);

    compute_layout(tree, viewport->width, viewport->height, physical_scale);

    // Stacking: roots in order, each node below its children, later siblings above.
    std::vector<std::uint32_t> stack_index(tree.nodes.size(), 0);
    std::uint32_t next = 0;
    std::vector<std::uint32_t> pending;
    for (auto it = tree.roots.rbegin(); it != tree.roots.rend(); ++it) pending.push_back(*it);
    while (!pending.empty()) {
        const std::uint32_t id = pending.back();
        pending.pop_back();
        stack_index[id] = next++;
        const LayoutNode& n = tree.nodes[id];
        for (std::uint32_t k = n.child_count; k-- > 0;) pending.push_back(tree.children[n.first_child + k]);
    }

    for (auto [e, computed] : world.query<const ComputedNode>()) {
        const std::uint32_t id = node_of(e);
        if (id == kNoNode) continue;
        const LayoutNode& n = tree.nodes[id];
        ComputedNode next_value;
        next_value.shown = n.shown;
        if (n.shown) {
            next_value.x = n.x;
            next_value.y = n.y;
            next_value.width = n.width;
            next_value.height = n.height;
            next_value.clip_left = n.clip_left;
            next_value.clip_right = n.clip_right;
        }
        next_value.stack_index = stack_index[id];
        next_value.scale = physical_scale;
        // Written only when it moved, so change detection means something.
        if (!(computed == next_value)) *world.get_mut<ComputedNode>(e) = next_value;
    }
    for (auto [e, cache] : world.query<const TextCache>()) {
        const std::uint32_t id = node_of(e);
        if (id == kNoNode || !tree.nodes[id].shown) continue;
        const float width = tree.nodes[id].text_width;
        const TextLayout* layout = world.get<TextLayout>(e);
        const Justify justify = layout != nullptr ? layout->justify : Justify::Left;
        if (cache.wrap_width == width && cache.justify == justify) continue;
        TextCache& c = *world.get_mut<TextCache>(e);
        c.wrap_width = width;
        c.justify = justify;
        c.lines = wrap_text(c.shaped, width);
        c.glyphs = place_glyphs(c.shaped, c.lines, width, justify);
    }
}

}  // namespace engine::ui
