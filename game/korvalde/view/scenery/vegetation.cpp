/*
 * Plans, builds and drops the plants along the surface. plan_column decides what a column grows
 * from the seed, the column and the terrain alone, so a dropped group comes back the same while
 * the terrain is unchanged. GroupBuilder turns those plans into sprites and records the entities,
 * stumps included, so that a whole group can be despawned at once. spawn_surface_scenery runs this
 * each frame: it clears everything after a world or pad change, drops distant groups, then builds
 * the missing ones.
 */
#include "game/korvalde/view/scenery/vegetation.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/world.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/platform/transform.hpp"
#include "game/korvalde/art/art_math.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/korvalde/view/draw_order.hpp"
#include "game/korvalde/view/scenery/scenery_art.hpp"
#include "game/korvalde/view/view_tiles.hpp"
#include "sim/mine_sim/num.hpp"
#include "sim/mine_sim/world/seeded.hpp"
#include "sim/mine_sim/world/surface.hpp"
#include "sim/mine_sim/world/trees.hpp"

namespace korvalde::view::scenery {
namespace {

namespace num = mine_sim::num;
using engine::platform::Sprite;
using engine::platform::Transform;

// The plant draws use only the low 32 bits, while natural_tree is given the whole seed.
std::uint64_t low_seed(std::uint64_t seed) { return seed & 0xFFFFFFFFu; }

// The column's independent draws in [0, 1), one per decision.
struct ColumnDraws {
    std::uint64_t seed;
    std::int32_t x;
    // Each decision passes its own j, so a plant that is skipped does not shift the draws of the
    // others.
    float operator()(std::int32_t j) const { return mine_sim::world::cell_value(seed ^ 0x7au, x, j); }
};

// floor(len r) mod len, the index of an art list of `len` entries.
std::uint32_t pick(std::size_t len, float r) {
    // With 9 entries, r = 0.5 gives 4.5 and so index 4. The remainder keeps the index in range
    // even if the product reaches len; len must not be zero.
    const auto n = static_cast<std::uint32_t>(len);
    return num::sat_u32(static_cast<float>(n) * r) % n;
}

bool in(std::int32_t x, std::int32_t lo, std::int32_t hi) { return x >= lo && x <= hi; }

// Heights are in tiles measured downward, so a height of 1.5 gives y = -48.
float ground_y(const mine_sim::world::Terrain& terrain, float px) {
    return -num::round_away(32.0f * mine_sim::world::surface_height(terrain, px / 32.0f));
}

// The default case serves both kinds of tree, which share one art list. The variant is not checked
// here; it has to come from pick with the size of the same list.
const art::SwayImages& images_of(const SceneryArt& art, const PlantPlan& plan) {
    switch (plan.kind) {
        case PlantKind::Bush: return art.bushes[plan.variant];
        case PlantKind::Grass: return art.grass[plan.variant];
        default: return art.trees[plan.variant];
    }
}

struct GroupBuilder {
    engine::World& world;
    const mine_sim::world::Terrain& terrain;
    const SceneryArt& art;
    std::vector<engine::Entity>& entities;

    // One swaying plant standing on the ground, showing the upright middle frame.
    engine::Entity spawn_scenery_sprite(const art::SwayImages& images, std::int32_t x, float dx, float sink,
                                        float z, float tint, bool mirrored) {
        // The ground is sampled at the rounded x, so the foot matches the spot where the sprite
        // really stands. Column 10 with dx 7.2 stands at x = 327.
        const float px = num::round_away(32.0f * static_cast<float>(x) + dx);
        const float py = ground_y(terrain, px) - sink;
        const float w = images.frame_size.x;
        const float h = images.frame_size.y;
        Sprite sprite;
        sprite.image = images.full;
        sprite.rect = engine::Rect{{2.0f * w, 0.0f}, {3.0f * w, h}};
        sprite.color = engine::platform::Color::linear(tint, tint, tint, 1.0f);
        sprite.anchor = engine::platform::ANCHOR_BOTTOM_CENTER;
        sprite.flip_x = mirrored;
        const engine::Entity e =
            world.spawn_with(std::move(sprite), Transform::from_xyz(px, py, z), Sways{0.011f * px, w, h});
        entities.push_back(e);
        return e;
    }

    // Starts hidden; update_trees shows it once the tree is no longer fully grown. The 5 px sink
    // equals the tree's own, so the two share a foot line.
    engine::Entity spawn_stump(std::int32_t x, float offset) {
        const float sx = num::round_away(32.0f * (static_cast<float>(x) + offset));
        Sprite sprite;
        sprite.image = art.stump;
        sprite.anchor = engine::platform::ANCHOR_BOTTOM_CENTER;
        const engine::Entity e = world.spawn_with(std::move(sprite), Transform::from_xyz(sx, ground_y(terrain, sx) - 5.0f, z::STUMP),
                                                  engine::platform::Visibility::Hidden);
        entities.push_back(e);
        return e;
    }

