/*
 * Turns canvases into engine images and stores them, with sway strips built on the way.
 */
#include "game/korvalde/art/images.hpp"

#include <utility>

#include "game/korvalde/art/sway.hpp"

namespace korvalde::art {

using engine::platform::Image;
using engine::platform::ImageHandle;
using engine::platform::Images;

Image canvas_image(Canvas canvas) {
    const auto width = static_cast<std::uint32_t>(canvas.width);
    const auto height = static_cast<std::uint32_t>(canvas.height);
    return Image::srgb(width, height, canvas_bytes(canvas));
}

ImageHandle canvas_image(Canvas canvas, Images& images) { return images.add(canvas_image(std::move(canvas))); }

// Shrinks first and sways afterwards, so the strip is built from the small picture with the
// amplitude passed unchanged.
ImageHandle reduced_sway_image(Images& images, const Canvas& picture, std::int32_t factor, float amplitude) {
    return canvas_image(sway_strip(downsample(picture, factor), amplitude), images);
}

// The picture is read for all three strips and again for frame_size, so it must not be moved from.
// A 128 x 192 picture is reduced to 64 x 96 and 32 x 48.
SwayImages sway_images(Images& images, Canvas picture, float amplitude) {
    SwayImages out;
    out.half = reduced_sway_image(images, picture, 2, amplitude);
    out.quarter = reduced_sway_image(images, picture, 4, amplitude);
    out.full = canvas_image(sway_strip(picture, amplitude), images);
    out.frame_size = {static_cast<float>(picture.width), static_cast<float>(picture.height)};
    return out;
}

}  // namespace korvalde::art
