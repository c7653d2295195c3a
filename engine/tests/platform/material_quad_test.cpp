// Quads with custom fragment shaders, uniforms, textures and blend overrides.
#include <gtest/gtest.h>

#include "engine/platform/color.hpp"
#include "engine/platform/material.hpp"
#include "engine/tests/platform/gl_scene.hpp"

namespace engine::platform {
namespace {

using testing::GlScene;
using testing::Rgba;
using testing::SceneTarget;
using testing::srgb_byte;

// Draws quads with test-supplied fragment shaders and compares the pixels read back with values
// worked out by hand. quad stores the material and spawns an entity holding its handle; the local
// handle dies on return, so the entity is left as the owner and despawning it can free the
// material. box supplies the placement, and a draw then renders quads and sprites together. The
// tests cover blending against destination alpha, shader inputs, lifetime and depth order.
Entity quad(GlScene& scene, Material m, Transform t) {
    const MaterialHandle h = scene.world().resource_mut<Materials>().add(std::move(m));
    return scene.world().spawn_with(MaterialQuad{h}, t);
}

// The quad is one unit wide and centred on its position, so the scale is its size: box(16, 0, 0,
// 32, 64) spans x from 0 to 32 and y from -32 to 32.
Transform box(float x, float y, float z, float w, float h) {
    Transform t = Transform::from_xyz(x, y, z);
    t.scale = {w, h};
    return t;
}

// The same shader as a light overlay: a uniform light value, written with alpha 1.
const char* const LIGHT = R"(
layout(std140) uniform Material { vec4 light; };
void main() { out_color = vec4(light.rgb, 1.0); }
)";

// Writes a uniform colour with alpha 0, like bare sky.
const char* const SKY = R"(
layout(std140) uniform Material { vec4 colour; };
void main() { out_color = vec4(colour.rgb, 0.0); }
)";

// Needs destination alpha wherever the picture is composed.
class LightBlend : public ::testing::TestWithParam<SceneTarget> {};

// Colour is light * dst + dst * (1 - dst alpha). Over the opaque half this is 0.5 * 0.25 + 0 =
// 0.125, and over the transparent half 0.5 * 0.25 + 0.25 = 0.375, which is 0.25 * 1.5. A target
// that lost destination alpha would give both halves the same result.
TEST_P(LightBlend, MultipliesOpaquePixelsAndAddsOverTransparentOnes) {
    GlScene scene(GetParam());
    const float dst = 0.25f, light = 0.5f;
    // Left half: an opaque sprite of linear 0.25. Right half: an opaque-mode quad that
    // writes 0.25 with alpha 0.
    Sprite s;
    // A white image leaves the tint as the sprite's colour.
    s.image = scene.solid(255, 255, 255);
    s.color = Color::linear(dst, dst, dst, 1.0f);
    s.custom_size = Vec2{32.0f, 64.0f};
    s.anchor = ANCHOR_BOTTOM_LEFT;
    scene.sprite(s, Transform::from_xyz(-32.0f, -32.0f, 0.0f));
    quad(scene, Material{SKY, {dst, dst, dst, 1.0f}, {}, AlphaMode::Opaque, std::nullopt}, box(16, 0, 0, 32, 64));
    // The first pair is source and destination for colour, the second for alpha. One and Zero
    // replace the alpha with the shader's 1, so both halves end at 255.
    const BlendState overlay{{BlendFactor::DstColor, BlendFactor::OneMinusDstAlpha},
                             {BlendFactor::One, BlendFactor::Zero}};
    // At z 50 the overlay is drawn after both halves, which must already be in the target for the
    // blend to read them.
    quad(scene, Material{LIGHT, {light, light, light, 1.0f}, {}, AlphaMode::Blend, overlay}, box(0, 0, 50, 64, 64));
    scene.draw();

    const Rgba shaded = scene.at_world(-10, 0);
    // The blend works on linear values while the stored bytes are sRGB, so the expected value is
    // encoded too; one step is allowed for rounding.
    EXPECT_NEAR(shaded.r, srgb_byte(dst * light), 1);
    EXPECT_EQ(shaded.a, 255);
    const Rgba sky = scene.at_world(10, 0);
    EXPECT_NEAR(sky.r, srgb_byte(dst * (1.0f + light)), 1);
    EXPECT_EQ(sky.a, 255);
}

INSTANTIATE_TEST_SUITE_P(Targets, LightBlend, testing::ALL_TARGETS,
                         [](const auto& info) { return testing::target_name(info.param); });

TEST(MaterialShader, SeesWorldPositionUvAndTexture) {
    GlScene scene;
    // world_position, uv and out_color are used without being declared, so the engine has to
    // supply them around this source; the sampler is declared here.
    const char* const shader = R"(
uniform sampler2D material_texture;
void main() {
    vec4 t = texture(material_texture, uv);
    out_color = world_position.x < 0.0 ? vec4(1.0, 0.0, 0.0, 1.0) : t;
}
)";
    Material m{shader, {}, scene.solid(0, 0, 255), AlphaMode::Opaque, std::nullopt};
    // Spans x from -10 to 10, so -5 takes the red branch, 5 the texture and 11 falls outside.
    quad(scene, m, box(0, 0, 0, 20, 4));
    scene.draw();
    EXPECT_EQ(scene.at_world(-5, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(scene.at_world(5, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(scene.at_world(11, 0).a, 0);
}

TEST(MaterialShader, LastHandleGoneFreesTheMaterialAndItsTexture) {
    GlScene scene;
    // A baseline, since the scene may hold images of its own.
    const std::size_t images_before = scene.images().size();
    const char* const shader = R"(
uniform sampler2D material_texture;
void main() { out_color = texture(material_texture, uv); }
)";
    // The texture handle is moved into the material, which leaves the material as the image's
    // holder.
    const Entity e = quad(scene, Material{shader, {}, scene.solid(0, 0, 255), AlphaMode::Opaque, std::nullopt},
                          box(0, 0, 0, 8, 8));
    scene.draw();
    EXPECT_EQ(scene.at_world(0, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(scene.world().resource<Materials>().size(), 1u);
    EXPECT_EQ(scene.images().size(), images_before + 1);
    scene.world().despawn(e);
    // One draw has to free two levels: the despawned entity releases the material, and the
    // material releases its image. Materials must therefore be collected before images, or the
    // image would linger for another frame.
    scene.draw();
    EXPECT_EQ(scene.world().resource<Materials>().size(), 0u);
    EXPECT_EQ(scene.images().size(), images_before);  // in the same frame
    EXPECT_TRUE(scene.covered().empty());
}

TEST(MaterialShader, SortsByZWithSprites) {
    GlScene scene;
    const char* const green = "void main() { out_color = vec4(0.0, 1.0, 0.0, 1.0); }\n";
    Sprite s;
    s.image = scene.solid(255, 0, 0);
    s.custom_size = Vec2{8.0f, 8.0f};
    scene.sprite(s, Transform::from_xyz(0.0f, 0.0f, 1.0f));  // in front
    // Spans x from 0 to 8, overlapping the sprite's -4 to 4. The sprite was spawned first, so red
    // at (0, 0) shows that z decides and not spawn order; (6, 0) lies on the quad alone.
    quad(scene, Material{green, {}, {}, AlphaMode::Opaque, std::nullopt}, box(4, 0, 0, 8, 8));
    scene.draw();
    EXPECT_EQ(scene.at_world(0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(scene.at_world(6, 0), (Rgba{0, 255, 0, 255}));
}

}  // namespace
}  // namespace engine::platform
