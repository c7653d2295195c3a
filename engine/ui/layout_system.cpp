#include "engine/ui/layout_system.hpp"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/platform/image.hpp"
#include "engine/ui/image_node.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/text.hpp"

namespace engine::ui {

namespace {

struct Scratch {
    LayoutTree tree;
    std::vector<Entity> entities;
    std::unordered_map<Entity, std::uint32_t> index;
};

// Reshapes a text when its string, font, size or the UI scale changed; never for colour.
void refresh_text(World& world, Fonts& fonts, Entity e, float scale) {
    const Text& text = *world.get<Text>(e);
    const TextFont* font = world.get<TextFont>(e);
    TextCache* cache = world.get_mut<TextCache>(e);
    const FontHandle handle = font != nullptr ? font->font : FontHandle{};
    const float pixel_size = (font != nullptr ? font->size : 20.0f) * scale;
    const bool stale = cache->shapings == 0 || world.changed<Text>(e) || cache->font != handle ||
                       cache->pixel_size != pixel_size;
    if (!stale) return;
    if (!fonts.contains(handle)) {
        cache->shaped = ShapedText{};
    } else {
        cache->shaped = shape_text(fonts, handle, pixel_size, text.value);
    }
    cache->font = handle;
    cache->pixel_size = pixel_size;
    cache->shapings += 1;
    cache->wrap_width = -1;  // lines and glyphs follow on the next placement
}

}  // namespace

void layout_ui(World& world) {
    const UiViewport* viewport = world.try_resource<UiViewport>();
    if (viewport == nullptr) return;
    const float scale = world.try_resource<UiScale>() ? world.resource<UiScale>().value : 1.0f;
    const float physical_scale = scale * viewport->scale_factor;

    static_cast<void>(world.init_resource<UiStampCounter>());
    Scratch s;
    for (auto [e, node] : world.query<const Node>()) {
        static_cast<void>(node);
        s.entities.push_back(e);
    }
    // Components are added before any pointer into a storage is kept.
    for (const Entity e : s.entities) {
        if (!world.has<UiSpawnStamp>(e)) {
            auto& counter = world.resource_mut<UiStampCounter>();
            world.insert(e, UiSpawnStamp{counter.next++});
        }
        if (world.has<Text>(e) && !world.has<TextCache>(e)) world.insert(e, TextCache{});
        if (!world.has<ComputedNode>(e)) world.insert(e, ComputedNode{});
    }
    if (Fonts* fonts = world.try_resource_mut<Fonts>()) {
        for (const Entity e : s.entities) {
            if (world.has<Text>(e)) refresh_text(world, *fonts, e, physical_scale);
        }
    }

    const platform::Images* images = world.try_resource<platform::Images>();
    s.tree.nodes.reserve(s.entities.size());
    for (std::size_t k = 0; k < s.entities.size(); ++k) {
        const Entity e = s.entities[k];
        const std::uint32_t id = s.tree.add(*world.get<Node>(e));
        s.index.emplace(e, id);
        if (world.has<Text>(e)) s.tree.nodes[id].text = &world.get<TextCache>(e)->shaped;
        if (const ImageNode* image = world.get<ImageNode>(e); image != nullptr && images != nullptr) {
            if (const platform::Image* data = images->get(image->image)) {
                s.tree.nodes[id].content_width = static_cast<float>(data->width) * physical_scale;
                s.tree.nodes[id].content_height = static_cast<float>(data->height) * physical_scale;
            }
        }
    }
    std::vector<std::pair<std::uint64_t, std::uint32_t>> roots;
    std::vector<std::uint32_t> kids;
    for (std::size_t k = 0; k < s.entities.size(); ++k) {
        const Entity e = s.entities[k];
        const std::uint32_t id = static_cast<std::uint32_t>(k);
        const Parent* parent = world.get<Parent>(e);
        if (parent == nullptr || !s.index.contains(parent->entity)) {
            roots.emplace_back(world.get<UiSpawnStamp>(e)->value, id);
        }
        kids.clear();
        if (const Children* children = world.get<Children>(e)) {
            for (const Entity c : children->entities) {
                if (const auto it = s.index.find(c); it != s.index.end()) kids.push_back(it->second);
            }
        }
        s.tree.set_children(id, kids);
    }
    std::sort(roots.begin(), roots.end());
    for (const auto& [stamp, id] : roots) s.tree.roots.push_back(id);

    compute_layout(s.tree, viewport->width, viewport->height, physical_scale);

    // Stacking: roots in order, each node below its children, later siblings above.
    std::vector<std::uint32_t> stack_index(s.tree.nodes.size(), 0);
    std::uint32_t next = 0;
    std::vector<std::uint32_t> pending;
    for (auto it = s.tree.roots.rbegin(); it != s.tree.roots.rend(); ++it) pending.push_back(*it);
    while (!pending.empty()) {
        const std::uint32_t id = pending.back();
        pending.pop_back();
        stack_index[id] = next++;
        const LayoutNode& n = s.tree.nodes[id];
        for (std::uint32_t k = n.child_count; k-- > 0;) pending.push_back(s.tree.children[n.first_child + k]);
    }

    for (std::size_t k = 0; k < s.entities.size(); ++k) {
        const Entity e = s.entities[k];
        const LayoutNode& n = s.tree.nodes[k];
        ComputedNode computed;
        computed.shown = n.shown;
        if (n.shown) {
            computed.x = n.x;
            computed.y = n.y;
            computed.width = n.width;
            computed.height = n.height;
            computed.clip_left = n.clip_left;
            computed.clip_right = n.clip_right;
        }
        computed.stack_index = stack_index[k];
        computed.scale = physical_scale;
        if (!(*world.get<ComputedNode>(e) == computed)) *world.get_mut<ComputedNode>(e) = computed;

        if (n.text != nullptr && n.shown) {
            const TextCache& cache = *world.get<TextCache>(e);
            const TextLayout* layout = world.get<TextLayout>(e);
            const Justify justify = layout != nullptr ? layout->justify : Justify::Left;
            if (cache.wrap_width != n.text_width || cache.justify != justify) {
                TextCache& c = *world.get_mut<TextCache>(e);
                c.wrap_width = n.text_width;
                c.justify = justify;
                c.lines = wrap_text(c.shaped, n.text_width);
                c.glyphs = place_glyphs(c.shaped, c.lines, n.text_width, justify);
            }
        }
    }
}

}  // namespace engine::ui
