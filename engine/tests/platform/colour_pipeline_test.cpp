// Sampling, the sRGB round trip and destination alpha, read back from an image target and
// from the window composed both ways.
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

class Composition : public ::testing::TestWithParam<SceneTarget> {};

TEST_P(Composition, NearestKeepsTexelsLinearBlendsThem) {
    GlScene scene(GetParam());
    // Black | white, stretched over 16 pixels.
    const std::vector<std::uint8_t> bytes{0, 0, 0, 255, 255, 255, 255, 255};
    Sprite s;
    s.custom_size = Vec2{16.0f, 1.0f};
    s.anchor = ANCHOR_BOTTOM_LEFT;
    s.image = scene.add_image(2, 1, bytes);
    scene.sprite(s, Transform::from_xyz(-16.0f, 0.0f, 0.0f));
    Image smooth = Image::srgb(2, 1, bytes);
    smooth.sampling = Sampling::Linear;
    s.image = scene.images().add(std::move(smooth));
    scene.sprite(s, Transform::from_xyz(0.0f, 0.0f, 0.0f));
    scene.draw();

    for (int x = -16; x < 0; ++x) EXPECT_EQ(scene.at_world(x, 0).r, x < -8 ? 0 : 255) << x;
    // Filtered: flat at the ends, rising through the middle.
    EXPECT_EQ(scene.at_world(0, 0).r, 0);
    EXPECT_EQ(scene.at_world(15, 0).r, 255);
    int previous = -1;
    for (int x = 4; x < 12; ++x) {
        const int v = scene.at_world(x, 0).r;
        EXPECT_GT(v, previous) << x;
        previous = v;
    }
    EXPECT_GT(scene.at_world(7, 0).r, 0);
    EXPECT_LT(scene.at_world(7, 0).r, 255);
}

TEST_P(Composition, SrgbTexelReadsBackUnchangedLinearTexelIsEncoded) {
    GlScene scene(GetParam());
    Sprite s;
    s.custom_size = Vec2{2.0f, 2.0f};
    s.image = scene.solid(128, 64, 200);
    scene.sprite(s, Transform::from_xyz(-4.0f, 0.0f, 0.0f));
    s.image = scene.images().add(Image::filled(1, 1, 128, 64, 200, 255, ColorSpace::Linear));
    scene.sprite(s, Transform::from_xyz(4.0f, 0.0f, 0.0f));
    scene.draw();
    EXPECT_EQ(scene.at_world(-4, 0), (Rgba{128, 64, 200, 255}));
    const Rgba linear = scene.at_world(4, 0);
    EXPECT_NEAR(linear.r, srgb_byte(128 / 255.0f), 1);
    EXPECT_NEAR(linear.g, srgb_byte(64 / 255.0f), 1);
    EXPECT_NEAR(linear.b, srgb_byte(200 / 255.0f), 1);
}

TEST_P(Composition, ClearColourIsLinear) {
    GlScene scene(GetParam());
    scene.world().insert_resource(ClearColor{Color::linear(0.5f, 0.0f, 0.0f, 1.0f)});
    scene.draw();
    EXPECT_NEAR(scene.at(0, 0).r, srgb_byte(0.5f), 1);
    EXPECT_EQ(scene.at(0, 0).a, 255);
}

TEST_P(Composition, WritesDestinationAlphaAndBlendsInLinearSpace) {
    GlScene scene(GetParam());  // cleared to transparent black
    Sprite s;
    s.custom_size = Vec2{4.0f, 4.0f};
    s.image = scene.solid(255, 255, 255, 128);
    scene.sprite(s, Transform{});
    // Half-covered by a second one: alpha = a + a * (1 - a).
    s.anchor = ANCHOR_BOTTOM_LEFT;
    scene.sprite(s, Transform::from_xyz(0.0f, 0.0f, 1.0f));
    scene.draw();

    const float a = 128 / 255.0f;
    const Rgba one = scene.at_world(-1, -1);
    EXPECT_NEAR(one.a, scene.shown_alpha(128), 1);
    EXPECT_NEAR(one.r, srgb_byte(a), 1);  // 1.0 * a over black, encoded
    const Rgba two = scene.at_world(1, 1);
    EXPECT_NEAR(two.a, scene.shown_alpha(static_cast<int>(std::lround((a + a * (1 - a)) * 255))), 1);
    EXPECT_NEAR(two.r, srgb_byte(a + a * (1 - a)), 1);
}

