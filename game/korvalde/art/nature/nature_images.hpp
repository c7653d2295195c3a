#pragma once
// The plants and clouds as engine images. Header-only: only the window side of the game
// links the image store, so the pure art library never compiles these.
#include <cstdint>
#include <utility>

#include "engine/platform/image.hpp"
#include "game/korvalde/art/images.hpp"
#include "game/korvalde/art/nature/clouds.hpp"
#include "game/korvalde/art/nature/plants.hpp"

namespace korvalde::art::nature {

inline SwayImages paint_broadleaf(engine::platform::Images& images, std::uint32_t variant) {
    return sway_images(images, broadleaf_picture(variant), TREE_SWAY);
}
inline SwayImages paint_conifer(engine::platform::Images& images, std::uint32_t variant) {
    return sway_images(images, conifer_picture(variant), TREE_SWAY);
}
inline SwayImages paint_bush(engine::platform::Images& images, std::uint32_t variant) {
    return sway_images(images, bush_picture(variant), BUSH_SWAY);
}
inline SwayImages paint_grass(engine::platform::Images& images, std::uint32_t variant) {
    return sway_images(images, grass_picture(variant), GRASS_SWAY);
}
inline engine::platform::ImageHandle paint_cloud(engine::platform::Images& images, std::uint32_t index) {
    return canvas_image(cloud_picture(index), images);
}

}  // namespace korvalde::art::nature
