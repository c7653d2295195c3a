/*
 * Supplies terrain tests with pattern maps and a world that needs no real terrain. A tile is
 * looked up first among the test's edits and then generated from the seed, so the same seed and
 * edits give the same tiles. The painter's context reaches this world through a query that carries
 * the tile lookup, the ground line and the seed.
 */
#pragma once
// Shared terrain test material: the pattern maps (costly, built once) and a small synthetic
// world whose tiles a test can set one by one.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "game/korvalde/art/ramps.hpp"
#include "game/korvalde/art/terrain/context.hpp"
#include "game/korvalde/art/terrain/patterns.hpp"
#include "sim/mine_sim/world/seeded.hpp"

namespace korvalde::art::terrain {

inline const TerrainPatterns& shared_patterns() {
    static const TerrainPatterns patterns = build_terrain_patterns();
    return patterns;
}

// The flags are set by position: the first is true for sky, cave and dug tiles, the second only
// for sky, the third only for dug ones.
inline Tile sky_tile() { return Tile{true, true, false, 0, mine_sim::world::Marker::None, 0}; }
inline Tile rock_tile(std::uint8_t material, std::uint8_t ore = 0) {
    return Tile{false, false, false, material, mine_sim::world::Marker::None, ore};
}
inline Tile cave_tile(std::uint8_t material) {
    return Tile{true, false, false, material, mine_sim::world::Marker::None, 0};
}
inline Tile dug_tile(std::uint8_t material, mine_sim::world::Marker marker = mine_sim::world::Marker::None) {
    return Tile{true, false, true, material, marker, 0};
}

// Sky above row 0, rock below with harder classes deeper, noise caves and ore patches.
struct SyntheticWorld {
    std::uint64_t seed = 0x5eed0000c0ffeeull;
    std::map<std::pair<std::int32_t, std::int32_t>, Tile> edits;
    // Only the ground line handed to the query; generated tiles still put sky above row 0 whatever
    // this returns.
    std::function<float(float)> ground = [](float) { return 0.0f; };
    bool caves = true;

    Tile generated(std::int32_t x, std::int32_t y) const {
        if (y < 0) return sky_tile();
        // Rows 4 to 13 give class 1, rows 14 to 27 class 2, rows 28 to 41 class 3, and everything
        // deeper class 4.
        const auto material = static_cast<std::uint8_t>(y < 4 ? 0 : std::min(4, 1 + y / 14));
        if (caves && y > 3 &&
            mine_sim::world::value_noise(seed, static_cast<float>(x) / 3.7f, static_cast<float>(y) / 2.9f) > 0.72f) {
            return cave_tile(material);
        }
        const float vein = hash01(seed ^ 5u, static_cast<std::uint32_t>(x / 2), static_cast<std::uint32_t>(y / 2));
        // A draw of 0.875 becomes 875, and 875 % 6 is 5, so ore 6. Draws up to 0.86 leave plain
        // rock.
        const auto ore = static_cast<std::uint8_t>(vein > 0.86f ? 1 + static_cast<int>(vein * 1000.0f) % 6 : 0);
        return rock_tile(material, ore);
    }
    Tile at(std::int32_t x, std::int32_t y) const {
        const auto found = edits.find({x, y});
        return found != edits.end() ? found->second : generated(x, y);
    }
    void set(std::int32_t x, std::int32_t y, const Tile& t) { edits[{x, y}] = t; }
    TileQuery query() const {
        // The lookup holds a pointer to this world, so the world must outlive the query and stay
        // where it is.
        return TileQuery{[this](std::int32_t x, std::int32_t y) { return at(x, y); }, ground, seed};
    }
};

}  // namespace korvalde::art::terrain