    void column(std::int32_t x) {
        const bool mirrored = column_mirrored(terrain.seed, x);
        for (const PlantPlan& plan : plan_column(terrain, x)) {
            const engine::Entity e =
                spawn_scenery_sprite(images_of(art, plan), x, plan.dx, plan.sink, plan.z, plan.tint, mirrored);
            if (plan.kind != PlantKind::Tree) continue;
            // dx is 32 times the offset, so dividing gives the offset back exactly.
            const engine::Entity stump = spawn_stump(x, plan.dx / 32.0f);
            // Only simulation trees get a Tree, so growth and felling never touch the background
            // ones. Stage 0 matches the full-size image just spawned, and update_trees corrects it
            // if the tree is still growing.
            world.insert(e, Tree{stump, plan.variant, x, 0});
        }
    }
};

void despawn_all(engine::World& world, const std::vector<engine::Entity>& entities) {
    for (const engine::Entity e : entities) world.despawn(e);
}

}  // namespace

// The falling copy calls this too, so both must use the same draw, number 40.
bool column_mirrored(std::uint64_t seed, std::int32_t x) { return ColumnDraws{low_seed(seed), x}(40) > 0.5f; }

bool on_pad(const mine_sim::world::Terrain& terrain, std::int32_t x) {
    // A pad from 10 to 14 covers columns 9 to 14. The subtraction is done in 64 bits so that it
    // cannot overflow at the lowest column.
    for (const mine_sim::world::Pad& pad : terrain.pads)
        if (std::int64_t{pad.from} - 1 <= x && x <= pad.to) return true;
    return false;
}

std::vector<PlantPlan> plan_column(const mine_sim::world::Terrain& terrain, std::int32_t x) {
    const std::uint64_t s = low_seed(terrain.seed);
    const ColumnDraws r{s, x};
    const float n = mine_sim::world::fbm_noise(s ^ 0x7bu, static_cast<float>(x) / 13.0f, 0.0f, 2);
    // From 12 columns out the plants thicken over the next ten.
    const float away = (std::fabs(static_cast<float>(x)) - 12.0f) / 10.0f;
    std::vector<PlantPlan> plants;

    // The factor is 0 up to 12 columns out, 0.5 at 17 and 1 from 22 on.
    const float e = std::clamp(away, 0.0f, 1.0f);
    // Near the centre the chance is a flat 0.16. Far out the noise makes groves and gaps: n = 0.8
    // gives 0.44, while n = 0.1 gives -0.05, which no draw can fall below.
    const float p = (n - 0.4f) * 0.7f * e + 0.16f;
    if (!in(x, -2, 3) && p > r(1))
        plants.push_back({PlantKind::BackgroundTree, pick(TREE_VARIANTS, r(2)), 30.0f * r(3), 12.0f,
                          r(4) + z::BACKGROUND_TREE, 0.42f});

    // The simulation's own test, so the tree on screen is the one a miner chops.
    if (const std::optional<float> offset = mine_sim::world::natural_tree(terrain.seed, x))
        plants.push_back({PlantKind::Tree, pick(TREE_VARIANTS, r(6)), 32.0f * *offset, 5.0f, r(8) + z::TREE, 1.0f});

    // Pads lose their bushes and grass, but trees planned above this line stay.
    if (on_pad(terrain, x)) return plants;
    // The limit of -0.2 lets bushes begin at 11 columns from the centre, a little before the trees
    // thicken.
    if (away > -0.2f && r(9) < 0.22f)
        plants.push_back({PlantKind::Bush, pick(BUSH_VARIANTS, r(10)), 30.0f * r(11), 4.0f, z::BUSH, 1.0f});
    if (r(12) < 0.5f && !in(x, -1, 2))
        plants.push_back({PlantKind::Grass, pick(GRASS_VARIANTS, r(14)), 30.0f * r(15), 3.0f,
                          r(13) < 0.45f ? z::GRASS_FRONT : z::GRASS_BEHIND, 1.0f});
    return plants;
}

void spawn_surface_scenery(engine::World& world, SurfacePlants& plants) {
    const auto& terrain = world.resource<mine_sim::world::Terrain>();
    // Read before the test rather than inside it, so that the cursor is consulted every frame
    // whatever the pad count says.
    const bool replaced = plants.replaced.any(world);
    if (replaced || terrain.pads.size() != plants.pads_seen) {
        // A pad changes the ground beside it and a new world changes everything.
        plants.pads_seen = terrain.pads.size();
        for (const auto& [g, entities] : plants.groups) despawn_all(world, entities);
        plants.groups.clear();
    }

    const engine::Rect& view = world.resource<camera::ViewArea>().rect;
    const TileSpan columns = tile_span(view.min.x, view.max.x, VIEW_MARGIN_COLUMNS);
    // Floor division keeps groups even across zero: columns -10 to 40 give groups -1 to 2, whereas
    // plain division would put column -1 in group 0.
    const std::int32_t g0 = art::floor_div(columns.first, GROUP_COLUMNS);
    const std::int32_t g1 = art::floor_div(columns.last, GROUP_COLUMNS);

    for (auto it = plants.groups.begin(); it != plants.groups.end();) {
        const std::int64_t g = it->first;
        // The slack stops small scrolls back and forth from rebuilding plants. With groups -1 to 2
        // in range, -3 to 4 are kept.
        if (g < std::int64_t{g0} - KEPT_GROUPS || g > std::int64_t{g1} + KEPT_GROUPS) {
            despawn_all(world, it->second);
            // Erasing returns the next entry, so the iterator is advanced by hand only when the
            // group stays.
            it = plants.groups.erase(it);
        } else {
            ++it;
        }
    }

    const auto& art = world.resource<SceneryArt>();
    for (std::int64_t g = g0; g <= g1; ++g) {
        const auto group = static_cast<std::int32_t>(g);
        if (plants.groups.contains(group)) continue;
        std::vector<engine::Entity> entities;
        GroupBuilder builder{world, terrain, art, entities};
        // Group -1 covers columns -16 to -1, the inverse of the floor division above.
        for (std::int32_t k = 0; k < GROUP_COLUMNS; ++k) builder.column(group * GROUP_COLUMNS + k);
        plants.groups.emplace(group, std::move(entities));
    }
}

}  // namespace korvalde::view::scenery
