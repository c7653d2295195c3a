#pragma once
// A node that shows an image, multiplied by a tint. Without a set size the node takes
// the image's size in px.
#include "engine/platform/color.hpp"
#include "engine/platform/image.hpp"

namespace engine::ui {

struct ImageNode {
    platform::ImageHandle image;
    platform::Color color = platform::WHITE;  // tint
    bool operator==(const ImageNode&) const = default;
};

}  // namespace engine::ui
