#pragma once
// The glow over every gallery lamp near the view. The halos are a pool of sprites that
// move from lamp to lamp as the view scrolls; the pool grows and shrinks to the lamps in range.
#include <cstdint>
#include <vector>

#include "engine/core/geometry.hpp"

namespace engine {
class World;
}

namespace mine_sim::world {
struct Terrain;
}

namespace korvalde::view::scenery {

inline constexpr std::int32_t LAMP_MARGIN_TILES = 2;
inline constexpr float LAMP_HALO_SIZE = 92.0f;
inline constexpr float LAMP_HALO_ALPHA = 0.42f;

// Marker of a gallery lamp's glow sprite.
struct LampHalo {
    bool operator==(const LampHalo&) const = default;
};

// The halo positions of the lamp tiles within two tiles of `view`, row by row from the top,
// left to right; rows above ground are never scanned.
std::vector<engine::Vec3> lamp_halo_positions(const mine_sim::world::Terrain& terrain, const engine::Rect& view);

// Update, last of the scenery chain.
void place_lamp_halos(engine::World& world);

}  // namespace korvalde::view::scenery
