#pragma once
// The pixel buffer every picture is painted into, and the drawing primitives on it.
// Pixel word: R in bits 0-7, G 8-15, B 16-23, alpha 24-31 (bytes R, G, B, A in memory).
// The primitives write alpha 255 and never blend; blit, hstack and sway copy words as-is.
#include <cstdint>
#include <span>
#include <vector>

#include "game/korvalde/art/ramps.hpp"

namespace korvalde::art {

struct Canvas {
    std::vector<std::uint32_t> pixels;  // row-major, row 0 at the top
    std::int32_t width = 0;
    std::int32_t height = 0;

    Canvas() = default;
    // All pixels transparent black. A negative size stops the program.
    Canvas(std::int32_t width, std::int32_t height);

    bool operator==(const Canvas&) const = default;
};

constexpr std::uint32_t ALPHA_MASK = 0xff000000u;
[[nodiscard]] constexpr std::uint32_t alpha_of(std::uint32_t word) { return word >> 24; }
[[nodiscard]] constexpr bool is_empty(std::uint32_t word) { return alpha_of(word) == 0; }
[[nodiscard]] constexpr bool is_solid(std::uint32_t word) { return alpha_of(word) == 255; }
[[nodiscard]] constexpr bool is_visible(std::uint32_t word) { return alpha_of(word) != 0; }

[[nodiscard]] inline bool contains(const Canvas& c, std::int32_t x, std::int32_t y) {
    return x >= 0 && y >= 0 && x < c.width && y < c.height;
}

// 0 outside the canvas.
[[nodiscard]] std::uint32_t get_pixel(const Canvas& c, std::int32_t x, std::int32_t y);
// Writes colour | alpha 255; nothing outside the canvas.
void put_pixel(Canvas& c, std::int32_t x, std::int32_t y, std::uint32_t colour);
void fill_rect(Canvas& c, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t colour);
// Copies every visible source pixel unchanged (no blending), clipped.
void blit(Canvas& dst, const Canvas& src, std::int32_t x, std::int32_t y);
// Filled ellipse lit from the upper left.
void shaded_ellipse(Canvas& c, float cx, float cy, float rx, float ry, const Ramp& ramp, float bias);
// Tapered capsule from (x0, y0) to (x1, y1), full thickness w0 at the start and w1 at the end.
void shaded_limb(Canvas& c, float x0, float y0, float x1, float y1, float w0, float w1, const Ramp& ramp,
                 float bias);
// One-pixel ring (4-neighbourhood) around all solid pixels.
void outline(Canvas& c, std::uint32_t colour);
// Side by side, left to right; as high as the first canvas. An empty list stops the program.
Canvas hstack(std::span<const Canvas> canvases);
Canvas hstack(std::initializer_list<Canvas> canvases);
// Box filter by n >= 1: colour weighted by alpha, alpha averaged.
Canvas downsample(const Canvas& c, std::int32_t n);

struct RegionPixel {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t word = 0;
    bool operator==(const RegionPixel&) const = default;
};
// Columns x0 .. x1-1 of rows y0 .. y1-1, row by row; positions outside read as 0.
std::vector<RegionPixel> region_pixels(const Canvas& c, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                       std::int32_t y1);
// The pixel words as bytes R, G, B, A per pixel, rows top to bottom: an RGBA8 image.
std::vector<std::uint8_t> canvas_bytes(const Canvas& c);

// Mix of two colour words per byte, t clamped to 0..1; alpha byte 0.
std::uint32_t lerp_rgb(std::uint32_t a, std::uint32_t b, float t);

}  // namespace korvalde::art
