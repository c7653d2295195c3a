/*
 * Draws frames with OpenGL from CPU-side images, materials and quad lists. The sync calls come
 * first, since they create textures and record the white fallback; then begin picks and clears a
 * target, draw_world and draw_ui add to it, and present finishes the window. Window content is
 * composed either in the window's own framebuffer or in an sRGB texture that present copies
 * across. In the first case below_opaque_ collects the area whose alpha may have fallen below 1,
 * and present repairs it. Everything here, the destructor included, needs the GL context current.
 */
#include "engine/platform/gl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "engine/core/fail.hpp"
#include "engine/platform/gl_program.hpp"

namespace engine::platform {
namespace {

// Maps the camera position to clip 0 and the edges of the visible area to -1 and 1. On a target
// 800 pixels wide at scale 2 the half extent is 800 world units, so u_view.z is 1/800 and a vertex
// 400 units right of the camera lands at 0.5.
const char* const SPRITE_VERTEX = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec4 u_view;  // camera x, y; 1 / half extent x, y
out vec2 world_position;
out vec2 uv;
out vec4 v_color;
void main() {
    world_position = a_position;
    uv = a_uv;
    v_color = a_color;
    gl_Position = vec4((a_position - u_view.xy) * u_view.zw, 0.0, 1.0);
}
)";

const char* const SPRITE_FRAGMENT = R"(
in vec2 uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 out_color;
void main() { out_color = texture(u_texture, uv) * v_color; }
)";

// Goes in front of a material's own fragment source in program_for. The inputs must match the
// outputs of SPRITE_VERTEX by name and type, and a material must not declare them again.
const char* const MATERIAL_PRELUDE = R"(
in vec2 world_position;
in vec2 uv;
in vec4 v_color;
out vec4 out_color;
)";

// Turns pixels into clip space with y flipped: on an 800x600 target (0, 0) becomes (-1, 1) and
// (800, 600) becomes (1, -1). The offset in a_box is interpolated across the quad, which tells
// each fragment where it lies relative to the rect centre.
const char* const UI_VERTEX = R"(
layout(location = 0) in vec2 a_position;  // target pixels, y down
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_border_color;
layout(location = 4) in vec4 a_box;       // offset from the rect centre, half size
layout(location = 5) in vec2 a_shape;     // corner radius, border width
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_border_color;
out vec4 v_box;
out vec2 v_shape;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_border_color = a_border_color;
    v_box = a_box;
    v_shape = a_shape;
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// rounded_box gives the signed distance to the outline, negative inside. With half size (50, 20)
// and radius 5, the point (50, 0) has q = (5, -15) and distance 0, so it gets half coverage. With
// a border width of 2, distance -1 shows the border colour and distance -4 the fill. The radius is
// limited to the shorter half side so that corners cannot overlap.
const char* const UI_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
in vec4 v_border_color;
in vec4 v_box;
in vec2 v_shape;
uniform sampler2D u_texture;
out vec4 out_color;
float rounded_box(vec2 p, vec2 half_size, float r) {
    vec2 q = abs(p) - half_size + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    vec4 fill = texture(u_texture, v_uv) * v_color;
    float r = min(v_shape.x, min(v_box.z, v_box.w));
    float d = rounded_box(v_box.xy, v_box.zw, r);
    vec4 c = fill;
    if (v_shape.y > 0.0) {
        float inside = clamp(0.5 - (d + v_shape.y), 0.0, 1.0);
        c = mix(v_border_color, fill, inside);
    }
    c.a *= clamp(0.5 - d, 0.0, 1.0);
    out_color = c;
}
)";

// Builds one triangle from gl_VertexID alone: ids 0, 1 and 2 give clip positions (-1, -1), (3, -1)
// and (-1, 3), which cover the whole viewport. The part inside the viewport has v_uv running from
// 0 to 1.
const char* const PRESENT_VERTEX = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The window may give a linear framebuffer: encode here, with GL_FRAMEBUFFER_SRGB off.
const char* const PRESENT_FRAGMENT = R"(
uniform sampler2D u_composite;
out vec4 out_color;
vec3 encode_srgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}
void main() {
    vec4 c = texelFetch(u_composite, ivec2(gl_FragCoord.xy), 0);
    out_color = vec4(encode_srgb(c.rgb), 1.0);
}
)";

// With sRGB decoding switched off on the composite texture, fetching gives the stored
// (already encoded) bytes: the same output without a pow per pixel.
const char* const PRESENT_ENCODED_FRAGMENT = R"(
uniform sampler2D u_composite;
in vec2 v_uv;
out vec4 out_color;
// A sampled lookup: texelFetch may ignore the decode setting.
void main() { out_color = vec4(texture(u_composite, v_uv).rgb, 1.0); }
)";

