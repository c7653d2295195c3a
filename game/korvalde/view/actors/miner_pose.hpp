#pragma once
// Which frame of its strip a miner shows and where its sprite and parts stand: pure
// functions of the simulation's miner components, so the rules can be checked without a
// window.
#include <cstdint>

#include "engine/core/geometry.hpp"
#include "sim/mine_sim/miner/miner.hpp"

namespace korvalde::view::actors {

// What the strip shows on the miner's back.
enum class Load : std::uint8_t { None, Sack, Crate };

// The stepladder picture's size; its source rectangle never reaches below the picture.
inline constexpr float LADDER_WIDTH = 40.0f;
inline constexpr float LADDER_HEIGHT = 64.0f;

// Frame k of a strip: columns 64 k .. 64 k + 63 of its picture.
engine::Rect strip_rect(std::uint32_t frame);

// A load on the way to the store or to a building: a crate once carpentry is known
// (`crates`), a sack before.
Load carried_load(const mine_sim::miner::Bag& bag, const mine_sim::miner::Phase& phase, bool crates);

// The frame 0 .. 63 of the miner's strip. `seconds` is the virtual clock: the standing
// breath stops while the game is paused.
std::uint32_t miner_frame(std::uint32_t id, const mine_sim::miner::Body& body,
                          const mine_sim::miner::Previous& previous, Load load, double seconds);

struct MinerPlacement {
    std::uint32_t frame = 0;
    bool flip = false;    // mirrored: the miner faces left
    engine::Vec3 sprite;  // the strip sprite's bottom centre
    bool ladder_shown = false;
    float ladder_rows = 1.0f;  // rows of the ladder picture shown, from its top
    engine::Vec3 ladder;       // the ladder sprite's top centre, at the raised feet
    engine::Vec3 lantern;      // the glow's centre, ahead of the head
    bool operator==(const MinerPlacement&) const = default;
};

// `alpha` is the fixed step's overstep fraction: the miner is drawn that far from its
// previous position to its current one, on whole world pixels.
MinerPlacement place_miner(std::uint32_t id, const mine_sim::miner::Body& body,
                           const mine_sim::miner::Previous& previous, Load load, double seconds, float alpha);

}  // namespace korvalde::view::actors