// Untinted sprites of sRGB images whose texels are all opaque or all clear copy their stored
// bytes (the cheap path); tinted ones, filtered ones and images with partial alpha blend in
// linear space. Both must give what linear blending gives, also after an update brings a
// partial alpha into a copied image.
TEST_P(Composition, CopiedAndBlendedSpritesGiveTheLinearBlend) {
    GlScene scene(GetParam());
    const float grey = 0.3f;
    scene.world().insert_resource(ClearColor{Color::linear(grey, grey, grey, 1.0f)});
    const auto add = [&](std::vector<std::uint8_t> bytes, Sampling sampling) {
        Image image = Image::srgb(2, 1, std::move(bytes));
        image.sampling = sampling;
        return scene.images().add(std::move(image));
    };
    // (Runs of one image are drawn together, and a tinted sprite would make its run blend.)
    const ImageHandle binary = add({200, 30, 90, 255, 10, 250, 60, 0}, Sampling::Nearest);
    const ImageHandle tinted = add({200, 30, 90, 255, 10, 250, 60, 0}, Sampling::Nearest);
    const ImageHandle partial = add({200, 30, 90, 255, 10, 250, 60, 64}, Sampling::Nearest);
    const ImageHandle smooth = add({200, 30, 90, 255, 10, 250, 60, 0}, Sampling::Linear);
    struct Row {
        ImageHandle image;
        Color tint;
    };
    const Row rows[] = {
        {binary, WHITE}, {tinted, Color::linear(0.5f, 1.0f, 1.0f, 1.0f)}, {partial, WHITE}, {smooth, WHITE}};
    for (std::size_t i = 0; i < 4; ++i) {
        Sprite s;
        s.image = rows[i].image;
        s.color = rows[i].tint;
        s.custom_size = Vec2{4.0f, 2.0f};  // 2 x 2 pixels per texel
        s.anchor = ANCHOR_BOTTOM_LEFT;
        scene.sprite(s, Transform::from_xyz(-8.0f, 8.0f - 4.0f * static_cast<float>(i), 0.0f));
    }
    // What blending in linear space gives for a texel over the grey, with a red tint.
    const auto blended = [&](std::uint8_t r, std::uint8_t g, std::uint8_t a, float tint_r) {
        const float alpha = a / 255.0f;
        const auto mix = [&](std::uint8_t c, float tint) {
            return srgb_byte(srgb_to_linear(c / 255.0f) * tint * alpha + grey * (1.0f - alpha));
        };
        return std::pair{mix(r, tint_r), mix(g, 1.0f)};
    };
    const auto expect = [&](int row, int texel, std::pair<int, int> rg) {
        const Rgba p = scene.at_world(-8 + 2 * texel, 9 - 4 * row);
        EXPECT_NEAR(p.r, rg.first, 1) << "row " << row << " texel " << texel;
        EXPECT_NEAR(p.g, rg.second, 1) << "row " << row << " texel " << texel;
        EXPECT_EQ(p.a, 255) << "row " << row << " texel " << texel;
    };
    scene.draw();
    expect(0, 0, {200, 30});  // the stored bytes exactly
    EXPECT_EQ(scene.at_world(-8, 9).b, 90);
    expect(0, 1, blended(10, 250, 0, 1.0f));
    expect(1, 0, blended(200, 30, 255, 0.5f));
    expect(1, 1, blended(10, 250, 0, 0.5f));
    expect(2, 0, blended(200, 30, 255, 1.0f));
    expect(2, 1, blended(10, 250, 64, 1.0f));
    // Filtered: the second pixel mixes 3/4 of texel 0 with 1/4 of the clear texel 1.
    const Rgba filtered = scene.at_world(-7, -3);
    const float a = 0.75f;
    const float r = 0.75f * srgb_to_linear(200 / 255.0f) + 0.25f * srgb_to_linear(10 / 255.0f);
    EXPECT_NEAR(filtered.r, srgb_byte(r * a + grey * (1.0f - a)), 2);

    // One texel of the copied image turns half clear: from now on it blends.
    Image* image = scene.images().get_mut(binary, PixelRect{1, 0, 1, 1});
    image->pixel(1, 0)[3] = 128;
    scene.draw();
    expect(0, 0, {200, 30});
    expect(0, 1, blended(10, 250, 128, 1.0f));
}

