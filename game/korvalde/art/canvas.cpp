/*
 * Allocates word-per-pixel canvases and paints, copies, shrinks and serialises them on the CPU.
 * The shape painters clip a bounding box to the canvas, test each pixel centre inside it and hand
 * the survivors to put_pixel. Code that indexes pixels directly, such as fill_rect, blit and
 * outline, relies on pixels holding exactly width * height words, which the constructor sets up,
 * and on its own clipping. Alpha steers the rest: blit skips empty words, outline looks for solid
 * ones, and downsample uses alpha as the colour weight.
 */
#include "game/korvalde/art/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/fail.hpp"
#include "game/korvalde/art/art_math.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::art {
namespace {

namespace num = mine_sim::num;

// Inclusive span lo..hi of rows or columns clipped to 0..size-1; empty when lo > hi.
struct Span {
    std::int32_t lo;
    std::int32_t hi;
};
// A range that misses the canvas comes out reversed, so the callers' loops simply don't run:
// clip(130, 140, 128) gives 130..127, while clip(-3, 200, 128) gives 0..127.
Span clip(std::int32_t lo, std::int32_t hi, std::int32_t size) {
    return Span{std::max(lo, 0), std::min(hi, size - 1)};
}

// Sampling at centres keeps shapes symmetric: for a centre at x = 64, columns 63 and 64 lie at
// -0.5 and +0.5.
float pixel_centre(std::int32_t v) { return static_cast<float>(v) + 0.5f; }

}  // namespace

Canvas::Canvas(std::int32_t w, std::int32_t h) : width(w), height(h) {
    if (w < 0 || h < 0) engine::fail("korvalde::art: negative canvas size");
    // Multiplied in 64 bits because a 32-bit product could wrap: 65536 x 65536 would come out as 0
    // and pass the limit check below.
    const std::int64_t count = static_cast<std::int64_t>(w) * static_cast<std::int64_t>(h);
    if (count > std::numeric_limits<std::int32_t>::max()) engine::fail("korvalde::art: canvas too large");
    pixels.assign(static_cast<std::size_t>(count), 0u);
}

std::uint32_t get_pixel(const Canvas& c, std::int32_t x, std::int32_t y) {
    if (!contains(c, x, y)) return 0;
    return c.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(c.width) + static_cast<std::size_t>(x)];
}

// Painters may run past the edges, since positions outside are dropped here. Callers can pass
// colours with alpha 0, such as those from lerp_rgb.
void put_pixel(Canvas& c, std::int32_t x, std::int32_t y, std::uint32_t colour) {
    if (!contains(c, x, y)) return;
    c.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(c.width) + static_cast<std::size_t>(x)] =
        colour | ALPHA_MASK;
}

void fill_rect(Canvas& c, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t colour) {
    if (w <= 0 || h <= 0) return;
    // The ends are exclusive and computed in 64 bits, since x + w can exceed the 32-bit range.
    // With x = -5 and w = 8, x_end is 3 and columns 0..2 are filled.
    const std::int64_t x_end = static_cast<std::int64_t>(x) + w;
    const std::int64_t y_end = static_cast<std::int64_t>(y) + h;
    const std::int32_t x0 = std::max(x, 0);
    const std::int32_t y0 = std::max(y, 0);
    const auto x1 = static_cast<std::int32_t>(std::min<std::int64_t>(x_end, c.width));
    const auto y1 = static_cast<std::int32_t>(std::min<std::int64_t>(y_end, c.height));
    const std::uint32_t word = colour | ALPHA_MASK;
    for (std::int32_t row = y0; row < y1; ++row) {
        std::uint32_t* line = c.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(c.width);
        for (std::int32_t col = x0; col < x1; ++col) line[col] = word;
    }
}

void blit(Canvas& dst, const Canvas& src, std::int32_t x, std::int32_t y) {
    for (std::int32_t j = 0; j < src.height; ++j) {
        // Widened so that a large offset plus j cannot overflow before the range test.
        const std::int64_t dy = static_cast<std::int64_t>(y) + j;
        if (dy < 0 || dy >= dst.height) continue;
        for (std::int32_t i = 0; i < src.width; ++i) {
            const std::int64_t dx = static_cast<std::int64_t>(x) + i;
            if (dx < 0 || dx >= dst.width) continue;
            const std::uint32_t word = src.pixels[static_cast<std::size_t>(j) * static_cast<std::size_t>(src.width) +
                                                  static_cast<std::size_t>(i)];
            // Empty source pixels leave the destination as it is; a partly transparent one
            // replaces the whole word, alpha included.
            if (!is_visible(word)) continue;
            dst.pixels[static_cast<std::size_t>(dy) * static_cast<std::size_t>(dst.width) +
                       static_cast<std::size_t>(dx)] = word;
        }
    }
}

