/*
 * Loads faces with FreeType and rasterises their glyphs on demand into one shared atlas. A request
 * turns the pixel size into a key, finds or builds the SizeSet for that face and key, and gets a
 * glyph id from it; glyph() then reads the entry by id. Ids and font handles are indices into
 * vectors that only grow, so they stay valid for the life of the store, but a Glyph reference may
 * dangle once another glyph is rasterised.
 */
#include "engine/ui/font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/core/fail.hpp"

namespace engine::ui {

namespace {

// Sizes are keyed in 1/64 pixel, FreeType's own unit. Sizes are kept between 1 and 256
// pixels so that no setting can fill the atlas with giant glyphs.
constexpr float MAX_PIXEL_SIZE = 256.0f;
// Rounds to the nearest 1/64 pixel: 13.3 gives 851, 0.5 is raised to 64 and 300 is cut to 16384.
std::uint32_t size_key(float pixel_size) {
    const float v = std::round(pixel_size * 64.0f);
    // The negated test catches NaN too, for which every ordered comparison is false.
    if (!(v >= 64.0f)) return 64;  // below one pixel (or NaN) draws at one pixel
    if (v > 64.0f * MAX_PIXEL_SIZE) return static_cast<std::uint32_t>(64.0f * MAX_PIXEL_SIZE);
    return static_cast<std::uint32_t>(v);
}

// Characters every interface text is likely to need, prepared when a size is first used:
// printable ASCII, Latin-1, Latin Extended-A and the minus sign.
constexpr char32_t PRELOADED[][2] = {{0x20, 0x7E}, {0xA0, 0xFF}, {0x100, 0x17F}, {0x2212, 0x2212}};

// Moving a Face keeps the vector's heap buffer, so FreeType's pointer into it holds when `faces`
// grows. Impl's destructor closes the face, not this struct.
struct Face {
    std::vector<std::uint8_t> bytes;  // FreeType reads from here for the face's lifetime
    FT_Face face = nullptr;
};

// Two maps, so that characters which share a glyph index share one bitmap; those the face lacks
// all meet at index 0.
struct SizeSet {
    FaceMetrics metrics;
    std::unordered_map<char32_t, GlyphId> by_code_point;
    std::unordered_map<FT_UInt, GlyphId> by_index;
};

}  // namespace

struct Fonts::Impl {
    FT_Library library = nullptr;
    std::vector<Face> faces;
    std::unordered_map<std::uint64_t, SizeSet> sizes;
    std::vector<Glyph> glyphs;
    GlyphAtlas atlas;

    Impl() {
        if (FT_Init_FreeType(&library) != 0) engine::fail("FreeType could not start");
    }
    // Faces are closed before the library, and both before the members, whose byte buffers the
    // faces still read, are destroyed.
    ~Impl() {
        for (Face& f : faces) FT_Done_Face(f.face);
        FT_Done_FreeType(library);
    }

    FT_Face face_of(FontHandle font) {
        // A null handle holds UINT32_MAX and so ends up here as well.
        if (font.id >= faces.size()) engine::fail("unknown font handle");
        return faces[font.id].face;
    }

