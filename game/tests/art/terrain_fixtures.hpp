#pragma once
// The pattern maps are costly, so every terrain test shares one copy.
#include "game/korvalde/art/terrain/patterns.hpp"

namespace korvalde::art::terrain {

inline const TerrainPatterns& shared_patterns() {
    static const TerrainPatterns patterns = build_terrain_patterns();
    return patterns;
}

}  // namespace korvalde::art::terrain
