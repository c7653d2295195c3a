#pragma once
// RGBA8 images with their CPU bytes kept, so they can be rewritten in place; the renderer
// uploads what changed (the whole image, or the dirty rectangles) before it draws.
#include <cstdint>
#include <vector>

#include "engine/platform/assets.hpp"
#include "engine/core/geometry.hpp"

namespace engine::platform {

enum class ColorSpace : std::uint8_t {
    Srgb,    // painted art: bytes are sRGB-encoded, sampling decodes to linear
    Linear,  // data such as the light map: bytes are read as they are
};

enum class Sampling : std::uint8_t {
    Nearest,  // pixel art: no filtering, clamped to the edge
    Linear,   // filtered, clamped to the edge
};

struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // R, G, B, A per pixel, rows top to bottom. Empty for a render target (GPU only).
    std::vector<std::uint8_t> bytes;
    ColorSpace color_space = ColorSpace::Srgb;
    Sampling sampling = Sampling::Nearest;
    bool render_target = false;

    // An sRGB, nearest-sampled image from `width * height * 4` bytes.
    static Image srgb(std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> bytes);
    // A linear, filtered, edge-clamped image.
    static Image linear(std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> bytes);
    // Every pixel the same.
    static Image filled(std::uint32_t width, std::uint32_t height, std::uint8_t r, std::uint8_t g,
                        std::uint8_t b, std::uint8_t a, ColorSpace space = ColorSpace::Srgb);
    // An sRGB image a camera can draw into (its pixels live on the GPU; read them with a screenshot).
    static Image target(std::uint32_t width, std::uint32_t height);

    std::uint8_t* pixel(std::uint32_t x, std::uint32_t y) { return bytes.data() + (std::size_t{y} * width + x) * 4; }
    const std::uint8_t* pixel(std::uint32_t x, std::uint32_t y) const {
        return bytes.data() + (std::size_t{y} * width + x) * 4;
    }
};

using ImageHandle = Handle<Image>;

// The image store (a resource). Holds a 1x1 white image for untextured drawing.
class Images : public Assets<Image> {
public:
    Images();

    // Marks only `changed` (image pixels, clipped to the image) for upload; the bytes may be
    // rewritten inside it. Use the plain get_mut when the whole image changes.
    Image* get_mut(const ImageHandle& h, PixelRect changed);
    Image* get_mut(const ImageHandle& h) { return Assets<Image>::get_mut(h); }

    const ImageHandle& white() const { return white_; }

    // For the renderer: visits every image changed since the last call with the part to
    // upload (the whole image when it is new or changed as a whole), then clears the marks.
    template <class F>
    void drain_changes(F&& f) {
        for (auto& [id, e] : entries()) {
            const auto region = regions_.find(id);
            if (e.changed) {
                f(id, e.value, PixelRect{0, 0, static_cast<int>(e.value.width), static_cast<int>(e.value.height)});
            } else if (region != regions_.end()) {
                f(id, e.value, region->second);
            }
            e.changed = false;
        }
        regions_.clear();
    }

private:
    ImageHandle white_;
    std::unordered_map<std::uint32_t, PixelRect> regions_;
};

}  // namespace engine::platform