    void set_size(FT_Face face, std::uint32_t key) {
        // At 72 dpi a point is a pixel, so the key passes through unchanged. The size is state of
        // the face, shared by its SizeSets, and must be set again before loading glyphs for
        // another key.
        if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(key), 72, 72) != 0) engine::fail("font size rejected");
    }

    // The caller must have set the face's size. When FreeType cannot load or render the glyph, an
    // empty one with no advance is still recorded, so it is not tried again.
    GlyphId rasterise(FT_Face face, SizeSet& set, FT_UInt index) {
        if (const auto it = set.by_index.find(index); it != set.by_index.end()) return it->second;
        Glyph g;
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0 && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_GlyphSlot slot = face->glyph;
            g.advance = static_cast<float>(slot->advance.x) / 64.0f;
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            const FT_Bitmap& bm = slot->bitmap;
            g.rect = atlas.add(static_cast<int>(bm.width), static_cast<int>(bm.rows), bm.buffer, bm.pitch);
        }
        const auto id = static_cast<GlyphId>(glyphs.size());
        glyphs.push_back(g);
        set.by_index.emplace(index, id);
        return id;
    }

    GlyphId lookup(FontHandle font, std::uint32_t key, SizeSet& set, char32_t cp) {
        if (const auto it = set.by_code_point.find(cp); it != set.by_code_point.end()) return it->second;
        FT_Face face = face_of(font);
        set_size(face, key);
        const GlyphId id = rasterise(face, set, FT_Get_Char_Index(face, cp));  // 0 = .notdef
        set.by_code_point.emplace(cp, id);
        return id;
    }

    SizeSet& size_set(FontHandle font, std::uint32_t key) {
        // The font id fills the upper 32 bits and the size key the lower, so 16 pixels of font 1
        // is (1 << 32) | 1024.
        const std::uint64_t k = (static_cast<std::uint64_t>(font.id) << 32) | key;
        if (const auto it = sizes.find(k); it != sizes.end()) return it->second;
        FT_Face face = face_of(font);
        set_size(face, key);
        // The reference survives later insertions, since unordered_map does not move its elements.
        SizeSet& set = sizes[k];
        const float px = static_cast<float>(key) / 64.0f;
        const float ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
        const float descender = static_cast<float>(face->size->metrics.descender) / 64.0f;
        // Lines are 1.2 em apart with the face's ascent and descent centred in them.
        set.metrics.line_height = std::round(px * 1.2f);
        // The descender is negative below the baseline. At 16 pixels the line is round(19.2) = 19;
        // with ascender 14 and descender -4 the baseline is (19 - 18) / 2 + 14 = 14.5, rounded to
        // 15.
        set.metrics.baseline = std::round((set.metrics.line_height - (ascender - descender)) / 2.0f + ascender);
        for (const auto& range : PRELOADED) {
            for (char32_t cp = range[0]; cp <= range[1]; ++cp) lookup(font, key, set, cp);
        }
        return set;
    }
};

Fonts::Fonts() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying or moving the unique_ptr needs the complete Impl.
Fonts::~Fonts() = default;
Fonts::Fonts(Fonts&&) noexcept = default;
Fonts& Fonts::operator=(Fonts&&) noexcept = default;

std::optional<FontHandle> Fonts::add(std::vector<std::uint8_t> bytes) {
    Face f;
    f.bytes = std::move(bytes);
    if (f.bytes.empty()) return std::nullopt;
    // FreeType does not copy the bytes, so they are put in `f` first and stay with the face from
    // then on.
    if (FT_New_Memory_Face(impl_->library, f.bytes.data(), static_cast<FT_Long>(f.bytes.size()), 0, &f.face) != 0) {
        return std::nullopt;
    }
    // set_size needs a face that scales to any size. A refused face is closed here because it
    // never reaches `faces`.
    if (!FT_IS_SCALABLE(f.face)) {
        FT_Done_Face(f.face);
        return std::nullopt;
    }
    impl_->faces.push_back(std::move(f));
    return FontHandle{static_cast<std::uint32_t>(impl_->faces.size() - 1)};
}

bool Fonts::contains(FontHandle font) const { return font.id < impl_->faces.size(); }

FaceMetrics Fonts::metrics(FontHandle font, float pixel_size) {
    return impl_->size_set(font, size_key(pixel_size)).metrics;
}

GlyphId Fonts::glyph_id(FontHandle font, float pixel_size, char32_t code_point) {
    const std::uint32_t key = size_key(pixel_size);
    // size_set runs first, so for a new size the common characters are already in the map when
    // lookup searches it.
    return impl_->lookup(font, key, impl_->size_set(font, key), code_point);
}

const Glyph& Fonts::glyph(GlyphId id) const { return impl_->glyphs.at(id); }

GlyphAtlas& Fonts::atlas() { return impl_->atlas; }
const GlyphAtlas& Fonts::atlas() const { return impl_->atlas; }

}  // namespace engine::ui