// Writes alpha 1 under a colour mask that keeps the picture.
const char* const OPAQUE_ALPHA_FRAGMENT = R"(
out vec4 out_color;
void main() { out_color = vec4(0.0, 0.0, 0.0, 1.0); }
)";

// Floats per UI vertex: 2 + 2 + 4 + 4 + 4 + 2. The attribute locations in UI_VERTEX, the sizes in
// the constructor and the vertex array in draw_ui share this order and total, so they have to
// change together.
constexpr int UI_FLOATS = 18;

GLenum gl_factor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::One: return GL_ONE;
        case BlendFactor::SrcColor: return GL_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor: return GL_DST_COLOR;
        case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::DstAlpha: return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    }
    // Reached when the value matches none of the cases.
    return GL_ONE;
}

// Works on whichever texture is bound to GL_TEXTURE_2D, so the caller binds first. Clamping keeps
// linear filtering at an image's edge from mixing in texels of the opposite edge.
void set_sampling(Sampling sampling) {
    const GLint filter = sampling == Sampling::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Textures here get a single level, so sampling is confined to it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

// Over a destination alpha of 1 the result stays 1 whatever the source: a destination
// factor of One (saturating), or the usual "over" (s + 1 * (1 - s)). Blending off writes
// the shader's alpha.
bool keeps_opaque_alpha(const std::optional<BlendState>& blend, AlphaMode mode) {
    // The one combination for which apply_blend turns blending off. This test and the
    // ALPHA_BLENDING fallback below must stay in step with that method, or present would miss
    // areas that need their alpha restored.
    if (!blend && mode == AlphaMode::Opaque) return false;
    const BlendComponent a = blend.value_or(ALPHA_BLENDING).alpha;
    return a.dst == BlendFactor::One || (a.src == BlendFactor::One && a.dst == BlendFactor::OneMinusSrcAlpha);
}

// The vertices of a command's quads.
std::span<const SpriteVertex> vertices_of(const WorldFrame& frame, const DrawCommand& c) {
    // Both ends are clamped to the vertices present. A command with first_quad 3 and quad_count 2
    // covers vertices 12 to 19; with 16 vertices in the frame the span is 12 to 15, and with fewer
    // than 13 it is empty. The sum is done in size_t so that it does not wrap at 32 bits.
    const std::size_t n = frame.vertices.size();
    const std::size_t first = std::min<std::size_t>(n, std::size_t{c.first_quad} * 4);
    const std::size_t end = std::min<std::size_t>(n, (std::size_t{c.first_quad} + c.quad_count) * 4);
    return std::span<const SpriteVertex>(frame.vertices).subspan(first, end - first);
}

// Whether every texel of the region (of an image with bytes) has alpha 0 or 255.
bool alpha_is_binary(const Image& image, PixelRect region) {
    // The region must lie inside the image; an empty one counts as binary. In an image 100 wide, a
    // region at (10, 2) starts at byte (200 + 10) * 4 = 840, so its first alpha byte is 843.
    for (int y = region.y; y < region.y + region.height; ++y) {
        const std::size_t row = (static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(region.x)) * 4;
        for (std::size_t i = row + 3; i < row + static_cast<std::size_t>(region.width) * 4; i += 4)
            if (image.bytes[i] != 0 && image.bytes[i] != 255) return false;
    }
    return true;
}

// Leaves the new framebuffer bound; begin binds the one it needs afterwards. The caller stores the
// name in a Texture, through which free_texture later deletes it.
GLuint make_framebuffer(GLuint texture) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) fail("render target framebuffer incomplete");
    return fbo;
}

}  // namespace

// Tells whether the window can be composed in directly: first by asking for its format, then by
// clearing one pixel and reading it back. It overwrites that pixel, the viewport and the clear
// colour, so it belongs before any drawing.
bool window_framebuffer_fits() {
    // Drops errors left by earlier calls, so that the checks below judge just the calls made here.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint encoding = 0, red = 0, alpha = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING,
                                          &encoding);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, &red);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    if (glGetError() != GL_NO_ERROR || encoding != GL_SRGB || red != 8 || alpha != 8) return false;
    // Drivers have reported sRGB for buffers they never encode: linear 0.5 must store 188,
    // and alpha 0.25 must stay 64.
    glViewport(0, 0, 1, 1);
    // glClear ignores the viewport; the scissor is what limits it to one pixel.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_FRAMEBUFFER_SRGB);
    glClearColor(0.5f, 0.5f, 0.5f, 0.25f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::uint8_t pixel[4] = {};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glDisable(GL_FRAMEBUFFER_SRGB);
    glDisable(GL_SCISSOR_TEST);
    // One step either way is accepted, since drivers may round the conversion differently.
    const auto near = [](int v, int want) { return v >= want - 1 && v <= want + 1; };
    return glGetError() == GL_NO_ERROR && near(pixel[0], 188) && near(pixel[1], 188) && near(pixel[2], 188) &&
           near(pixel[3], 64);
}

