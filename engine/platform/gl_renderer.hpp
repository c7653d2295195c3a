#pragma once
// The OpenGL 3.3 back end. It knows nothing of the world: the render system hands it
// sorted vertex batches. Everything is composed in linear space into sRGB framebuffers
// with destination alpha: an image target, or for the window its own framebuffer when the
// driver gives one that stores sRGB with 8-bit alpha, else a framebuffer of ours that a
// pass encoding sRGB in the shader copies to the window. Untinted sprites of images whose
// texels are all opaque or all clear copy their stored bytes instead: the same pixels as
// the linear blend, without the sRGB conversions that dominate on software GL.
#include <epoxy/gl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/color.hpp"
#include "engine/platform/image.hpp"
#include "engine/platform/material.hpp"
#include "engine/platform/ui_draw.hpp"

namespace engine::platform {

struct SpriteVertex {
    float x, y;  // world units
    float u, v;  // 0..1, v = 0 at the image's top row
    float r, g, b, a;
};

// A run of quads (4 vertices each) drawn with one texture, or one material quad.
struct DrawCommand {
    std::uint32_t first_quad = 0;
    std::uint32_t quad_count = 0;
    std::uint32_t image_id = 0;     // sprites
    std::uint32_t material_id = 0;  // 0 for sprites
};

struct WorldFrame {
    Vec2 camera;           // world point at the target's centre
    float scale = 1.0f;    // world units per pixel
    std::vector<SpriteVertex> vertices;
    std::vector<DrawCommand> commands;
};

// Where the window's picture is composed.
enum class WindowComposition : std::uint8_t {
    Direct,        // in the window's own framebuffer
    Intermediate,  // in a framebuffer of ours, then copied over by the present pass
};

// Whether the current context's window framebuffer stores sRGB with 8-bit alpha: asked of
// GL, then checked by encoding one pixel and reading it back (leaves that pixel changed).
bool window_framebuffer_fits();

class GlRenderer {
public:
    // Needs a current GL 3.3 core context. `wanted` Direct is taken only when
    // window_framebuffer_fits(). The present pass reuses the stored sRGB bytes when the
    // driver lets sampling skip the decode; otherwise it encodes with pow.
    explicit GlRenderer(WindowComposition wanted = WindowComposition::Direct, bool allow_skip_decode = true);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Frees the textures of dropped images and uploads what changed.
    void sync_images(Images& images);
    // Frees the materials whose last handle is gone, with their programs (and so their
    // hold on a texture image).
    void sync_materials(Materials& materials);

    // Starts a frame into the image target (its id) or, for id 0, into the window's buffer
    // of the given size; clears it. False when the image is not a known render target.
    bool begin(std::uint32_t target_image_id, int window_width, int window_height, Color clear);
    int target_width() const { return target_w_; }
    WindowComposition composition() const { return composition_; }
    int target_height() const { return target_h_; }

    // Returns the number of draw calls.
    std::uint32_t draw_world(const WorldFrame& frame, const Materials& materials);
    std::uint32_t draw_ui(const UiDrawList& list);
    // Finishes the window's picture (call before swapping): composed in place, it only gets
    // alpha 1 (the sky leaves 0 for the light blend, and a compositing desktop would show
    // through); otherwise our buffer is drawn over it. When nothing was drawn for the
    // window this frame it is cleared to black.
    void present(int window_width, int window_height, bool drew_window);

    // The pixels of a render-target image, rows top to bottom.
    std::optional<std::vector<std::uint8_t>> read_target(std::uint32_t image_id);

private:
    struct Texture {
        GLuint texture = 0;
        GLuint framebuffer = 0;
        std::uint32_t width = 0, height = 0;
        ColorSpace space = ColorSpace::Srgb;
        Sampling sampling = Sampling::Nearest;
        bool render_target = false;
        // Every texel uploaded so far has alpha 0 or 255 (an update that breaks it clears
        // it for good): see copies_bytes.
        bool binary_alpha = false;
    };
    struct MaterialProgram {
        GLuint program = 0;
        std::string source;
        GLint view = -1;
        GLint texture = -1;
    };

    void upload(std::uint32_t id, const Image& image, PixelRect region);
    void free_texture(Texture& t);
    GLuint texture_for(std::uint32_t image_id) const;
    bool copies_bytes(const WorldFrame& frame, const DrawCommand& c) const;
    void ensure_quad_indices(std::size_t quads);
    void ensure_window_buffer(int width, int height);
    MaterialProgram& program_for(std::uint32_t id, const Material& material);
    void apply_blend(const std::optional<BlendState>& blend, AlphaMode mode);
    // The target pixels (GL rows, bottom up) that a command's quads cover.
    PixelRect pixel_bounds(const WorldFrame& frame, const DrawCommand& c) const;

    std::unordered_map<std::uint32_t, Texture> textures_;
    std::unordered_map<std::uint32_t, MaterialProgram> materials_;
    std::uint32_t white_id_ = 0;
    Texture window_buffer_;
    GLuint sprite_program_ = 0, ui_program_ = 0, present_program_ = 0, opaque_alpha_program_ = 0;
    GLint sprite_view_ = -1, sprite_texture_ = -1, ui_screen_ = -1, ui_texture_ = -1, present_texture_ = -1;
    GLuint sprite_vao_ = 0, sprite_vbo_ = 0, index_buffer_ = 0;
    GLuint ui_vao_ = 0, ui_vbo_ = 0;
    GLuint empty_vao_ = 0;
    GLuint raw_sampler_ = 0;  // nearest, sRGB decoding skipped
    GLuint material_ubo_ = 0;
    std::size_t index_quads_ = 0;
    WindowComposition composition_ = WindowComposition::Intermediate;
    bool skip_decode_ = false;  // GL_EXT_texture_sRGB_decode present
    int target_w_ = 0, target_h_ = 0;
    // This frame composes in the window; where it may have left alpha below 1 (the clear,
    // or a material that writes its own alpha).
    bool in_window_ = false;
    PixelRect below_opaque_;
    std::vector<float> ui_vertices_;
    std::vector<float> uniform_block_;  // kept so a material draw allocates nothing
};

}  // namespace engine::platform
