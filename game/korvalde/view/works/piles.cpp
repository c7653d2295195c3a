/*
 * Keeps a pool of icon sprites in step with the materials waiting at untouched building sites. On
 * each run sync_piles asks pile_icons for the full list of wanted icons, built from simulation
 * state alone, then hands them out to the existing Pile entities. Surplus entities are removed and
 * missing ones spawned, so no sprite belongs to a fixed building or item.
 */
#include "game/korvalde/view/works/piles.hpp"

#include <cstddef>
#include <utility>

#include "engine/core/world.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/platform/transform.hpp"
#include "game/korvalde/view/draw_order.hpp"
#include "game/korvalde/view/scenery/sprite_writes.hpp"
#include "game/korvalde/view/works/anchor.hpp"
#include "game/korvalde/view/works/works_art.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace korvalde::view::works {
namespace {

using engine::platform::Sprite;
using engine::platform::Transform;

// Three on the bottom row, two over their gaps, then up to three more from over the middle.
constexpr std::array<engine::Vec2, MAX_PILE_ICONS> ICON_OFFSETS{
    {{0.0f, 0.0f}, {13.0f, 0.0f}, {26.0f, 0.0f}, {6.5f, 9.0f}, {19.5f, 9.0f}, {13.0f, 18.0f}, {26.0f, 18.0f}, {39.0f, 18.0f}}};

// Other stages make get_if return null. The exact test against 0.0f ends the pile with the first
// bit of progress.
bool waiting_site(const mine_sim::factory::Building& b) {
    const auto* site = std::get_if<mine_sim::factory::Stage::Site>(&b.stage.value);
    return site != nullptr && site->built == 0.0f;
}

}  // namespace

// Halves rounding up, without the overflow that (c + 1) / 2 would have at the largest c: 5 gives 2
// + 1 = 3, and 17 gives 9, cut to 8. The cap also keeps the index into ICON_OFFSETS in range.
std::uint32_t pile_icon_count(std::uint32_t c) { return std::min(c / 2 + c % 2, MAX_PILE_ICONS); }

std::vector<PileIcon> pile_icons(const mine_sim::factory::Factory& factory, const mine_sim::world::Terrain& terrain,
                                 const mine_sim::mine::Mine& mine) {
    std::vector<PileIcon> icons;
    for (const mine_sim::factory::Building& b : factory.buildings) {
        if (!waiting_site(b)) continue;
        const engine::Vec2 corner = building_rect(b, terrain, mine).min;
        // A gallery site lies behind the opaque gallery at the surface's depth.
        const bool gallery = mine_sim::factory::gallery_place(b) != nullptr;
        std::uint32_t column = 0;
        for (const mine_sim::Item item : mine_sim::ALL_ITEMS) {
            const std::uint32_t n = pile_icon_count(b.input[item]);
            if (n == 0) continue;
            // The column number advances only for items that have icons, so absent items leave no
            // gap. With the corner at x = 100, the second column starts at 100 + 14 + 48 = 162.
            const float m = corner.x + PILE_LEFT + PILE_COLUMN_STEP * static_cast<float>(column++);
            const float e = corner.y + PILE_BOTTOM;
            for (std::uint32_t i = 0; i < n; ++i)
                icons.push_back({item, {m + ICON_OFFSETS[i].x, e + ICON_OFFSETS[i].y, z::pile_icon(i, gallery)}});
        }
    }
    return icons;
}

void sync_piles(engine::World& world) {
    const std::vector<PileIcon> icons =
        pile_icons(world.resource<mine_sim::factory::Factory>(), world.resource<mine_sim::world::Terrain>(),
                   world.resource<mine_sim::mine::Mine>());
    const auto& art = world.resource<WorksArt>();
    std::size_t used = 0;
    // With 5 sprites and 3 icons, three are reused and two despawned; with 3 sprites and 5 icons,
    // used ends at 3 and the loop below spawns the other two.
    for (auto [e, pile, transform] : world.query<const Pile, Transform>()) {
        if (used == icons.size()) {
            world.despawn(e);
            continue;
        }
        const PileIcon& icon = icons[used++];
        // Both image and position are rewritten, since this entity may have shown another item
        // elsewhere on the last run.
        scenery::set_sprite_image(world, e, art.items[mine_sim::item_index(icon.item)]);
        transform.translation = icon.at;
    }
    for (; used < icons.size(); ++used) {
        const PileIcon& icon = icons[used];
        Sprite sprite;
        sprite.image = art.items[mine_sim::item_index(icon.item)];
        world.spawn_with(Pile{}, std::move(sprite), Transform::from_xyz(icon.at.x, icon.at.y, icon.at.z));
    }
}

}  // namespace korvalde::view::works
