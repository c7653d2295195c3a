/*
 * Packs glyph bitmaps left to right on shelves, in an image of fixed width that doubles its height
 * when a shelf no longer fits. Space is not reused, so a returned rect stays valid. Writes since
 * the last take_dirty are merged into one bounding rect.
 */
#include "engine/ui/glyph_atlas.hpp"

#include <algorithm>

namespace engine::ui {

namespace {
constexpr int PADDING = 1;  // keeps neighbours out of a glyph's edge texels
constexpr int MAX_HEIGHT = 8192;

// Texels are white with the coverage in alpha, so the tint alone gives the colour.
void whiten(std::vector<std::uint8_t>& rgba, std::size_t from) {
    for (std::size_t i = from; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
}
}  // namespace

GlyphAtlas::GlyphAtlas() : width_(1024), height_(512), rgba_(static_cast<std::size_t>(width_ * height_) * 4, 0) {
    whiten(rgba_, 0);
}

// The width is unchanged, so old rows keep their offsets and earlier rects still hold; only the
// new rows need whitening. The whole image becomes dirty.
void GlyphAtlas::grow() {
    const int old = height_;
    height_ *= 2;
    rgba_.resize(static_cast<std::size_t>(width_ * height_) * 4, 0);
    whiten(rgba_, static_cast<std::size_t>(width_ * old) * 4);
    ++generation_;
    dirty_ = {0, 0, width_, height_};
    has_dirty_ = true;
}

AtlasRect GlyphAtlas::add(int width, int height, const std::uint8_t* coverage, int pitch) {
    if (width <= 0 || height <= 0) return {0, 0, 0, 0};
    // A glyph that cannot be stored is laid out but not drawn, rather than stopping the game.
    if (width + PADDING > width_) return {0, 0, 0, 0};
    // Opens a shelf below the tallest glyph of the last one: at x = 1000 a 30 wide glyph needs
    // 1031 of 1024 texels and moves down.
    if (shelf_x_ + width + PADDING > width_) {
        shelf_y_ += shelf_height_;
        shelf_x_ = 0;
        shelf_height_ = 0;
    }
    while (shelf_y_ + height + PADDING > height_) {
        // Height doubles from 512 up to 8192; past that a glyph gets an empty rect.
        if (height_ * 2 > MAX_HEIGHT) return {0, 0, 0, 0};
        grow();
    }
    const AtlasRect rect{shelf_x_, shelf_y_, width, height};
    shelf_x_ += width + PADDING;
    shelf_height_ = std::max(shelf_height_, height + PADDING);
    for (int row = 0; row < height; ++row) {
        // The row offset is signed, so a negative pitch steps backwards through the bitmap.
        const std::uint8_t* src = coverage + static_cast<std::ptrdiff_t>(row) * pitch;
        std::uint8_t* dst = rgba_.data() + (static_cast<std::size_t>(rect.y + row) * static_cast<std::size_t>(width_) +
                                            static_cast<std::size_t>(rect.x)) * 4;
        for (int col = 0; col < width; ++col) dst[col * 4 + 3] = src[col];
    }
    if (!has_dirty_) {
        dirty_ = rect;
        has_dirty_ = true;
    } else {
        // The union may cover untouched texels: {10, 0, 5, 5} with {20, 3, 4, 6} gives {10, 0, 14,
        // 9}.
        const int x0 = std::min(dirty_.x, rect.x), y0 = std::min(dirty_.y, rect.y);
        const int x1 = std::max(dirty_.x + dirty_.width, rect.x + rect.width);
        const int y1 = std::max(dirty_.y + dirty_.height, rect.y + rect.height);
        dirty_ = {x0, y0, x1 - x0, y1 - y0};
    }
    return rect;
}

AtlasRect GlyphAtlas::take_dirty() {
    const AtlasRect out = has_dirty_ ? dirty_ : AtlasRect{};
    has_dirty_ = false;
    return out;
}

}  // namespace engine::ui
