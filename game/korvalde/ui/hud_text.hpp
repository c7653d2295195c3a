#pragma once
// The HUD's texts built from the game's figures, apart from the systems that show them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry.hpp"
#include "sim/mine_sim/miner/miner.hpp"
#include "sim/mine_sim/store.hpp"

namespace korvalde::ui {

// "08:10" from the daylight's hour; minutes in steps of ten.
std::string clock_text(float hour);
// "24 ks/min": unloads per minute over the recent window.
std::string rate_text(const mine_sim::Store& store, std::uint64_t tick);
// "125 %".
std::string scale_text(float ui_scale);

struct DebugFigures {
    double fps = 0.0;
    std::uint64_t tick = 0;
    std::uint64_t dug = 0;
    std::size_t chunk_views = 0;
    std::size_t chunks_painting = 0;
    std::size_t chunks_cached = 0;
    float zoom = 0.0f;
    engine::Vec2 centre;  // in tiles, rows down
    std::size_t sprites = 0;
    std::size_t chunks_edited = 0;
};

struct MinerLine {
    std::uint32_t id = 0;
    std::string name;
    std::uint32_t level = 0;
    mine_sim::miner::Trait quirk = mine_sim::miner::Trait::Steady;
    float x = 0.0f, y = 0.0f;
    std::uint32_t load = 0;
    std::uint32_t limit = 0;  // what the bag holds at most now
    std::string phase;
};

// Two lines of figures, then one line per miner in ascending id.
std::string debug_text(const DebugFigures& figures, std::vector<MinerLine> miners);

}  // namespace korvalde::ui
