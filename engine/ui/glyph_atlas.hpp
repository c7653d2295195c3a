#pragma once
// One RGBA8 image that holds every rasterised glyph (white with coverage in alpha), packed
// on shelves. The renderer uploads what changed since it last looked.
#include <cstdint>
#include <vector>

namespace engine::ui {

struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class GlyphAtlas {
public:
    GlyphAtlas();

    // Copies an 8-bit coverage bitmap (rows of `pitch` bytes) in and returns where it went.
    // The atlas grows downward when full; `generation()` changes when it does.
    AtlasRect add(int width, int height, const std::uint8_t* coverage, int pitch);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }
    std::uint32_t generation() const { return generation_; }

    // The part written since the last take (empty rect when nothing changed).
    AtlasRect take_dirty();

private:
    void grow();

    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
    int shelf_x_ = 0, shelf_y_ = 0, shelf_height_ = 0;
    AtlasRect dirty_{};
    bool has_dirty_ = false;
    std::uint32_t generation_ = 0;
};

}  // namespace engine::ui
