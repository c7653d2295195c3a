/*
 * Builds RGBA8 images and records which part of a stored one was rewritten; the rectangles get_mut
 * gathers wait in regions_ until drain_changes hands them out.
 */
#include "engine/platform/image.hpp"

#include <string>

#include "engine/core/fail.hpp"

namespace engine::platform {
namespace {

// Widening to size_t before multiplying keeps the product from wrapping at 32 bits: 40000x40000
// needs 6400000000 bytes.
void check_size(std::uint32_t width, std::uint32_t height, std::size_t bytes) {
    if (bytes != std::size_t{width} * height * 4)
        fail("image of " + std::to_string(width) + "x" + std::to_string(height) + " given " + std::to_string(bytes) +
             " bytes");
}

}  // namespace

Image Image::srgb(std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> bytes) {
    check_size(width, height, bytes.size());
    return Image{width, height, std::move(bytes), ColorSpace::Srgb, Sampling::Nearest, false};
}

Image Image::linear(std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> bytes) {
    check_size(width, height, bytes.size());
    return Image{width, height, std::move(bytes), ColorSpace::Linear, Sampling::Linear, false};
}

Image Image::filled(std::uint32_t width, std::uint32_t height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                    std::uint8_t a, ColorSpace space) {
    std::vector<std::uint8_t> bytes(std::size_t{width} * height * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        bytes[i] = r;
        bytes[i + 1] = g;
        bytes[i + 2] = b;
        bytes[i + 3] = a;
    }
    // The colour space also picks the sampling: Srgb gives nearest, Linear gives filtered.
    Image image = space == ColorSpace::Srgb ? srgb(width, height, std::move(bytes)) : linear(width, height, std::move(bytes));
    return image;
}

// Skips check_size, since a target has dimensions but an empty byte vector.
Image Image::target(std::uint32_t width, std::uint32_t height) {
    return Image{width, height, {}, ColorSpace::Srgb, Sampling::Nearest, true};
}

Images::Images() : white_(add(Image::filled(1, 1, 255, 255, 255, 255))) {}

Image* Images::get_mut(const ImageHandle& h, PixelRect changed) {
    Entry* e = entry(h.id());
    if (!e) return nullptr;
    const PixelRect clipped = changed.clamped(static_cast<int>(e->value.width), static_cast<int>(e->value.height));
    // A change that clips to nothing leaves no mark, yet the caller still gets the image.
    if (!clipped.empty()) {
        // Each image keeps one rectangle, so a second change before the drain is united with the
        // first instead of replacing it.
        auto [it, fresh] = regions_.try_emplace(h.id(), clipped);
        if (!fresh) it->second = PixelRect::unite(it->second, clipped);
    }
    return &e->value;
}

}  // namespace engine::platform
