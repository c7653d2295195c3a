/*
 * Pure text building: each function gets its figures as arguments and touches no world, so the
 * same input gives the same string. Rounding is left to the helpers of the format header.
 */
#include "game/korvalde/ui/hud_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/korvalde/ui/format.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::ui {

namespace num = mine_sim::num;

std::string clock_text(float hour) {
    // The remainder turns hour 24 into 00.
    const std::uint32_t hours = num::sat_u32(hour) % 24;
    // The fraction is counted in sixths of an hour and cut down, not rounded: 8.2 leaves 0.2,
    // times 6 is 1.2, so one step of ten and "08:10".
    const std::uint32_t minutes = 10 * num::sat_u32((hour - std::trunc(hour)) * 6.0f);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02u:%02u", static_cast<unsigned>(hours), static_cast<unsigned>(minutes));
    return buffer;
}

std::string rate_text(const mine_sim::Store& store, std::uint64_t tick) {
    return whole_text(mine_sim::store_rate(store, tick)) + " ks/min";
}

std::string scale_text(float ui_scale) { return whole_text(ui_scale * 100.0f) + " %"; }

std::string debug_text(const DebugFigures& f, std::vector<MinerLine> miners) {
    std::string out = whole_text(static_cast<float>(f.fps)) + " fps   tick " + std::to_string(f.tick) +
                      "   dlaždice " + std::to_string(f.dug) + "   chunky " + std::to_string(f.chunk_views) +
                      " (maľuje sa " + std::to_string(f.chunks_painting) + "), v pamäti " +
                      std::to_string(f.chunks_cached) + "\nzoom " + whole_text(f.zoom) + "x   kamera " +
                      whole_text(f.centre.x) + ", " + whole_text(f.centre.y) + "   sprity " +
                      std::to_string(f.sprites) + "   zmenené chunky " + std::to_string(f.chunks_edited);
    // The list was taken by value, so sorting leaves the caller's order alone. Being stable, it
    // keeps lines with equal ids in the order given.
    std::stable_sort(miners.begin(), miners.end(), [](const MinerLine& a, const MinerLine& b) { return a.id < b.id; });
    // Each line begins with its break, so the text does not end in an empty line.
    for (const MinerLine& m : miners) {
        out += "\n" + m.name + " (úr. " + std::to_string(m.level) + ", " +
               std::string(mine_sim::miner::trait_name(m.quirk)) + ")  " + one_decimal_text(m.x) + ", " +
               one_decimal_text(m.y) + "  náklad " + std::to_string(m.load) + "/" + std::to_string(m.limit) + "  " +
               m.phase;
    }
    return out;
}

}  // namespace korvalde::ui
