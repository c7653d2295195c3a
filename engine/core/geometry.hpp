#pragma once
// Small value types shared by the window, input, renderer and the art.
#include <algorithm>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const Vec2&) const = default;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
    Vec2& operator+=(Vec2 b) { x += b.x; y += b.y; return *this; }
    Vec2& operator-=(Vec2 b) { x -= b.x; y -= b.y; return *this; }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    bool operator==(const Vec3&) const = default;
    Vec2 xy() const { return {x, y}; }
};

// An axis-aligned rectangle by its corners; `min` <= `max` when not empty.
struct Rect {
    Vec2 min;
    Vec2 max;

    bool operator==(const Rect&) const = default;
    static Rect from_size(Vec2 origin, Vec2 size) { return {origin, origin + size}; }
    [[nodiscard]] float width() const { return max.x - min.x; }
    [[nodiscard]] float height() const { return max.y - min.y; }
    [[nodiscard]] Vec2 size() const { return max - min; }
    [[nodiscard]] Vec2 center() const { return (min + max) * 0.5f; }
    [[nodiscard]] bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// A rectangle of whole pixels (images, dirty regions, scissor boxes); origin top left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
    // The smallest rectangle holding both; an empty side is ignored.
    static PixelRect unite(PixelRect a, PixelRect b) {
        if (a.empty()) return b;
        if (b.empty()) return a;
        const int x0 = std::min(a.x, b.x);
        const int y0 = std::min(a.y, b.y);
        const int x1 = std::max(a.x + a.width, b.x + b.width);
        const int y1 = std::max(a.y + a.height, b.y + b.height);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // This rectangle cut to [0, w) x [0, h). The far edges are summed in 64 bits, so a
    // huge width or height ("to the end") cannot wrap around.
    PixelRect clamped(int w, int h) const {
        const auto edge = [](long long v, int hi) { return static_cast<int>(std::clamp<long long>(v, 0, hi)); };
        const int x0 = edge(x, w);
        const int y0 = edge(y, h);
        const int x1 = edge(static_cast<long long>(x) + width, w);
        const int y1 = edge(static_cast<long long>(y) + height, h);
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace engine
