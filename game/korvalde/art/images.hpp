#pragma once
// Finished canvases become engine images here; the rest of the art never touches the engine.
#include <cstdint>

#include "engine/core/geometry.hpp"
#include "engine/platform/image.hpp"
#include "game/korvalde/art/canvas.hpp"

namespace korvalde::art {

// Three strips of one five-frame sway, at full, half and quarter size.
struct SwayImages {
    engine::platform::ImageHandle full;
    engine::platform::ImageHandle half;
    engine::platform::ImageHandle quarter;
    engine::Vec2 frame_size;  // one full-size frame, width and height
};

// An RGBA8 sRGB, nearest-sampled image of the canvas's size holding its bytes unchanged.
engine::platform::Image canvas_image(Canvas canvas);
// The same, added to the image store.
engine::platform::ImageHandle canvas_image(Canvas canvas, engine::platform::Images& images);

// The sway strip of the picture reduced by `factor`, added to the store.
engine::platform::ImageHandle reduced_sway_image(engine::platform::Images& images, const Canvas& picture,
                                                 std::int32_t factor, float amplitude);
SwayImages sway_images(engine::platform::Images& images, Canvas picture, float amplitude);

}  // namespace korvalde::art
