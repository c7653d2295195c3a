#pragma once
// The plant sway strips and the stump, painted once at start and shared by every plant.
#include <array>
#include <cstddef>

#include "engine/platform/image.hpp"
#include "game/korvalde/art/images.hpp"

namespace engine {
class World;
}

namespace korvalde::view::scenery {

inline constexpr std::size_t TREE_VARIANTS = 9;  // five conifers, then four broadleaf trees
inline constexpr std::size_t CONIFER_VARIANTS = 5;
inline constexpr std::size_t BUSH_VARIANTS = 4;
inline constexpr std::size_t GRASS_VARIANTS = 9;

// A resource, inserted in PreStartup and never changed. Trees are picked by index, and a
// Tree remembers its index, so the order is fixed.
struct SceneryArt {
    std::array<art::SwayImages, TREE_VARIANTS> trees;
    std::array<art::SwayImages, BUSH_VARIANTS> bushes;
    std::array<art::SwayImages, GRASS_VARIANTS> grass;
    engine::platform::ImageHandle stump;  // 24 x 16
};

// PreStartup: paints the plants, the stump, the glow and the puff into the image store
// and inserts SceneryArt and GlowArt.
void paint_scenery_art(engine::World& world);

}  // namespace korvalde::view::scenery