// The window is composed where the test asked, and ends every frame opaque: after a
// transparent clear, and where a material wrote alpha 0 into an opaque clear (through a
// moved and scaled camera).
TEST_P(Composition, WindowTakesTheAskedPathAndEndsOpaque) {
    GlScene scene(GetParam());
    scene.draw();
    const WindowComposition path = scene.renderer().composition();
    if (GetParam() == SceneTarget::WindowIntermediate) {
        EXPECT_EQ(path, WindowComposition::Intermediate);
    } else if (GetParam() == SceneTarget::Window) {
        EXPECT_EQ(path, WindowComposition::Direct);  // the offscreen driver offers one
    }
    for (std::size_t i = 3; i < scene.pixels().size(); i += 4) ASSERT_EQ(scene.pixels()[i], scene.shown_alpha(0)) << i;

    scene.world().insert_resource(ClearColor{Color::linear(0.0f, 0.0f, 0.0f, 1.0f)});
    Transform* camera = scene.world().get_mut<Transform>(scene.camera);
    camera->translation = {5.0f, -3.0f, 0.0f};
    scene.world().get_mut<Camera2d>(scene.camera)->scale = 0.5f;
    const char* const clear_alpha = "void main() { out_color = vec4(0.2, 0.4, 0.6, 0.0); }\n";
    Transform box = Transform::from_xyz(8.0f, -1.0f, 0.0f);
    box.scale = {6.0f, 4.0f};  // 12 x 8 pixels
    scene.world().spawn_with(
        MaterialQuad{scene.world().resource_mut<Materials>().add(Material{clear_alpha, {}, {}, AlphaMode::Opaque, {}})},
        box);
    scene.draw();
    int below_opaque = 0;
    for (std::size_t i = 3; i < scene.pixels().size(); i += 4) below_opaque += scene.pixels()[i] < 255 ? 1 : 0;
    EXPECT_EQ(below_opaque, scene.on_window() ? 0 : 12 * 8);
    EXPECT_NEAR(scene.at(32 + 6, 32 - 4).b, srgb_byte(0.6f), 1);  // the quad's centre keeps its colour
}

INSTANTIATE_TEST_SUITE_P(Targets, Composition, testing::ALL_TARGETS,
                         [](const auto& info) { return testing::target_name(info.param); });

}  // namespace
}  // namespace engine::platform

namespace engine::platform {
namespace {

// Both present paths: reusing the stored bytes, and encoding in the shader.
class Present : public ::testing::TestWithParam<bool> {};

TEST_P(Present, WindowShowsTheComposedPixelsEncoded) {
    testing::GlScene scene(16, 8);
    Images& images = scene.images();
    const ImageHandle grey = images.add(Image::filled(1, 1, 128, 32, 250, 255));
    GlRenderer r(WindowComposition::Intermediate, GetParam());
    r.sync_images(images);
    WorldFrame frame;
    frame.camera = {0.0f, 0.0f};
    frame.scale = 1.0f;
    // Covers the left half of the 16 x 8 window.
    frame.vertices = {{-8, -4, 0, 1, 1, 1, 1, 1}, {0, -4, 1, 1, 1, 1, 1, 1}, {0, 4, 1, 0, 1, 1, 1, 1}, {-8, 4, 0, 0, 1, 1, 1, 1}};
    frame.commands = {DrawCommand{0, 1, grey.id(), 0}};
    ASSERT_TRUE(r.begin(0, 16, 8, Color::linear(0.5f, 0.5f, 0.5f, 1.0f)));
    r.draw_world(frame, scene.world().resource<Materials>());
    r.present(16, 8, true);
    std::vector<std::uint8_t> px(16 * 8 * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 16, 8, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    EXPECT_EQ(px[0], 128);
    EXPECT_EQ(px[1], 32);
    EXPECT_EQ(px[2], 250);
    const std::uint8_t* right = &px[15 * 4];
    EXPECT_NEAR(right[0], std::lround(linear_to_srgb(0.5f) * 255.0f), 1);
}

INSTANTIATE_TEST_SUITE_P(Paths, Present, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "stored_bytes" : "shader_encoding"; });

}  // namespace
}  // namespace engine::platform

