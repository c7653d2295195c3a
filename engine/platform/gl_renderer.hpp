#pragma once
// The OpenGL 3.3 back end. It knows nothing of the world: the render system hands it
// sorted vertex batches. Everything is composed in linear space into sRGB framebuffers
// with destination alpha (our own for the window, or an image target), and the window's
// buffer is presented by a pass that encodes sRGB in the shader.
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

class GlRenderer {
public:
    // Needs a current GL 3.3 core context. The present pass reuses the stored sRGB bytes
    // when the driver lets sampling skip the decode; otherwise it encodes with pow.
    explicit GlRenderer(bool allow_skip_decode = true);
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
    int target_height() const { return target_h_; }

    // Returns the number of draw calls.
    std::uint32_t draw_world(const WorldFrame& frame, const Materials& materials);
    std::uint32_t draw_ui(const UiDrawList& list);
    // Draws the window's buffer to the default framebuffer (call before swapping). When
    // nothing was drawn into it this frame it is cleared to black first.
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
    void ensure_quad_indices(std::size_t quads);
    MaterialProgram& program_for(std::uint32_t id, const Material& material);
    void apply_blend(const std::optional<BlendState>& blend, AlphaMode mode);

    std::unordered_map<std::uint32_t, Texture> textures_;
    std::unordered_map<std::uint32_t, MaterialProgram> materials_;
    std::uint32_t white_id_ = 0;
    Texture window_buffer_;
    GLuint sprite_program_ = 0, ui_program_ = 0, present_program_ = 0;
    GLint sprite_view_ = -1, sprite_texture_ = -1, ui_screen_ = -1, ui_texture_ = -1, present_texture_ = -1;
    GLuint sprite_vao_ = 0, sprite_vbo_ = 0, index_buffer_ = 0;
    GLuint ui_vao_ = 0, ui_vbo_ = 0;
    GLuint empty_vao_ = 0;
    GLuint material_ubo_ = 0;
    std::size_t index_quads_ = 0;
    bool skip_decode_ = false;  // GL_EXT_texture_sRGB_decode present
    int target_w_ = 0, target_h_ = 0;
    std::vector<float> ui_vertices_;
    std::vector<float> uniform_block_;  // kept so a material draw allocates nothing
};

}  // namespace engine::platform
