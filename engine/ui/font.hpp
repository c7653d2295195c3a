#pragma once
// The font assets: TrueType faces loaded from memory, and every glyph rasterised so far
// (per face and pixel size) in one shared atlas.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/ui/glyph_atlas.hpp"

namespace engine::ui {

struct FontHandle {
    std::uint32_t id = UINT32_MAX;
    bool operator==(const FontHandle&) const = default;
    [[nodiscard]] bool is_null() const { return id == UINT32_MAX; }
};

// Vertical metrics of a face at one pixel size, in pixels.
struct FaceMetrics {
    float line_height = 0;  // distance between baselines
    float baseline = 0;     // from the top of a line box to its baseline (whole pixels)
};

// A glyph as rasterised at one size: pen advance, bitmap offset from the pen position on
// the baseline (y down), and where its bitmap lies in the atlas.
struct Glyph {
    float advance = 0;
    int left = 0;
    int top = 0;  // bitmap top above the baseline
    AtlasRect rect{};
};

using GlyphId = std::uint32_t;

class Fonts {
public:
    Fonts();
    ~Fonts();
    Fonts(Fonts&&) noexcept;
    Fonts& operator=(Fonts&&) noexcept;

    // Takes the bytes of a TrueType/OpenType file; nothing when FreeType cannot read it.
    std::optional<FontHandle> add(std::vector<std::uint8_t> bytes);
    [[nodiscard]] bool contains(FontHandle font) const;

    FaceMetrics metrics(FontHandle font, float pixel_size);
    // The glyph for a code point, rasterised on first use; a character the face lacks
    // gives the face's .notdef glyph.
    GlyphId glyph_id(FontHandle font, float pixel_size, char32_t code_point);
    const Glyph& glyph(GlyphId id) const;

    GlyphAtlas& atlas();
    const GlyphAtlas& atlas() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::ui
