#pragma once
// Small pixel readers the art tests share: solid words, ramp membership, painted bounds,
// strip frames and the outline rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/ramps.hpp"

namespace korvalde::art::testing {

// The outline colour as the painters leave it on the canvas.
constexpr std::uint32_t OUTLINE_WORD = OUTLINE_COLOUR | ALPHA_MASK;

// A colour (or ramp entry) as a solid pixel word.
constexpr std::uint32_t solid(std::uint32_t colour) { return colour | ALPHA_MASK; }

// Ramp index of a pixel, -1 when it is not a solid colour of the ramp.
inline int index_in(const Ramp& ramp, std::uint32_t word) {
    for (int k = 0; k < 6; ++k) {
        if (solid(ramp[static_cast<std::size_t>(k)]) == word) return k;
    }
    return -1;
}

inline bool in_ramp(const Ramp& ramp, std::uint32_t word) { return index_in(ramp, word) >= 0; }

struct Bounds {
    std::int32_t x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive; empty as made
    bool operator==(const Bounds&) const = default;
};

// The box around every visible pixel other than `left_out` (0, never visible, leaves out nothing).
inline Bounds painted_bounds(const Canvas& c, std::uint32_t left_out = 0) {
    Bounds b;
    for (std::int32_t y = 0; y < c.height; ++y) {
        for (std::int32_t x = 0; x < c.width; ++x) {
            const std::uint32_t w = get_pixel(c, x, y);
            if (!is_visible(w) || w == left_out) continue;
            b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
        }
    }
    return b;
}

// How many pixels are exactly the solid `colour`.
inline std::size_t count_of(const Canvas& c, std::uint32_t colour) {
    return static_cast<std::size_t>(std::count(c.pixels.begin(), c.pixels.end(), solid(colour)));
}

// Frame `index` of a strip of frames `width` wide, as high as the strip.
inline Canvas frame_of(const Canvas& strip, std::int32_t index, std::int32_t width) {
    Canvas out(width, strip.height);
    for (std::int32_t y = 0; y < strip.height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            out.pixels[static_cast<std::size_t>(y * width + x)] = get_pixel(strip, index * width + x, y);
        }
    }
    return out;
}

// No painted pixel keeps a transparent four-neighbour: every such neighbour is the outline
// (which itself may border open space).
inline ::testing::AssertionResult outlined(const Canvas& c) {
    for (std::int32_t y = 0; y < c.height; ++y) {
        for (std::int32_t x = 0; x < c.width; ++x) {
            if (!is_empty(get_pixel(c, x, y))) continue;
            const std::int32_t around[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (const auto& [nx, ny] : around) {
                const std::uint32_t w = get_pixel(c, nx, ny);
                if (is_solid(w) && w != OUTLINE_WORD) {
                    return ::testing::AssertionFailure()
                           << "(" << x << ", " << y << ") is bare beside (" << nx << ", " << ny << ")";
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace korvalde::art::testing
