#pragma once
// A textured rectangle in the world, drawn by z (back to front), ties in spawn order.
#include <optional>

#include "engine/platform/color.hpp"
#include "engine/core/geometry.hpp"
#include "engine/platform/image.hpp"

namespace engine::platform {

// Which point of the sprite sits at its transform: (-0.5, -0.5) is the bottom-left
// corner, (0.5, 0.5) the top right (y up).
struct Anchor {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const Anchor&) const = default;
};

inline constexpr Anchor ANCHOR_CENTER{0.0f, 0.0f};
inline constexpr Anchor ANCHOR_BOTTOM_LEFT{-0.5f, -0.5f};
inline constexpr Anchor ANCHOR_BOTTOM_RIGHT{0.5f, -0.5f};
inline constexpr Anchor ANCHOR_TOP_LEFT{-0.5f, 0.5f};
inline constexpr Anchor ANCHOR_TOP_RIGHT{0.5f, 0.5f};
inline constexpr Anchor ANCHOR_BOTTOM_CENTER{0.0f, -0.5f};
inline constexpr Anchor ANCHOR_TOP_CENTER{0.0f, 0.5f};

struct Sprite {
    ImageHandle image;           // null: the white image
    Color color = WHITE;         // linear tint, multiplied with the texels
    std::optional<Vec2> custom_size;  // world units; default: the rect's (or image's) pixel size
    std::optional<Rect> rect;    // part of the image in image pixels (origin top left, y down)
    bool flip_x = false;
    bool flip_y = false;
    Anchor anchor = ANCHOR_CENTER;
};

}  // namespace engine::platform
