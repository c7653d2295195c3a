/*
 * Builds the list of quads to draw for one camera in three passes: collect visible items with
 * their world-space corners, sort small keys by z and order number, then write vertices and merge
 * neighbouring draws. The buffers are members reused across frames, and so is the map of order
 * numbers, which keeps ties in z stable. Sprites and material quads share the same item list, so
 * they interleave by z.
 */
#include "engine/platform/render_world.hpp"

#include <algorithm>

#include "engine/platform/material.hpp"
#include "engine/platform/sprite.hpp"

namespace engine::platform {
namespace {

// Generation in the high half, index in the low half: index 5 of generation 2 gives 8589934597. An
// entity that reuses an index therefore gets a new key and a new order number. The cleanup in
// extract unpacks the same layout.
std::uint64_t key(Entity e) { return (std::uint64_t{e.generation} << 32) | e.index; }

// Tests the bounding box of the corners, so a rotated quad near a corner of the view may be kept
// although none of it shows. Touching an edge counts as inside.
bool outside(const SpriteVertex (&c)[4], const Rect& view) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return x1 < view.min.x || x0 > view.max.x || y1 < view.min.y || y0 > view.max.y;
}

// The local box x0..x1 by y0..y1 through `m`, counter-clockwise from its bottom left; v0 is
// the texture row at the box's top.
void place_corners(SpriteVertex (&out)[4], const Affine2& m, float x0, float x1, float y0, float y1, float u0, float u1,
                   float v0, float v1, Color c) {
    const float xs[4] = {x0, x1, x1, x0};
    const float ys[4] = {y0, y0, y1, y1};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v1, v1, v0, v0};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = m.apply({xs[i], ys[i]});
        out[i] = SpriteVertex{p.x, p.y, us[i], vs[i], c.r, c.g, c.b, c.a};
    }
}

}  // namespace

Affine2 global_affine(const World& world, Entity e) {
    const Transform* t = world.get<Transform>(e);
    Affine2 m = t ? Affine2::from(*t) : Affine2{};
    // Each ancestor is applied outside what has been built so far; one without a Transform acts as
    // identity. The walk ends at the first entity without a Parent, so the chain must not contain
    // a cycle.
    for (const Parent* p = world.get<Parent>(e); p; p = world.get<Parent>(p->entity)) {
        const Transform* pt = world.get<Transform>(p->entity);
        if (pt) m = Affine2::from(*pt).then_child(m);
    }
    return m;
}

// The nearest ancestor-or-self setting other than Inherited decides, so a Visible child of a
// Hidden parent is still drawn. A missing Visibility counts as Inherited.
bool is_visible(const World& world, Entity e) {
    for (Entity cur = e;;) {
        const Visibility* v = world.get<Visibility>(cur);
        if (v && *v == Visibility::Hidden) return false;
        if (v && *v == Visibility::Visible) return true;
        const Parent* p = world.get<Parent>(cur);
        if (!p) return true;
        cur = p->entity;
    }
}

// Numbers are handed out when extract first meets an entity and then kept. Among entities first
// met in the same frame, sprites are numbered in query order, before material quads without a
// sprite.
std::uint64_t WorldExtractor::order_of(Entity e) {
    const auto [it, fresh] = orders_.try_emplace(key(e), next_order_);
    if (fresh) ++next_order_;
    return it->second;
}

