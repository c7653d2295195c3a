#pragma once
// The structures around the shaft: headframe with its hoist wheel, log cabin, store shed
// with its heaps, props, lamp posts and five night lights. Their places are constants of
// the view; they stand on the flat ground around the shaft (world y 0) and never move.
#include <array>
#include <cstdint>

#include "engine/core/entity.hpp"
#include "engine/platform/image.hpp"
#include "game/korvalde/art/canvas.hpp"
#include "sim/mine_sim/item.hpp"

namespace engine {
class World;
}

namespace korvalde::view::scenery {

// The hoist wheel's sprite; its strip holds eight frames of 40 x 40.
struct Wheel {
    bool operator==(const Wheel&) const = default;
};

// A store heap's sprite, showing the stock of `item` in eight stages of 44 x 52.
struct Heap {
    mine_sim::Item item = mine_sim::Item::Earth;
    bool operator==(const Heap&) const = default;
};

// Back row, front row, back, front, ...: pair k / 2 stands 47 px right of the previous one.
inline constexpr std::array<mine_sim::Item, 8> HEAP_ITEMS{
    mine_sim::Item::Earth,  mine_sim::Item::Coal, mine_sim::Item::Stone,  mine_sim::Item::Iron,
    mine_sim::Item::Copper, mine_sim::Item::Gold, mine_sim::Item::Fossil, mine_sim::Item::Amethyst};

// The canvas as a new image; a sprite with it anchored at its bottom-left corner at
// (x, y, z), white, unrotated.
engine::Entity spawn_painted_sprite(engine::World& world, art::Canvas canvas, float x, float y, float z);

// Startup: spawns all of it (needs GlowArt).
void spawn_scenery(engine::World& world);

}  // namespace korvalde::view::scenery
