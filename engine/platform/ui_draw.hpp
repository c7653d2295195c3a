#pragma once
// What the UI layer draws: a list of screen-space quads the renderer draws after the world
// sprites, in list order, into the active camera's target. Coordinates are physical pixels
// of that target, origin top left, y down. The renderer never clears the list: its owner
// rebuilds it when the UI changes.
#include <optional>
#include <vector>

#include "engine/platform/color.hpp"
#include "engine/core/geometry.hpp"
#include "engine/platform/image.hpp"

namespace engine::platform {

struct UiQuad {
    Rect rect;                     // physical pixels
    Color color = WHITE;           // fill, or the tint of the image
    float corner_radius = 0.0f;    // pixels
    float border_width = 0.0f;     // pixels, drawn inside the rect
    Color border_color = TRANSPARENT;
    ImageHandle image;             // null: a plain fill
    Rect uv{{0.0f, 0.0f}, {1.0f, 1.0f}};  // part of the image, 0..1 from the top left
    std::optional<PixelRect> clip;  // draw only inside this (pixels of the target)
};

struct UiDrawList {
    std::vector<UiQuad> quads;

    void clear() { quads.clear(); }
    void rect(Rect r, Color fill, float radius = 0.0f, float border = 0.0f, Color border_color = TRANSPARENT) {
        quads.push_back(UiQuad{r, fill, radius, border, border_color, {}, {{0.0f, 0.0f}, {1.0f, 1.0f}}, std::nullopt});
    }
    void image(Rect r, ImageHandle image, Rect uv, Color tint = WHITE) {
        quads.push_back(UiQuad{r, tint, 0.0f, 0.0f, TRANSPARENT, std::move(image), uv, std::nullopt});
    }
};

}  // namespace engine::platform