// Maps each pixel centre to nx, ny, where the rim is at distance 1, so one test serves any pair of
// radii.
void shaded_ellipse(Canvas& c, float cx, float cy, float rx, float ry, const Ramp& ramp, float bias) {
    const Span rows = clip(floor_i(cy - ry), num::sat_i32(std::ceil(cy + ry)), c.height);
    const Span cols = clip(floor_i(cx - rx), num::sat_i32(std::ceil(cx + rx)), c.width);
    for (std::int32_t y = rows.lo; y <= rows.hi; ++y) {
        const float ny = (pixel_centre(y) - cy) / ry;
        for (std::int32_t x = cols.lo; x <= cols.hi; ++x) {
            const float nx = (pixel_centre(x) - cx) / rx;
            // Written as a negated <= so that NaN is rejected too, as when rx is 0 and a pixel
            // centre falls exactly on cx (0 / 0).
            if (!(nx * nx + ny * ny <= 1.0f)) continue;
            // Without bias the centre gets 0.52, the top rim 0.82 and the bottom rim 0.22.
            const float v = ((-0.2f * nx) + ((-0.3f * ny) + 0.52f)) + bias;
            put_pixel(c, x, y, ramp_shade(ramp, v));
        }
    }
}

void shaded_limb(Canvas& c, float x0, float y0, float x1, float y1, float w0, float w1, const Ramp& ramp,
                 float bias) {
    // The widths are full thicknesses, so the real radius is at most half the larger one; this
    // margin therefore also covers the rounding of the box.
    const float m = std::max(w0, w1) + 1.0f;
    const Span rows = clip(num::sat_i32(std::min(y0, y1) - m), num::sat_i32(std::max(y0, y1) + m), c.height);
    const Span cols = clip(num::sat_i32(std::min(x0, x1) - m), num::sat_i32(std::max(x0, x1) + m), c.width);
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    // The floor avoids dividing by zero when both ends coincide; t is then 0 and the limb becomes
    // a disc of diameter w0.
    const float len2 = std::max(dx * dx + dy * dy, 0.001f);
    for (std::int32_t y = rows.lo; y <= rows.hi; ++y) {
        const float py = pixel_centre(y);
        for (std::int32_t x = cols.lo; x <= cols.hi; ++x) {
            const float px = pixel_centre(x);
            // Position of the pixel's projection along the axis, 0 at the start and 1 at the end.
            // Clamping it makes the ends round. For a limb from (0, 0) to (10, 0) with widths 4
            // and 2, px = 5 gives t = 0.5 and r = 1.5.
            float t = ((px - x0) * dx + (py - y0) * dy) / len2;
            if (t < 0.0f) t = 0.0f;
            if (t > 1.0f) t = 1.0f;
            const float r = (w0 + t * (w1 - w0)) / 2.0f;
            const float ex = px - x0 - dx * t;
            const float ey = py - y0 - dy * t;
            if (!(ex * ex + ey * ey <= r * r)) continue;
            // (0.6, 0.8) is a unit vector pointing down and right, so before bias the shade runs
            // from 0.72 on the upper-left rim to 0.28 on the lower-right one.
            const float v = ((0.6f * ex + 0.8f * ey) / r) * -0.22f + 0.5f + bias;
            put_pixel(c, x, y, ramp_shade(ramp, v));
        }
    }
}

void outline(Canvas& c, std::uint32_t colour) {
    // Neighbours are read from a snapshot. Reading c itself would count freshly written ring
    // pixels as solid and let the ring spread across the empty area.
    const Canvas copy = c;
    const std::uint32_t word = colour | ALPHA_MASK;
    for (std::int32_t y = 0; y < c.height; ++y) {
        for (std::int32_t x = 0; x < c.width; ++x) {
            // Only empty pixels can become outline; partly transparent ones keep their word and
            // don't cause a ring either.
            if (!is_empty(get_pixel(copy, x, y))) continue;
            // Outside positions read as 0, which is never solid.
            if (is_solid(get_pixel(copy, x + 1, y)) || is_solid(get_pixel(copy, x - 1, y)) ||
                is_solid(get_pixel(copy, x, y + 1)) || is_solid(get_pixel(copy, x, y - 1))) {
                c.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(c.width) +
                         static_cast<std::size_t>(x)] = word;
            }
        }
    }
}

