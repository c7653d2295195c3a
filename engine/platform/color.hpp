/*
 * Holds colours as linear RGBA floats and converts sRGB channels to and from them; alpha is taken
 * as it is, since the curve applies to light and not to coverage.
 */
#pragma once
// Colours are linear RGBA floats: that is what the renderer blends in. Use the sRGB
// constructors for colours picked by eye.
#include <cmath>
#include <cstdint>

namespace engine::platform {

// Near black the curve is a straight line, above that a power computed in double and narrowed at
// the end.
inline float srgb_to_linear(float c) {
    return c <= 0.04045f ? c / 12.92f : static_cast<float>(std::pow((static_cast<double>(c) + 0.055) / 1.055, 2.4));
}
inline float linear_to_srgb(float c) {
    return c <= 0.0031308f ? c * 12.92f : static_cast<float>(1.055 * std::pow(static_cast<double>(c), 1.0 / 2.4) - 0.055);
}

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const Color&) const = default;

    static constexpr Color linear(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }
    static Color srgb(float r, float g, float b, float a = 1.0f) {
        return {srgb_to_linear(r), srgb_to_linear(g), srgb_to_linear(b), a};
    }
    // Bytes scale to 0..1 before the curve: 188 is 0.737 in sRGB and about 0.503 linear, while
    // alpha 128 just becomes 0.502.
    static Color srgb_u8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return srgb(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    }
    Color with_alpha(float alpha) const { return {r, g, b, alpha}; }
};

inline constexpr Color WHITE = Color::linear(1.0f, 1.0f, 1.0f, 1.0f);
inline constexpr Color BLACK = Color::linear(0.0f, 0.0f, 0.0f, 1.0f);
inline constexpr Color TRANSPARENT = Color::linear(0.0f, 0.0f, 0.0f, 0.0f);

}  // namespace engine::platform
