#pragma once
// The materials delivered to a construction site that has seen no work yet, shown beside
// it as one small stack of item icons per item. The icons are a pool of sprites reused
// from frame to frame.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/geometry.hpp"
#include "sim/mine_sim/item.hpp"

namespace engine {
class World;
}

namespace mine_sim::factory {
struct Factory;
}
namespace mine_sim::mine {
struct Mine;
}
namespace mine_sim::world {
struct Terrain;
}

namespace korvalde::view::works {

inline constexpr std::uint32_t MAX_PILE_ICONS = 8;  // per column
inline constexpr float PILE_COLUMN_STEP = 48.0f;
inline constexpr float PILE_LEFT = 14.0f;   // the first column's left from the building's left
inline constexpr float PILE_BOTTOM = 11.0f;  // the bottom row's centres above the building's bottom

// Marker of a pile icon sprite.
struct Pile {
    bool operator==(const Pile&) const = default;
};

struct PileIcon {
    mine_sim::Item item = mine_sim::Item::Earth;
    engine::Vec3 at;
    bool operator==(const PileIcon&) const = default;
};

// Icons in a column of c delivered items: one per two, at most eight.
std::uint32_t pile_icon_count(std::uint32_t c);
// Building by building in the factory's order, items in item order, icons bottom row first.
std::vector<PileIcon> pile_icons(const mine_sim::factory::Factory& factory, const mine_sim::world::Terrain& terrain,
                                 const mine_sim::mine::Mine& mine);

// Update, after the camera.
void sync_piles(engine::World& world);

}  // namespace korvalde::view::works
