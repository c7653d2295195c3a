/*
 * Gives each simulated miner its sprites and removes sprites whose miner is gone. The ladder
 * picture is painted once into a resource that dressing needs; a dressed miner carries the strip
 * sprite on its own entity, while ladder and lantern are spawned as separate entities. The links
 * run both ways: Parts on the miner names its two sprites, and Part on each sprite names the
 * miner. A missing Parts triggers dressing, a Part without its Miner triggers removal.
 */
#include <utility>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/platform/transform.hpp"
#include "game/korvalde/art/images.hpp"
#include "game/korvalde/art/people/ladder.hpp"
#include "game/korvalde/art/people/look.hpp"
#include "game/korvalde/art/people/strip.hpp"
#include "game/korvalde/view/actors/miner_pose.hpp"
#include "game/korvalde/view/actors/miner_systems.hpp"
#include "game/korvalde/view/actors/parts.hpp"
#include "game/korvalde/view/draw_order.hpp"
#include "game/korvalde/view/light/lantern.hpp"
#include "game/korvalde/view/scenery/glow_art.hpp"
#include "sim/mine_sim/miner/miner.hpp"

namespace korvalde::view::actors {
namespace {

namespace platform = engine::platform;

constexpr float LANTERN_SIZE = 64.0f;
constexpr float LANTERN_ALPHA = 0.2f;

}  // namespace

void build_ladder_art(engine::World& world) {
    auto& images = world.resource_mut<platform::Images>();
    world.insert_resource(LadderArt{art::canvas_image(art::people::paint_ladder(), images)});
}

void dress_new_miners(engine::World& world) {
    const auto* ladder_art = world.try_resource<LadderArt>();
    // Nothing has been marked yet, so the same miners are found again on a later run.
    if (ladder_art == nullptr) return;
    // Gathered first, so that no spawn or insert happens while the query is being walked.
    std::vector<std::pair<engine::Entity, std::uint32_t>> fresh;
    for (auto [e, miner] : world.query<const mine_sim::miner::Miner>())
        if (!world.has<Parts>(e)) fresh.emplace_back(e, miner.look);
    if (fresh.empty()) return;

    const auto* glow = world.try_resource<scenery::GlowArt>();
    auto& images = world.resource_mut<platform::Images>();
    for (const auto& [miner, look] : fresh) {
        // The look is read only here: a later change of miner.look does not repaint the strip.
        const auto strip = art::canvas_image(art::people::miner_strip(art::people::miner_look(look)), images);

        platform::Sprite ladder_sprite;
        ladder_sprite.image = ladder_art->image;
        ladder_sprite.anchor = platform::ANCHOR_TOP_CENTER;
        // One row is the least place_miners sets; it also unhides the ladder once the miner is
        // raised enough.
        ladder_sprite.rect = engine::Rect{{0.0f, 0.0f}, {LADDER_WIDTH, 1.0f}};
        const engine::Entity ladder =
            world.spawn_with(Part{miner}, std::move(ladder_sprite),
                             platform::Transform::from_xyz(0.0f, 0.0f, z::LADDER), platform::Visibility::Hidden);

        platform::Sprite lantern_sprite;
        lantern_sprite.color = platform::Color::srgb(1.0f, 0.9f, 0.66f, 1.0f);
        lantern_sprite.custom_size = engine::Vec2{LANTERN_SIZE, LANTERN_SIZE};
        // Without the glow picture the sprite would be a white square: keep it hidden.
        if (glow != nullptr) lantern_sprite.image = glow->glow;
        const engine::Entity lantern =
            world.spawn_with(Part{miner}, light::Halo{LANTERN_ALPHA, false}, std::move(lantern_sprite),
                             platform::Transform::from_xyz(0.0f, 0.0f, z::HALO),
                             glow != nullptr ? platform::Visibility::Visible : platform::Visibility::Hidden);

        platform::Sprite sprite;
        sprite.image = strip;
        sprite.anchor = platform::ANCHOR_BOTTOM_CENTER;
        sprite.rect = strip_rect(0);
        world.insert(miner, std::move(sprite));
        world.insert(miner, platform::Transform{});
        // Marks the miner as dressed, so the next run skips it. place_miners queries for Parts,
        // Sprite and Transform together.
        world.insert(miner, Parts{ladder, lantern});
    }
}

void despawn_orphan_views(engine::World& world) {
    std::vector<engine::Entity> orphans;
    // Searched from the parts' side, so a ladder is still found when its lantern is already gone,
    // and the other way round.
    for (auto [e, part] : world.query<const Part>())
        if (!world.has<mine_sim::miner::Miner>(part.miner)) orphans.push_back(e);
    for (const engine::Entity e : orphans) world.despawn(e);
}

}  // namespace korvalde::view::actors
