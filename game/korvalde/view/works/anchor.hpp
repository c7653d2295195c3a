#pragma once
// Where a building's sprite stands in the world. Shared by everything that draws or picks
// a building, so that they all place it the same way.
#include "engine/core/geometry.hpp"
#include "sim/mine_sim/data/kind.hpp"
#include "sim/mine_sim/factory/building.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace korvalde::view::works {

struct Anchor {
    engine::Vec2 at;  // the sprite's minimum corner, whole world pixels
    bool flip = false;          // drawn mirrored (the left side of a gallery)
    bool operator==(const Anchor&) const = default;
};

// The sprite's width and height in world pixels.
engine::Vec2 sprite_size(mine_sim::data::Kind kind);

// The kind is separate from the place so that a building not built yet can be placed.
// Stops the program for a gallery place on a level the mine does not have.
Anchor building_anchor(mine_sim::data::Kind kind, const mine_sim::factory::Place& place,
                       const mine_sim::world::Terrain& terrain, const mine_sim::mine::Mine& mine);

// From the anchor to the anchor plus the sprite size; the flip does not change it.
engine::Rect building_rect(const mine_sim::factory::Building& building,
                                     const mine_sim::world::Terrain& terrain, const mine_sim::mine::Mine& mine);

}  // namespace korvalde::view::works