const WorldFrame& WorldExtractor::extract(World& world, const Camera2d& camera, const Transform& camera_transform,
                                          Vec2 target_size) {
    const Images& images = world.resource<Images>();
    const Materials* materials = world.try_resource<Materials>();
    const Rect view = visible_world(camera, camera_transform, target_size);
    items_.clear();

    const bool has_parents = world.count<Parent>() > 0;
    const bool has_visibility = world.count<Visibility>() > 0;
    const auto place = [&](Entity e, const Transform& t) { return has_parents ? global_affine(world, e) : Affine2::from(t); };
    // With neither component in the world the walk could only answer true, so it is skipped.
    const auto visible = [&](Entity e) { return (!has_visibility && !has_parents) || is_visible(world, e); };

    // Neighbouring sprites mostly share an image: remember the last lookup.
    std::uint32_t cached_id = 0;
    const Image* cached = nullptr;
    for (auto [e, sprite, transform] : world.query<const Sprite, const Transform>()) {
        // Numbered before any skipping, so a sprite that was hidden or off screen keeps
        // its place among later spawns.
        const std::uint64_t order = order_of(e);
        if (!visible(e)) continue;
        const std::uint32_t image_id = sprite.image ? sprite.image.id() : images.white().id();
        if (image_id != cached_id) {
            cached_id = image_id;
            cached = images.get(image_id);
        }
        const Image* image = cached;
        // The size check also protects the divisions below from zero.
        if (!image || image->width == 0 || image->height == 0) continue;
        const float iw = static_cast<float>(image->width);
        const float ih = static_cast<float>(image->height);
        const Rect r = sprite.rect.value_or(Rect{{0.0f, 0.0f}, {iw, ih}});
        const Vec2 size = sprite.custom_size.value_or(r.size());
        // A rect from x 16 to 32 in a 64 pixel wide image gives u 0.25 to 0.5.
        float u0 = r.min.x / iw, u1 = r.max.x / iw;
        float v0 = r.min.y / ih, v1 = r.max.y / ih;  // v0 at the rect's top
        // Mirrored before the flips, so flip_y acts on the corrected rows: 0.25 becomes 0.75.
        if (image->render_target) {  // drawn bottom-up
            v0 = 1.0f - v0;
            v1 = 1.0f - v1;
        }
        if (sprite.flip_x) std::swap(u0, u1);
        if (sprite.flip_y) std::swap(v0, v1);
        // For a width of 100, a centred anchor gives -50 to 50 and an anchor x of -0.5 gives 0 to
        // 100.
        const float x0 = (-0.5f - sprite.anchor.x) * size.x, x1 = (0.5f - sprite.anchor.x) * size.x;
        const float y0 = (-0.5f - sprite.anchor.y) * size.y, y1 = (0.5f - sprite.anchor.y) * size.y;
        const Affine2 m = place(e, transform);
        // Sorting uses m.z, which includes the parents' z. Material id 0 marks the item as a
        // sprite for the batching below.
        Item item{m.z, order, image_id, 0, {}};
        place_corners(item.corners, m, x0, x1, y0, y1, u0, u1, v0, v1, sprite.color);
        if (outside(item.corners, view)) continue;
        items_.push_back(item);
    }
    if (materials) {
        for (auto [e, quad, transform] : world.query<const MaterialQuad, const Transform>()) {
            const std::uint64_t order = order_of(e);
            if (!visible(e) || !materials->contains(quad.material)) continue;
            const Affine2 m = place(e, transform);
            Item item{m.z, order, 0, quad.material.id(), {}};
            place_corners(item.corners, m, -0.5f, 0.5f, -0.5f, 0.5f, 0.0f, 1.0f, 0.0f, 1.0f, WHITE);
            if (outside(item.corners, view)) continue;
            items_.push_back(item);
        }
    }

    // Sort small keys rather than the items themselves.
    keys_.clear();
    keys_.reserve(items_.size());
    for (std::uint32_t i = 0; i < items_.size(); ++i) keys_.push_back(SortKey{items_[i].z, i, items_[i].order});
    std::sort(keys_.begin(), keys_.end(), [](const SortKey& x, const SortKey& y) {
        // std::sort is not stable, but order numbers differ between entities, so two entities at
        // equal z keep their places.
        return x.z != y.z ? x.z < y.z : x.order < y.order;
    });

    frame_.camera = camera_transform.translation.xy();
    frame_.scale = camera.scale;
    frame_.vertices.clear();
    frame_.commands.clear();
    frame_.vertices.reserve(items_.size() * 4);
    sprites_ = 0;
    for (const SortKey& k : keys_) {
        const Item& item = items_[k.item];
        // Taken before the insert, so it is the index of this item's first quad: 8 vertices
        // already present give quad 2.
        const auto quad = static_cast<std::uint32_t>(frame_.vertices.size() / 4);
        frame_.vertices.insert(frame_.vertices.end(), item.corners, item.corners + 4);
        if (item.material_id == 0) {
            ++sprites_;
            DrawCommand* last = frame_.commands.empty() ? nullptr : &frame_.commands.back();
            // Only direct neighbours in draw order merge, since joining others would break the z
            // order. Images A, A, B, A give three commands with counts 2, 1, 1. A material quad
            // always gets its own command and ends the run.
            if (last && last->material_id == 0 && last->image_id == item.image_id) {
                ++last->quad_count;
                continue;
            }
        }
        frame_.commands.push_back(DrawCommand{quad, 1, item.image_id, item.material_id});
    }

    // Forget the spawn order of entities that no longer draw.
    if (orders_.size() > 2 * (world.count<Sprite>() + world.count<MaterialQuad>()) + 4096) {
        // With 100 sprites and no material quads this sweep starts above 4296 entries, so its cost
        // is not paid each frame. Hidden and off-screen entities keep their numbers.
        for (auto it = orders_.begin(); it != orders_.end();) {
            const Entity e{static_cast<std::uint32_t>(it->first), static_cast<std::uint32_t>(it->first >> 32)};
            if (world.alive(e) && (world.has<Sprite>(e) || world.has<MaterialQuad>(e)))
                ++it;
            else
                it = orders_.erase(it);
        }
    }
    // Refers to a member that the next extract call overwrites.
    return frame_;
}

}  // namespace engine::platform
