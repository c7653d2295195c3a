#include "game/korvalde/art/images.hpp"

#include <utility>

#include "game/korvalde/art/sway.hpp"

namespace korvalde::art {

ImageHandle ImageStore::add(EngineImage image) {
    images.push_back(std::move(image));
    return ImageHandle{static_cast<std::uint32_t>(images.size() - 1)};
}

EngineImage canvas_image(Canvas canvas) {
    return EngineImage{canvas.width, canvas.height, canvas_bytes(canvas)};
}

ImageHandle reduced_sway_image(ImageStore& store, const Canvas& picture, std::int32_t factor, float amplitude) {
    return store.add(canvas_image(sway_strip(downsample(picture, factor), amplitude)));
}

SwayImages sway_images(ImageStore& store, Canvas picture, float amplitude) {
    SwayImages out;
    out.half = reduced_sway_image(store, picture, 2, amplitude);
    out.quarter = reduced_sway_image(store, picture, 4, amplitude);
    out.full = store.add(canvas_image(sway_strip(picture, amplitude)));
    out.frame_size = {static_cast<float>(picture.width), static_cast<float>(picture.height)};
    return out;
}

}  // namespace korvalde::art