// Later canvases taller than the first lose their bottom rows in blit, and shorter ones leave
// empty rows below. Widths 128 and 48 give a 176-wide result with the second part at x = 128.
Canvas hstack(std::span<const Canvas> canvases) {
    if (canvases.empty()) engine::fail("korvalde::art: hstack of no canvases");
    std::int64_t width = 0;
    for (const Canvas& part : canvases) width += part.width;
    if (width > std::numeric_limits<std::int32_t>::max()) engine::fail("korvalde::art: hstack too wide");
    Canvas out(static_cast<std::int32_t>(width), canvases.front().height);
    std::int32_t x = 0;
    for (const Canvas& part : canvases) {
        blit(out, part, x, 0);
        x += part.width;
    }
    return out;
}

Canvas hstack(std::initializer_list<Canvas> canvases) {
    return hstack(std::span<const Canvas>(canvases.begin(), canvases.size()));
}

Canvas downsample(const Canvas& c, std::int32_t n) {
    if (n < 1) engine::fail("korvalde::art: downsample factor below 1");
    // Integer division drops the remainder: a width of 130 with n = 4 gives 32 columns, and source
    // columns 128 and 129 are not read.
    Canvas out(c.width / n, c.height / n);
    const auto area = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(n);
    for (std::int32_t oy = 0; oy < out.height; ++oy) {
        for (std::int32_t ox = 0; ox < out.width; ++ox) {
            std::uint64_t sum_a = 0, sum_r = 0, sum_g = 0, sum_b = 0;
            for (std::int32_t j = 0; j < n; ++j) {
                for (std::int32_t i = 0; i < n; ++i) {
                    const std::uint32_t w = get_pixel(c, ox * n + i, oy * n + j);
                    // Weighting by alpha keeps the colour of empty pixels out of the mix. With n =
                    // 2, one solid pure red pixel and three empty ones give red 255 and alpha 255
                    // / 4 = 63, not a darkened red.
                    const std::uint64_t a = alpha_of(w);
                    sum_a += a;
                    sum_r += (w & 0xffu) * a;
                    sum_g += ((w >> 8) & 0xffu) * a;
                    sum_b += ((w >> 16) & 0xffu) * a;
                }
            }
            // A wholly empty block has all sums at 0; dividing by 1 instead of 0 gives the word 0.
            const std::uint64_t div = std::max<std::uint64_t>(sum_a, 1);
            // Each quotient is an average of bytes, so it is at most 255 and cannot spill into the
            // next field.
            const std::uint64_t word = (sum_r / div) | ((sum_g / div) << 8) | ((sum_b / div) << 16) |
                                       ((sum_a / area) << 24);
            out.pixels[static_cast<std::size_t>(oy) * static_cast<std::size_t>(out.width) +
                       static_cast<std::size_t>(ox)] = static_cast<std::uint32_t>(word);
        }
    }
    return out;
}

std::vector<RegionPixel> region_pixels(const Canvas& c, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                       std::int32_t y1) {
    std::vector<RegionPixel> out;
    if (x1 <= x0 || y1 <= y0) return out;
    // The differences are taken in 64 bits because x1 - x0 can overflow. The result has one entry
    // per position, including those off the canvas.
    out.reserve(static_cast<std::size_t>(static_cast<std::int64_t>(x1) - x0) *
                static_cast<std::size_t>(static_cast<std::int64_t>(y1) - y0));
    for (std::int32_t y = y0; y < y1; ++y) {
        for (std::int32_t x = x0; x < x1; ++x) out.push_back(RegionPixel{x, y, get_pixel(c, x, y)});
    }
    return out;
}

std::vector<std::uint8_t> canvas_bytes(const Canvas& c) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(c.pixels.size() * 4);
    for (const std::uint32_t word : c.pixels) {
        // Shifting out the low byte first fixes the order whatever the machine's byte order:
        // 0xff332211 becomes 11, 22, 33, ff.
        for (std::uint32_t shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(word >> shift));
    }
    return bytes;
}

std::uint32_t lerp_rgb(std::uint32_t a, std::uint32_t b, float t) {
    // NaN counts as 0, like the shade rule.
    if (!(t > 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    std::uint32_t out = 0;
    for (std::uint32_t shift = 0; shift < 24; shift += 8) {
        const auto ca = static_cast<float>((a >> shift) & 0xffu);
        const auto cb = static_cast<float>((b >> shift) & 0xffu);
        // The mix is done in float because cb - ca may be negative: from 200 to 100 at t = 0.25
        // gives 175.
        out |= static_cast<std::uint32_t>(num::sat_u8(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

}  // namespace korvalde::art
