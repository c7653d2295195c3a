#pragma once
// Finished canvases become engine images here; the rest of the art never touches the engine.
// The image types below stand in for the renderer's image store until it lands.
#include <array>
#include <cstdint>
#include <vector>

#include "game/korvalde/art/canvas.hpp"

namespace korvalde::art {

// An RGBA8 sRGB 2D image: one layer, one mip level, nearest sampling.
struct EngineImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgba;
};

struct ImageHandle {
    std::uint32_t index = 0;
    bool operator==(const ImageHandle&) const = default;
};

struct ImageStore {
    std::vector<EngineImage> images;
    ImageHandle add(EngineImage image);
};

// Three strips of one five-frame sway, at full, half and quarter size.
struct SwayImages {
    ImageHandle full;
    ImageHandle half;
    ImageHandle quarter;
    std::array<float, 2> frame_size{};  // one full-size frame, width and height
};

EngineImage canvas_image(Canvas canvas);
ImageHandle reduced_sway_image(ImageStore& store, const Canvas& picture, std::int32_t factor, float amplitude);
SwayImages sway_images(ImageStore& store, Canvas picture, float amplitude);

}  // namespace korvalde::art
