/*
 * Copies the simulation's miners onto the screen once per frame. The clocks and the Carpentry flag
 * are read once and hold for the whole pass; carried_load and place_miner then work out each
 * miner's placement, and the remaining lines only write it into components. The miner's own sprite
 * comes from the query, its ladder and lantern through the entities stored in Parts.
 */
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/platform/transform.hpp"
#include "game/korvalde/view/actors/miner_pose.hpp"
#include "game/korvalde/view/actors/miner_systems.hpp"
#include "game/korvalde/view/actors/parts.hpp"
#include "sim/mine_sim/data/tech.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/miner/miner.hpp"

namespace korvalde::view::actors {
namespace platform = engine::platform;
using platform::Transform;

void place_miners(engine::World& world) {
    const auto* factory = world.try_resource<mine_sim::factory::Factory>();
    // Without a Factory resource the load is drawn as a sack.
    const bool crates = factory != nullptr && factory->known.count(mine_sim::data::Tech::Carpentry) != 0;
    const double seconds = world.resource<engine::VirtualTime>().elapsed;
    const float alpha = world.resource<engine::FixedTime>().overstep_fraction();

    for (auto [e, miner, body, previous, bag, parts, sprite, transform] :
         world.query<const mine_sim::miner::Miner, const mine_sim::miner::Body, const mine_sim::miner::Previous,
                     const mine_sim::miner::Bag, const Parts, platform::Sprite, Transform>()) {
        const Load load = carried_load(bag, body.phase, crates);
        const MinerPlacement at = place_miner(miner.id, body, previous, load, seconds, alpha);
        // Only the source rectangle moves along the strip; the image stays the same.
        sprite.rect = strip_rect(at.frame);
        sprite.flip_x = at.flip;
        transform.translation = at.sprite;

        // A part entity that is gone leaves the miner working without it.
        if (auto* t = world.get_mut<Transform>(parts.ladder)) t->translation = at.ladder;
        // The ladder grows by showing more rows, not by scaling. Its anchor is the top centre, so
        // added rows extend downwards from the feet.
        if (auto* s = world.get_mut<platform::Sprite>(parts.ladder))
            s->rect = engine::Rect{{0.0f, 0.0f}, {LADDER_WIDTH, at.ladder_rows}};
        if (auto* v = world.get_mut<platform::Visibility>(parts.ladder))
            *v = at.ladder_shown ? platform::Visibility::Visible : platform::Visibility::Hidden;
        if (auto* t = world.get_mut<Transform>(parts.lantern)) t->translation = at.lantern;
    }
}

}  // namespace korvalde::view::actors