// composition_ keeps its default unless Direct is asked for and the probe passes, so callers may
// not get what they wanted.
GlRenderer::GlRenderer(WindowComposition wanted, bool allow_skip_decode) {
    if (wanted == WindowComposition::Direct && window_framebuffer_fits()) composition_ = WindowComposition::Direct;
    sprite_program_ = link_program(SPRITE_VERTEX, SPRITE_FRAGMENT, "sprite");
    sprite_view_ = glGetUniformLocation(sprite_program_, "u_view");
    sprite_texture_ = glGetUniformLocation(sprite_program_, "u_texture");
    ui_program_ = link_program(UI_VERTEX, UI_FRAGMENT, "ui");
    ui_screen_ = glGetUniformLocation(ui_program_, "u_screen");
    ui_texture_ = glGetUniformLocation(ui_program_, "u_texture");
    // This one flag picks the present shader and decides whether raw_sampler_ exists, which in
    // turn is what copies_bytes checks. Without the extension both shortcuts are off and the plain
    // paths draw instead.
    skip_decode_ = allow_skip_decode && epoxy_has_gl_extension("GL_EXT_texture_sRGB_decode");
    present_program_ =
        link_program(PRESENT_VERTEX, skip_decode_ ? PRESENT_ENCODED_FRAGMENT : PRESENT_FRAGMENT, "present");
    present_texture_ = glGetUniformLocation(present_program_, "u_composite");
    opaque_alpha_program_ = link_program(PRESENT_VERTEX, OPAQUE_ALPHA_FRAGMENT, "opaque alpha");

    glGenBuffers(1, &index_buffer_);
    glGenVertexArrays(1, &sprite_vao_);
    glGenBuffers(1, &sprite_vbo_);
    glBindVertexArray(sprite_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, sprite_vbo_);
    // The index buffer binding is part of the vertex array's state, so it is made once for each of
    // the two arrays while that array is bound. Both draw the same quad pattern and can share the
    // buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
    constexpr GLsizei stride = sizeof(SpriteVertex);
    glEnableVertexAttribArray(0);
    // The byte offsets 0, 8 and 16 stand for two floats of position, two of uv and four of colour,
    // and must follow the layout of SpriteVertex.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));

    glGenVertexArrays(1, &ui_vao_);
    glGenBuffers(1, &ui_vbo_);
    glBindVertexArray(ui_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
    constexpr GLsizei ui_stride = UI_FLOATS * sizeof(float);
    // Component counts in location order. The offsets run 0, 8, 16, 32, 48, 64 and end at 72,
    // which equals ui_stride.
    const int sizes[] = {2, 2, 4, 4, 4, 2};
    std::size_t offset = 0;
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, ui_stride, reinterpret_cast<void*>(offset));
        offset += sizes[i] * sizeof(float);
    }
    // Holds no attributes: the core profile demands a bound vertex array even for draws that take
    // everything from gl_VertexID.
    glGenVertexArrays(1, &empty_vao_);
    glBindVertexArray(0);
    if (skip_decode_) {
        // While bound to a unit, a sampler object overrides the texture's own parameters. That
        // lets draw_world read stored bytes for one command without altering the texture for the
        // next.
        glGenSamplers(1, &raw_sampler_);
        glSamplerParameteri(raw_sampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(raw_sampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(raw_sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(raw_sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(raw_sampler_, GL_TEXTURE_SRGB_DECODE_EXT, GL_SKIP_DECODE_EXT);
    }
    glGenBuffers(1, &material_ubo_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
}

// Images and materials still cached are released here, so the renderer has to go before its GL
// context does. The sampler exists just when decoding can be skipped, hence the test.
GlRenderer::~GlRenderer() {
    for (auto& [id, t] : textures_) free_texture(t);
    free_texture(window_buffer_);
    for (auto& [id, m] : materials_) glDeleteProgram(m.program);
    glDeleteProgram(sprite_program_);
    glDeleteProgram(ui_program_);
    glDeleteProgram(present_program_);
    glDeleteProgram(opaque_alpha_program_);
    const GLuint buffers[] = {sprite_vbo_, ui_vbo_, index_buffer_, material_ubo_};
    glDeleteBuffers(4, buffers);
    const GLuint arrays[] = {sprite_vao_, ui_vao_, empty_vao_};
    glDeleteVertexArrays(3, arrays);
    if (raw_sampler_) glDeleteSamplers(1, &raw_sampler_);
}

// Resetting the record to its empty state makes a second call harmless and lets upload and
// ensure_window_buffer fill the same record again.
void GlRenderer::free_texture(Texture& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.texture) glDeleteTextures(1, &t.texture);
    t = Texture{};
}

// Run this before drawing: texture_for falls back on white_id_, and new pixels reach GL here.
// Textures of collected images are freed first, then the remaining changes are uploaded.
void GlRenderer::sync_images(Images& images) {
    white_id_ = images.white().id();
    for (const std::uint32_t id : images.collect()) {
        const auto it = textures_.find(id);
        // A collected image may have no texture, because upload skips images of zero width or
        // height.
        if (it == textures_.end()) continue;
        free_texture(it->second);
        textures_.erase(it);
    }
    images.drain_changes([&](std::uint32_t id, const Image& image, PixelRect region) { upload(id, image, region); });
}

// Programs are built at a material's first draw, so a material collected before that has none to
// delete.
void GlRenderer::sync_materials(Materials& materials) {
    for (const std::uint32_t id : materials.collect()) {
        const auto it = materials_.find(id);
        if (it == materials_.end()) continue;
        glDeleteProgram(it->second.program);
        materials_.erase(it);
    }
}

// Brings one texture up to date. A change of size, colour space or render target use builds it
// anew from the whole image; otherwise just the region is copied in.
void GlRenderer::upload(std::uint32_t id, const Image& image, PixelRect region) {
    if (image.width == 0 || image.height == 0) return;
    Texture& t = textures_[id];
    const bool same_shape = t.texture && t.width == image.width && t.height == image.height &&
                            t.space == image.color_space && t.render_target == image.render_target;
    // With the sRGB format GL decodes to linear on sampling and, while GL_FRAMEBUFFER_SRGB is on,
    // encodes on writing. Blending into such a texture is therefore done on linear values.
    const GLenum internal = image.color_space == ColorSpace::Srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8;
    // Bytes of any other length are withheld from GL, which would read past their end. A new
    // texture is then allocated without defined contents.
    const bool has_bytes = image.bytes.size() == std::size_t{image.width} * image.height * 4;
    if (!same_shape) {
        free_texture(t);
        glGenTextures(1, &t.texture);
        glBindTexture(GL_TEXTURE_2D, t.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), static_cast<GLsizei>(image.width),
                     static_cast<GLsizei>(image.height), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     has_bytes ? image.bytes.data() : nullptr);
        t.width = image.width;
        t.height = image.height;
        t.space = image.color_space;
        t.render_target = image.render_target;
        t.sampling = image.sampling;
        const PixelRect whole{0, 0, static_cast<int>(image.width), static_cast<int>(image.height)};
        // Without bytes nothing is known about the texels, so the flag stays false and
        // copies_bytes turns the image down.
        t.binary_alpha = has_bytes && alpha_is_binary(image, whole);
        set_sampling(image.sampling);
        if (image.render_target) t.framebuffer = make_framebuffer(t.texture);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, t.texture);
    // Sampling is a mere parameter, so changing it needs no new texture and happens even if there
    // are no pixels to copy.
    if (t.sampling != image.sampling) {
        set_sampling(image.sampling);
        t.sampling = image.sampling;
    }
    if (!has_bytes || region.empty()) return;
    // While the flag is true the texels outside the region are known to be binary, so checking the
    // region is enough. Once false it stays false until the texture is rebuilt, since the cause
    // may lie outside this region.
    if (t.binary_alpha) t.binary_alpha = alpha_is_binary(image, region);
    // The source pointer is the whole image, and these settings pick the region out of it: with a
    // row length of 100, skipping 10 pixels and 2 rows starts at texel 210. They are global state
    // and go back to 0 below, or the next full upload would start at the wrong texel.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(image.width));
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, region.x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, region.y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.bytes.data());
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}

// An unknown id gets the white texture, so such a quad shows its plain vertex colour. The result
// is 0 if the white image has not been uploaded either.
GLuint GlRenderer::texture_for(std::uint32_t image_id) const {
    auto it = textures_.find(image_id);
    if (it == textures_.end()) it = textures_.find(white_id_);
    return it == textures_.end() ? 0 : it->second.texture;
}

// Reallocates when the window size changes and otherwise keeps the texture. The size must be
// positive, which begin checks before calling.
void GlRenderer::ensure_window_buffer(int width, int height) {
    if (window_buffer_.texture && window_buffer_.width == static_cast<std::uint32_t>(width) &&
        window_buffer_.height == static_cast<std::uint32_t>(height))
        return;
    free_texture(window_buffer_);
    glGenTextures(1, &window_buffer_.texture);
    glBindTexture(GL_TEXTURE_2D, window_buffer_.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    set_sampling(Sampling::Nearest);
    // Affects sampling in present only; drawing into the texture still encodes to sRGB.
    if (skip_decode_) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SRGB_DECODE_EXT, GL_SKIP_DECODE_EXT);
    window_buffer_.framebuffer = make_framebuffer(window_buffer_.texture);
    window_buffer_.width = static_cast<std::uint32_t>(width);
    window_buffer_.height = static_cast<std::uint32_t>(height);
}

// A sprite run over an sRGB image with only alpha 0 and 255, untinted and sampled nearest,
// blends to the texel or the pixel below it exactly: copying the stored bytes, with the
// framebuffer's sRGB conversion off, gives the same pixels as blending in linear space, and
// on software GL at a fraction of the cost.
bool GlRenderer::copies_bytes(const WorldFrame& frame, const DrawCommand& c) const {
    // raw_sampler_ is 0 when the decode extension is missing or not allowed. Materials run their
    // own shader, so nothing can be said about their output.
    if (!raw_sampler_ || c.material_id != 0) return false;
    const auto it = textures_.find(c.image_id == 0 ? white_id_ : c.image_id);
    if (it == textures_.end()) return false;
    const Texture& t = it->second;
    // Each condition matters: in-between alpha needs real blending, bytes of a linear image are
    // not sRGB encoded, and linear filtering has to average decoded values.
    if (!t.binary_alpha || t.space != ColorSpace::Srgb || t.sampling != Sampling::Nearest) return false;
    // Comes last because it walks over all vertices of the command; a single tinted one rules out
    // the copy.
    for (const SpriteVertex& v : vertices_of(frame, c))
        if (v.r != 1.0f || v.g != 1.0f || v.b != 1.0f || v.a != 1.0f) return false;
    return true;
}

// Returns false when there is nothing to draw into: a window without area, or an image that has no
// framebuffer. Id 0 selects the window. The size stored in target_w_ and target_h_ is what the
// draw methods use afterwards.
bool GlRenderer::begin(std::uint32_t target_image_id, int window_width, int window_height, Color clear) {
    // Reset before the early returns, so that a failed begin leaves no window state of the
    // previous target behind.
    in_window_ = false;
    below_opaque_ = {};
    GLuint fbo = 0;
    if (target_image_id == 0) {
        if (window_width <= 0 || window_height <= 0) return false;
        if (composition_ == WindowComposition::Intermediate) ensure_window_buffer(window_width, window_height);
        fbo = window_buffer_.framebuffer;  // 0 when composing in the window
        target_w_ = window_width;
        target_h_ = window_height;
    } else {
        const auto it = textures_.find(target_image_id);
        if (it == textures_.end() || !it->second.framebuffer) return false;
        fbo = it->second.framebuffer;
        target_w_ = static_cast<int>(it->second.width);
        target_h_ = static_cast<int>(it->second.height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, target_w_, target_h_);
    // glClear obeys the scissor, so a rectangle left enabled would clear just part of the target.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The clear colour is linear; with this on, GL encodes it for an sRGB target just as it does
    // for drawn pixels.
    glEnable(GL_FRAMEBUFFER_SRGB);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
    in_window_ = target_image_id == 0 && composition_ == WindowComposition::Direct;
    // A translucent clear puts the whole window below alpha 1, so present has to repair all of it.
    if (in_window_ && clear.a < 1.0f) below_opaque_ = PixelRect{0, 0, target_w_, target_h_};
    return true;
}

// Fills the shared index buffer for at least this many quads, and never shrinks it. Sizes double
// from 1024, so 3000 quads make room for 4096 and a slowly growing scene rarely causes a refill.
void GlRenderer::ensure_quad_indices(std::size_t quads) {
    if (quads <= index_quads_) return;
    std::size_t n = std::max<std::size_t>(1024, index_quads_);
    while (n < quads) n *= 2;
    std::vector<std::uint32_t> indices(n * 6);
    for (std::size_t q = 0; q < n; ++q) {
        const auto v = static_cast<std::uint32_t>(q * 4);
        // Two triangles over the four corners in order: quad 2 starts at vertex 8 and gives 8, 9,
        // 10 and 8, 10, 11. Vertices must therefore be laid out around the quad's outline.
        const std::uint32_t quad[] = {v, v + 1, v + 2, v, v + 2, v + 3};
        std::memcpy(&indices[q * 6], quad, sizeof quad);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    index_quads_ = n;
}

// Caches one program per material id and rebuilds it when the fragment source differs from the one
// it was made from. Changed uniforms, textures or blending need no rebuild, as draw_world sets
// them for each command.
GlRenderer::MaterialProgram& GlRenderer::program_for(std::uint32_t id, const Material& material) {
    MaterialProgram& m = materials_[id];
    if (m.program && m.source == material.fragment_shader) return m;
    if (m.program) glDeleteProgram(m.program);
    m.source = material.fragment_shader;
    m.program = link_program(SPRITE_VERTEX, std::string(MATERIAL_PRELUDE) + material.fragment_shader,
                             "material " + std::to_string(id));
    m.view = glGetUniformLocation(m.program, "u_view");
    m.texture = glGetUniformLocation(m.program, "material_texture");
    // The block is optional. Binding point 1 has to match the glBindBufferBase call in draw_world.
    const GLuint block = glGetUniformBlockIndex(m.program, "Material");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(m.program, block, 1);
    return m;
}

// A blend state given explicitly wins over the mode. Without one, Opaque switches blending off and
// the other modes use ALPHA_BLENDING.
void GlRenderer::apply_blend(const std::optional<BlendState>& blend, AlphaMode mode) {
    if (!blend && mode == AlphaMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    const BlendState s = blend.value_or(ALPHA_BLENDING);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(gl_factor(s.color.src), gl_factor(s.color.dst), gl_factor(s.alpha.src),
                        gl_factor(s.alpha.dst));
}

// Uploads all vertices of the frame at once, then issues one draw per command in the order given,
// so later commands cover earlier ones. Returns the number of draws made, which leaves out
// commands whose material is gone.
std::uint32_t GlRenderer::draw_world(const WorldFrame& frame, const Materials& materials) {
    if (frame.commands.empty()) return 0;
    const std::size_t quads = frame.vertices.size() / 4;
    ensure_quad_indices(quads);
    glBindVertexArray(sprite_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, sprite_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.vertices.size() * sizeof(SpriteVertex)),
                 frame.vertices.data(), GL_STREAM_DRAW);
    // The camera position and 1 / half extent for u_view. Half the extent is target size * scale /
    // 2, so its inverse is 2 / (size * scale).
    const float view[4] = {frame.camera.x, frame.camera.y, 2.0f / (static_cast<float>(target_w_) * frame.scale),
                           2.0f / (static_cast<float>(target_h_) * frame.scale)};
    glActiveTexture(GL_TEXTURE0);
    std::uint32_t calls = 0;
    GLuint bound_program = 0;
    bool sprite_blend = false;
    bool raw = false;  // copying stored bytes (see copies_bytes)
    // Both switches have to flip together. Reading raw bytes while the framebuffer still encodes
    // would encode them twice, and decoding without encoding would store linear values as if they
    // were sRGB.
    const auto set_raw = [&](bool on) {
        if (on == raw) return;
        raw = on;
        if (on)
            glDisable(GL_FRAMEBUFFER_SRGB);
        else
            glEnable(GL_FRAMEBUFFER_SRGB);
        glBindSampler(0, on ? raw_sampler_ : 0);
    };
    for (const DrawCommand& c : frame.commands) {
        // A byte offset into the index buffer: first_quad 10 starts at 10 * 6 * 4 = 240.
        const void* offset = reinterpret_cast<const void*>(std::size_t{c.first_quad} * 6 * sizeof(std::uint32_t));
        const auto count = static_cast<GLsizei>(c.quad_count * 6);
        // Decided anew for each command. Material commands get false, which brings back the
        // conversion that their shaders count on.
        set_raw(copies_bytes(frame, c));
        if (c.material_id == 0) {
            if (bound_program != sprite_program_) {
                glUseProgram(sprite_program_);
                glUniform4fv(sprite_view_, 1, view);
                glUniform1i(sprite_texture_, 0);
                bound_program = sprite_program_;
            }
            // Runs of sprite commands share one blend setup. A material sets its own and clears
            // the flag, so the next sprite command restores this one.
            if (!sprite_blend) {
                apply_blend(ALPHA_BLENDING, AlphaMode::Blend);
                sprite_blend = true;
            }
            glBindTexture(GL_TEXTURE_2D, texture_for(c.image_id));
        } else {
            const Material* material = materials.get(c.material_id);
            // The material may have been collected since the frame was built; its quads are then
            // left out.
            if (!material) continue;
            MaterialProgram& m = program_for(c.material_id, *material);
            glUseProgram(m.program);
            bound_program = m.program;
            glUniform4fv(m.view, 1, view);
            if (m.texture >= 0) glUniform1i(m.texture, 0);
            glBindTexture(GL_TEXTURE_2D, texture_for(material->texture ? material->texture.id() : white_id_));
            glBindBuffer(GL_UNIFORM_BUFFER, material_ubo_);
            // Padded to whole vec4s, at least one.
            uniform_block_.assign(material->uniforms.begin(), material->uniforms.end());
            // Uniform blocks take their size in steps of four floats: 5 values become (5 + 3) / 4
            // * 4 = 8 with zeros at the end, and none become 4, so that the buffer is not empty.
            uniform_block_.resize(std::max<std::size_t>(4, (uniform_block_.size() + 3) / 4 * 4), 0.0f);
            glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(uniform_block_.size() * sizeof(float)),
                         uniform_block_.data(), GL_STREAM_DRAW);
            glBindBufferBase(GL_UNIFORM_BUFFER, 1, material_ubo_);
            apply_blend(material->blend, material->alpha_mode);
            sprite_blend = false;
            // Matters just when composing in the window itself. The union may take in pixels that
            // nobody touched, which is harmless, as present writes alpha 1 there anyway.
            if (in_window_ && !keeps_opaque_alpha(material->blend, material->alpha_mode))
                below_opaque_ = PixelRect::unite(below_opaque_, pixel_bounds(frame, c));
        }
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset);
        ++calls;
    }
    // Conversion must be back on when the method ends, since draw_ui does not set it and blends in
    // linear space.
    set_raw(false);
    glBindVertexArray(0);
    return calls;
}

// Expands each quad into four vertices with the box data repeated on every corner, uploads them
// all, and then draws runs of quads that share image and clip. Returns the number of runs. Sizes
// are in pixels of the target chosen by begin.
std::uint32_t GlRenderer::draw_ui(const UiDrawList& list) {
    if (list.quads.empty()) return 0;
    ui_vertices_.clear();
    ui_vertices_.reserve(list.quads.size() * 4 * UI_FLOATS);
    for (const UiQuad& q : list.quads) {
        const Vec2 c = q.rect.center();
        const Vec2 half = q.rect.size() * 0.5f;
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};  // y down: top-left first
        for (const auto& k : corners) {
            // Offset of the corner from the rect centre. It is added to the centre for the
            // position and also sent alone in a_box for the distance computation.
            const float lx = k[0] * half.x;
            const float ly = k[1] * half.y;
            const float u = k[0] < 0 ? q.uv.min.x : q.uv.max.x;
            const float v = k[1] < 0 ? q.uv.min.y : q.uv.max.y;
            const float vertex[UI_FLOATS] = {c.x + lx, c.y + ly, u, v,
                                             q.color.r, q.color.g, q.color.b, q.color.a,
                                             q.border_color.r, q.border_color.g, q.border_color.b, q.border_color.a,
                                             lx, ly, half.x, half.y, q.corner_radius, q.border_width};
            ui_vertices_.insert(ui_vertices_.end(), vertex, vertex + UI_FLOATS);
        }
    }
    ensure_quad_indices(list.quads.size());
    glBindVertexArray(ui_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui_vertices_.size() * sizeof(float)), ui_vertices_.data(),
                 GL_STREAM_DRAW);
    glUseProgram(ui_program_);
    glUniform2f(ui_screen_, static_cast<float>(target_w_), static_cast<float>(target_h_));
    glUniform1i(ui_texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    apply_blend(ALPHA_BLENDING, AlphaMode::Blend);
    std::uint32_t calls = 0;
    std::size_t i = 0;
    while (i < list.quads.size()) {
        std::size_t j = i + 1;
        // Merges neighbours only, so quads keep their painting order: images A, A, B, A make three
        // draws and the last A still covers B.
        while (j < list.quads.size() && list.quads[j].image == list.quads[i].image && list.quads[j].clip == list.quads[i].clip)
            ++j;
        const auto& clip = list.quads[i].clip;
        if (clip) {
            glEnable(GL_SCISSOR_TEST);
            // Clips count y from the top, GL from the bottom: on a target 600 high, a clip at y
            // 100 with height 50 starts at 600 - 150 = 450. Negative sizes become 0, which draws
            // nothing; GL would reject them and keep the previous rectangle.
            glScissor(clip->x, target_h_ - (clip->y + clip->height), std::max(clip->width, 0), std::max(clip->height, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        const std::uint32_t image = list.quads[i].image ? list.quads[i].image.id() : white_id_;
        glBindTexture(GL_TEXTURE_2D, texture_for(image));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((j - i) * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(i * 6 * sizeof(std::uint32_t)));
        ++calls;
        i = j;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return calls;
}

// The pixels a command may touch, as a rectangle with y from the bottom as glScissor wants it. It
// encloses all the command's quads together, gaps included.
PixelRect GlRenderer::pixel_bounds(const WorldFrame& frame, const DrawCommand& c) const {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const SpriteVertex& v : vertices_of(frame, c)) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    // World units to GL's pixel rows (bottom up), as the sprite vertex shader places them.
    const float half_w = static_cast<float>(target_w_) * 0.5f, half_h = static_cast<float>(target_h_) * 0.5f;
    // Equals the u_view mapping followed by the viewport: the camera position lands on the middle
    // of the target, and dividing by the scale turns world units into pixels.
    const auto px = [&](float x) { return (x - frame.camera.x) / frame.scale + half_w; };
    const auto py = [&](float y) { return (y - frame.camera.y) / frame.scale + half_h; };
    // Edges round outwards so that partly covered pixels count. On a target 800 wide with the
    // camera at 0 and scale 1, x from -10.5 to 20.25 becomes 389.5 to 420.25 and then 389 to 421,
    // a width of 32.
    const float left = std::clamp(std::floor(px(x0)), 0.0f, static_cast<float>(target_w_));
    const float right = std::clamp(std::ceil(px(x1)), 0.0f, static_cast<float>(target_w_));
    const float bottom = std::clamp(std::floor(py(y0)), 0.0f, static_cast<float>(target_h_));
    const float top = std::clamp(std::ceil(py(y1)), 0.0f, static_cast<float>(target_h_));
    // Also catches a command without vertices, whose infinite bounds clamp to left = width and
    // right = 0, and quads wholly off the target. The negated form rejects NaN as well.
    if (!(right > left) || !(top > bottom)) return {};
    return {static_cast<int>(left), static_cast<int>(bottom), static_cast<int>(right - left),
            static_cast<int>(top - bottom)};
}

// Finishes the window's framebuffer, in one of three ways: restoring alpha where the window was
// composed in place, clearing to black if nothing was drawn for it, or copying the composed
// texture. Swapping buffers is left to the caller.
void GlRenderer::present(int window_width, int window_height, bool drew_window) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The present shaders put out values already encoded, so conversion left on would encode them
    // a second time.
    glDisable(GL_FRAMEBUFFER_SRGB);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, window_width, window_height);
    if (drew_window && composition_ == WindowComposition::Direct) {
        // Only where something may have left alpha below 1. A masked draw of our own: a
        // masked glClear costs far more on software GL.
        if (below_opaque_.empty()) return;
        glEnable(GL_SCISSOR_TEST);
        glScissor(below_opaque_.x, below_opaque_.y, below_opaque_.width, below_opaque_.height);
        // With only alpha writable, the black that the shader puts out leaves the colours as they
        // are.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        glUseProgram(opaque_alpha_program_);
        glBindVertexArray(empty_vao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        // The mask is global and applies to clears too; left in place, the next begin could not
        // clear colour.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Opaque black, so that a frame without an active window camera does not show stale contents.
    if (!drew_window || !window_buffer_.texture) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    glUseProgram(present_program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, window_buffer_.texture);
    glUniform1i(present_texture_, 0);
    // The triangle covers the viewport pixel for pixel, since begin made the texture in the
    // window's size; present must be given that same size.
    glBindVertexArray(empty_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

// Copies a render target's pixels back to memory, four bytes each with the top row first. Gives
// nullopt for an unknown image or one without a framebuffer. The read waits for pending drawing,
// so it is costly within a frame.
std::optional<std::vector<std::uint8_t>> GlRenderer::read_target(std::uint32_t image_id) {
    const auto it = textures_.find(image_id);
    if (it == textures_.end() || !it->second.framebuffer) return std::nullopt;
    const Texture& t = it->second;
    std::vector<std::uint8_t> rows(std::size_t{t.width} * t.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.framebuffer);
    glReadPixels(0, 0, static_cast<GLsizei>(t.width), static_cast<GLsizei>(t.height), GL_RGBA, GL_UNSIGNED_BYTE,
                 rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom-up.
    std::vector<std::uint8_t> out(rows.size());
    // With a height of 4, output row 0 comes from GL row 3 and output row 3 from GL row 0.
    const std::size_t stride = std::size_t{t.width} * 4;
    for (std::uint32_t y = 0; y < t.height; ++y)
        std::memcpy(&out[y * stride], &rows[(t.height - 1 - y) * stride], stride);
    return out;
}

}  // namespace engine::platform
