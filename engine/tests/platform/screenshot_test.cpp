// Screenshots of an image target, by file extension.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/screenshot.hpp"
#include "engine/tests/platform/gl_scene.hpp"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine::platform {
namespace {

using testing::GlScene;

// Requests a screenshot of an offscreen target, lets one draw serve it, then decodes the file and
// compares it with the pixels read back from the scene. temp_file deletes any file left by an
// earlier run, so a file found afterwards was written by this one. draw_scene spawns the request
// before drawing, because it is served during that draw. The failing cases check the log instead,
// and a request for an unknown format is consumed like a successful one.
std::filesystem::path temp_file(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "korvalde_screenshot_test";
    std::filesystem::create_directories(dir);
    const auto path = dir / name;
    std::filesystem::remove(path);
    return path;
}

// A 48 x 32 target with a red square in the top-left quarter of the picture.
void draw_scene(GlScene& scene, const std::string& path) {
    Sprite s;
    s.image = scene.solid(255, 0, 0);
    s.custom_size = Vec2{8.0f, 8.0f};
    // Anchored at (-24, 16), half of 48 and 32, the sprite starts at the picture's top-left pixel
    // and covers 8 x 8 pixels.
    s.anchor = ANCHOR_TOP_LEFT;
    scene.sprite(s, Transform::from_xyz(-24.0f, 16.0f, 0.0f));
    scene.world().spawn_with(ScreenshotRequest{scene.target, path});
    scene.draw();
}

class ScreenshotFormat : public ::testing::TestWithParam<const char*> {};

TEST_P(ScreenshotFormat, FileHasTheTargetsSizeAndPixels) {
    GlScene scene(48, 32);
    const auto path = temp_file(std::string("shot") + GetParam());
    draw_scene(scene, path.string());
    // The request entity is gone after one draw, so the next frame does not write the file again.
    EXPECT_EQ(scene.world().count<ScreenshotRequest>(), 0u);

    int w = 0, h = 0, n = 0;
    // The last argument forces four channels whatever the file stores, so the indexing below holds
    // for each format; n receives the file's own count.
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr) << path;
    EXPECT_EQ(w, 48);
    EXPECT_EQ(h, 32);
    const bool lossy = std::string(GetParam()) == ".jpg";
    // Rows run from the top, four bytes per pixel: (40, 28) channel 0 is byte (28 * 48 + 40) * 4 =
    // 5536. JPEG compression changes values, hence its tolerance of 24.
    const auto near = [&](int x, int y, int c, int want) {
        EXPECT_NEAR(data[(y * w + x) * 4 + c], want, lossy ? 24 : 0) << x << "," << y << " channel " << c;
    };
    near(2, 2, 0, 255);  // red square at the top left
    near(2, 2, 1, 0);
    near(40, 28, 0, 0);  // background elsewhere
    if (!lossy) {
        const auto& pixels = scene.pixels();
        // Formats without alpha store colour only; the rest keep every byte.
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            // Every fourth byte is alpha, which the decoder fills in when the file has none, so it
            // is not compared.
            if (i % 4 != 3) {
                ASSERT_EQ(data[i], pixels[i]) << i;
            }
        }
    }
    stbi_image_free(data);
}

// Skips the leading dot, because test names may not contain one: ".png" becomes "png".
INSTANTIATE_TEST_SUITE_P(Extensions, ScreenshotFormat, ::testing::Values(".png", ".bmp", ".tga", ".jpg"),
                         [](const auto& info) { return std::string(info.param + 1); });

TEST(Screenshot, UnknownExtensionLogsAnErrorAndWritesNothing) {
    // The square lies outside a 16 x 16 target, which does not matter here: the tests below look
    // at the error path.
    GlScene scene(16, 16);
    const auto path = temp_file("shot.webp");
    draw_scene(scene, path.string());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(scene.world().resource<Log>().contains(Level::Error, "unknown image format"));
    // The request is dropped even on failure; kept, it would log the same error on each frame.
    EXPECT_EQ(scene.world().count<ScreenshotRequest>(), 0u);
}

TEST(Screenshot, UnwritablePathLogsAnError) {
    GlScene scene(16, 16);
    // The extension is a supported one, so the failure comes from the missing folder and not from
    // the format check.
    draw_scene(scene, "/nonexistent-folder/shot.png");
    EXPECT_TRUE(scene.world().resource<Log>().contains(Level::Error, "could not write"));
}

}  // namespace
}  // namespace engine::platform
