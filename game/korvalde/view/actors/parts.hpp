#pragma once
// What the view adds to a miner: its stepladder and its lantern glow follow it as two
// separate sprites, the parts.
#include "engine/core/entity.hpp"
#include "engine/platform/image.hpp"

namespace korvalde::view::actors {

// The stepladder picture every ladder part shows (40 x 64), painted once at start.
struct LadderArt {
    engine::platform::ImageHandle image;
};

// On a miner once it is dressed; its absence marks a miner not yet seen.
struct Parts {
    engine::Entity ladder;
    engine::Entity lantern;
    bool operator==(const Parts&) const = default;
};

// On each part: the miner it follows.
struct Part {
    engine::Entity miner;
    bool operator==(const Part&) const = default;
};

}  // namespace korvalde::view::actors
