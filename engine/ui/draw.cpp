/*
 * Rebuilds the renderer's UI draw list from nothing on each call. draw_ui first brings the atlas
 * image up to date, then gathers the components of the shown nodes into one item per node, sorts
 * the items by stack index and appends their quads. The computed boxes are only read here, so
 * layout and stacking must be up to date before the call. The image upload comes first because the
 * texture coordinates are worked out from the atlas's present size.
 */
#include "engine/ui/draw.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/ui_draw.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/entity_slots.hpp"
#include "engine/ui/image_node.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/text.hpp"

namespace engine::ui {

namespace {

using platform::Color;

// Uploads new glyphs: in place when the atlas only gained glyphs, whole when it grew.
void sync_atlas(World& world, Fonts& fonts, platform::Images& images) {
    // A new GlyphAtlasImage holds no image, so the first call takes the whole-upload path below.
    GlyphAtlasImage& held = world.init_resource<GlyphAtlasImage>();
    GlyphAtlas& atlas = fonts.atlas();
    // Taking the dirty rect clears it in the atlas. It is taken before the choice below so that a
    // whole upload uses it up too and the next call does not copy the same texels again.
    const PixelRect dirty = [&] {
        const AtlasRect r = atlas.take_dirty();
        return PixelRect{r.x, r.y, r.width, r.height};
    }();
    const auto w = static_cast<std::uint32_t>(atlas.width()), h = static_cast<std::uint32_t>(atlas.height());
    // A whole new image is made when there is none yet, when the atlas has grown and the old image
    // is too small, or when the store no longer holds the handle.
    if (held.image.is_null() || held.generation != atlas.generation() || !images.contains(held.image)) {
        held.image = images.add(platform::Image::srgb(w, h, atlas.rgba()));
        held.generation = atlas.generation();
        return;
    }
    if (dirty.empty()) return;
    platform::Image* image = images.get_mut(held.image, dirty);
    for (int row = dirty.y; row < dirty.y + dirty.height; ++row) {
        // Four bytes per texel: with w = 1024, row 2 and dirty.x = 3 the offset is (2 * 1024 + 3)
        // * 4 = 8204. One offset serves both buffers because the image was made with the atlas's
        // width.
        const std::size_t at = (static_cast<std::size_t>(row) * w + static_cast<std::size_t>(dirty.x)) * 4;
        std::copy_n(atlas.rgba().begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::size_t>(dirty.width) * 4,
                    image->bytes.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

// A rect takes a single border width, so the widest side stands for all four; max_corner does the
// same for the radius.
float max_side(const Sides& s) { return std::max(std::max(s.left, s.right), std::max(s.top, s.bottom)); }
float max_corner(const Corners& c) {
    return std::max(std::max(c.top_left, c.top_right), std::max(c.bottom_left, c.bottom_right));
}

}  // namespace

void draw_ui(World& world) {
    platform::UiDrawList& list = world.init_resource<platform::UiDrawList>();
    list.clear();
    const UiViewport* viewport = world.try_resource<UiViewport>();
    platform::Images* images = world.try_resource_mut<platform::Images>();
    Fonts* fonts = world.try_resource_mut<Fonts>();
    // The list is already cleared here, so a world without a viewport or images draws no interface
    // rather than the last one.
    if (viewport == nullptr || images == nullptr) return;
    if (fonts != nullptr) sync_atlas(world, *fonts, *images);
    // Looked up after sync_atlas, which may have just inserted the resource. It stays null when
    // there has never been a font store.
    const GlyphAtlasImage* atlas = world.try_resource<GlyphAtlasImage>();

    // One pass per component type; nothing is inserted below, so the pointers stay valid.
    struct Item {
        std::uint32_t stack = 0;
        const ComputedNode* computed = nullptr;
        const Node* node = nullptr;
        // From here down a null pointer means that the entity lacks the component.
        const BackgroundColor* background = nullptr;
        const BorderColor* border = nullptr;
        const ImageNode* image = nullptr;
        const TextCache* text = nullptr;
        const TextColor* text_color = nullptr;
    };
    std::vector<Item> items;
    EntitySlots slots;
    for (auto [e, node, computed] : world.query<const Node, const ComputedNode>()) {
        // A hidden node gets no slot, so item_of returns null for it and the passes below drop its
        // components as well.
        if (!computed.shown) continue;
        // The slot is the index the item is about to take, so this must come before the push.
        slots.set(e, static_cast<std::uint32_t>(items.size()));
        items.push_back({computed.stack_index, &computed, &node});
    }
    const auto item_of = [&](Entity e) -> Item* {
        const std::uint32_t slot = slots.find(e);
        return slot == EntitySlots::NONE ? nullptr : &items[slot];
    };
    for (auto [e, v] : world.query<const BackgroundColor>()) {
        if (Item* it = item_of(e)) it->background = &v;
    }
    for (auto [e, v] : world.query<const BorderColor>()) {
        if (Item* it = item_of(e)) it->border = &v;
    }
    for (auto [e, v] : world.query<const ImageNode>()) {
        if (Item* it = item_of(e)) it->image = &v;
    }
    // Asks for Text as well, so a TextCache on an entity without Text is not drawn.
    for (auto [e, t, v] : world.query<const Text, const TextCache>()) {
        if (Item* it = item_of(e)) it->text = &v;
    }
    for (auto [e, v] : world.query<const TextColor>()) {
        if (Item* it = item_of(e)) it->text_color = &v;
    }
    // Sorting moves the items and makes the slots stale, so the lookups by entity must be finished
    // by now. Items with equal stack indices come out in no fixed order.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.stack < b.stack; });

    // No clip when all four sides are infinite. Otherwise the sides are held to the viewport,
    // which also makes an infinite side finite before the cast to int. In a 640 by 360 viewport a
    // clip with only left = 100 set gives x 100, y 0, width 540, height 360. Sides that cross give
    // a size of zero.
    const auto clip_of = [&](const ComputedNode& c) -> std::optional<PixelRect> {
        if (std::isinf(c.clip_left) && std::isinf(c.clip_right) && std::isinf(c.clip_top) && std::isinf(c.clip_bottom))
            return std::nullopt;
        const float left = std::max(c.clip_left, 0.0f), right = std::min(c.clip_right, viewport->width);
        const float top = std::max(c.clip_top, 0.0f), bottom = std::min(c.clip_bottom, viewport->height);
        return PixelRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(std::max(right - left, 0.0f)),
                         static_cast<int>(std::max(bottom - top, 0.0f))};
    };

    for (const Item& item : items) {
        const ComputedNode& c = *item.computed;
        const Node& node = *item.node;
        const auto clip = clip_of(c);
        const Rect rect = Rect::from_size({c.x, c.y}, {c.width, c.height});
        const BackgroundColor* bg = item.background;
        const BorderColor* border = item.border;
        // Style lengths are unscaled while the computed box is in physical pixels, hence the
        // factor on borders, radii and padding.
        const float border_width = max_side(node.border) * c.scale;
        const bool has_border = border != nullptr && border->color.a > 0 && border_width > 0;
        // A visible border needs the quad even when the background is missing or transparent.
        if ((bg != nullptr && bg->color.a > 0) || has_border) {
            list.rect(rect, bg != nullptr ? bg->color : platform::TRANSPARENT, max_corner(node.border_radius) * c.scale,
                      has_border ? border_width : 0.0f, has_border ? border->color : platform::TRANSPARENT);
            // The clip goes on the last quad of the list, so this must directly follow the call
            // that appended it.
            list.quads.back().clip = clip;
        }
        if (const ImageNode* image = item.image; image != nullptr && !image->image.is_null()) {
            const float l = (node.border.left + node.padding.left) * c.scale;
            const float t = (node.border.top + node.padding.top) * c.scale;
            const float r = (node.border.right + node.padding.right) * c.scale;
            const float b = (node.border.bottom + node.padding.bottom) * c.scale;
            // The image fills the box inside border and padding, stretched to it, since the
            // texture coordinates cover the whole image.
            const Rect inner{{c.x + l, c.y + t}, {c.x + c.width - r, c.y + c.height - b}};
            list.image(inner, image->image, {{0, 0}, {1, 1}}, image->color);
            list.quads.back().clip = clip;
        }
        const TextCache* text = item.text;
        if (text != nullptr && atlas != nullptr && fonts != nullptr) {
            const TextColor* tc = item.text_color;
            const Color color = tc != nullptr ? tc->color : platform::WHITE;
            // Text is the last thing drawn for an item, so moving on to the next item skips
            // nothing else.
            if (color.a <= 0) continue;
            const float ox = c.x + (node.border.left + node.padding.left) * c.scale;
            const float oy = c.y + (node.border.top + node.padding.top) * c.scale;
            const float aw = static_cast<float>(fonts->atlas().width());
            const float ah = static_cast<float>(fonts->atlas().height());
            for (const PlacedGlyph& g : text->glyphs) {
                const Glyph& glyph = fonts->glyph(g.glyph);
                // An empty rect is a blank such as a space, or a glyph that the atlas could not
                // take; its advance still counted when the text was laid out.
                if (glyph.rect.width == 0 || glyph.rect.height == 0) continue;
                // The pen is rounded before the whole-pixel bitmap offset is added, so texels fall
                // on whole pixels: 10.3 + 4.4 = 14.7 becomes 15, and a left offset of 1 puts the
                // quad at 16.
                const float x = std::round(ox + g.x) + static_cast<float>(glyph.left);
                // The top offset counts upward from the baseline while y runs down, so it is
                // subtracted.
                const float y = std::round(oy + g.baseline) - static_cast<float>(glyph.top);
                const Rect quad = Rect::from_size({x, y}, {static_cast<float>(glyph.rect.width),
                                                           static_cast<float>(glyph.rect.height)});
                const Rect uv{{static_cast<float>(glyph.rect.x) / aw, static_cast<float>(glyph.rect.y) / ah},
                              {static_cast<float>(glyph.rect.x + glyph.rect.width) / aw,
                               static_cast<float>(glyph.rect.y + glyph.rect.height) / ah}};
                list.image(quad, atlas->image, uv, color);
                list.quads.back().clip = clip;
            }
        }
    }
}

}  // namespace engine::ui
