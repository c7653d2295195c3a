#pragma once
// Turns the laid-out nodes into the renderer's UI draw list, in stacking order: each
// node's background and border, then its image, then its text, then its children.
#include "engine/core/world.hpp"
#include "engine/platform/image.hpp"

namespace engine::ui {

// The glyph atlas as an image of the image store, kept in step with the font assets.
struct GlyphAtlasImage {
    platform::ImageHandle image;
    std::uint32_t generation = UINT32_MAX;
};

void draw_ui(World& world);

}  // namespace engine::ui
