// What the "sky" and "light" programs draw, read back from an off-screen target.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/platform/material.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/platform/transform.hpp"
#include "engine/tests/platform/gl_scene.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/korvalde/view/daylight.hpp"
#include "game/korvalde/view/light/light_grid.hpp"
#include "game/korvalde/view/light/light_material.hpp"
#include "game/korvalde/view/light/setup_light.hpp"
#include "game/korvalde/view/light/update_light_grid.hpp"
#include "game/korvalde/view/sky/backdrop.hpp"
#include "game/korvalde/view/sky/sky_material.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace korvalde::view {
namespace {

namespace platform = engine::platform;
using platform::testing::GlScene;
using platform::testing::Rgba;
using platform::testing::srgb_byte;
using sky::Sky;

constexpr std::uint32_t W = 256;
constexpr std::uint32_t H = 128;

float decode(std::uint8_t byte) { return platform::srgb_to_linear(static_cast<float>(byte) / 255.0f); }

// A sky quad covering the 256 x 128 view about the origin, drawn with the variant that
// leaves nothing out unless another is asked for.
engine::Entity spawn_sky(GlScene& scene, const Sky& uniform, sky::SkyVariant variant = sky::SkyVariant::Twilight) {
    const platform::MaterialHandle m =
        scene.world().resource_mut<platform::Materials>().add(sky::SkyMaterial{uniform}.material(variant));
    platform::Transform t = platform::Transform::from_xyz(0.0f, 0.0f, -100.0f);
    t.scale = {W + 4.0f, H + 4.0f};
    return scene.world().spawn_with(sky::SkyQuad{}, platform::MaterialQuad{m}, t);
}

// A flat sky of one colour with the sun and moon far out of view.
Sky flat_sky(sky::Vec4 colour, sky::Vec4 ambient) {
    return Sky{colour, colour, ambient, {1.0e5f, -1.0e5f, -1.0e5f, -1.0e5f}, {0.0f, -30.0f, 0.0f, 0.0f}};
}

void expect_linear(Rgba got, float r, float g, float b, int tolerance = 1) {
    EXPECT_NEAR(got.r, srgb_byte(r), tolerance);
    EXPECT_NEAR(got.g, srgb_byte(g), tolerance);
    EXPECT_NEAR(got.b, srgb_byte(b), tolerance);
}

TEST(SkyProgram, BandsFromTheHorizonUpAndMarksTheSkyBare) {
    GlScene scene(W, H);
    // The horizon line at y -30; 520 units above it the zenith.
    Sky s = flat_sky({0.6f, 0.5f, 0.4f, 1.0f}, {0.5f, 0.25f, 0.0f, 0.0f});
    s.zenith = {0.2f, 0.3f, 0.4f, 1.0f};
    s.frame = {0.0f, -30.0f, 0.0f, 0.0f};
    spawn_sky(scene, s);
    scene.draw();
    for (std::uint32_t y = 0; y < H; ++y)
        for (std::uint32_t x = 0; x < W; ++x) ASSERT_EQ(scene.at(x, y).a, 0) << x << "," << y;
    // At and below the line: the horizon colour, divided by (1 + outdoor light).
    expect_linear(scene.at_world(-100, -40), 0.6f / 1.5f, 0.5f / 1.25f, 0.4f);
    expect_linear(scene.at_world(7, -31), 0.6f / 1.5f, 0.5f / 1.25f, 0.4f);
    // Higher up, the bands move towards the zenith, one flat band at a time.
    const Rgba low = scene.at_world(0, 0);
    const Rgba high = scene.at_world(0, 60);
    EXPECT_GT(low.r, high.r);
    EXPECT_GT(low.g, high.g);
    EXPECT_EQ(low.b, high.b);
    EXPECT_EQ(scene.at_world(-100, 60), scene.at_world(100, 60));  // same row, same dither cell
}

TEST(SkyProgram, NightSkyIsNeverDarkerThanItsGradient) {
    // Outside the moon's glow the rings must add nothing; they used to subtract a sixth of
    // a ring wherever the dither was negative, a black checker over the whole night sky.
    GlScene scene(W, H);
    const float c = 0.02f;
    Sky s = flat_sky({c, c, 2.5f * c, 1.0f}, {0.1f, 0.1f, 0.2f, 1.0f});
    s.bodies = {1.0e5f, -1.0e5f, 60.0f, 0.0f};
    spawn_sky(scene, s);
    scene.draw();
    const int base_r = srgb_byte(c / 1.1f);
    int outside = 0;
    for (int y = -64; y < 64; ++y)
        for (int x = -128; x < 128; ++x) {
            const float d = std::hypot(static_cast<float>(x - 60), static_cast<float>(y));
            if (d < 90.0f) continue;
            ++outside;
            ASSERT_GE(scene.at_world(x, y).r, base_r - 1) << x << "," << y;  // stars only brighten
        }
    EXPECT_GT(outside, 5000);
    // Inside the glow it is brighter; on the moon's face its own grey (no crater at the centre).
    EXPECT_GT(scene.at_world(60 - 30, 0).b, srgb_byte(2.5f * c / 1.2f) + 2);
    expect_linear(scene.at_world(60, 0), 0.80f / 1.1f, 0.84f / 1.1f, 0.86f / 1.2f);
}

TEST(SkyProgram, SunDiscIsPaleHighUpAndGlowsAroundIt) {
    GlScene scene(W, H);
    Sky s = flat_sky({0.1f, 0.2f, 0.4f, 1.0f}, {0.25f, 0.25f, 0.25f, 0.0f});
    // 340 above the horizon line: the palest warm colour, times 1.2 and clipped at 1.
    s.bodies = {0.0f, 40.0f, -1.0e5f, -1.0e5f};
    s.frame = {0.0f, -300.0f, 0.0f, 0.0f};
    spawn_sky(scene, s);
    scene.draw();
    for (const int dx : {0, 16, -16}) expect_linear(scene.at_world(dx, 40), 1.0f / 1.25f, 1.0f / 1.25f, 0.864f / 1.25f);
    const Rgba glow = scene.at_world(17, 40);
    EXPECT_LT(glow.b, srgb_byte(0.864f / 1.25f) - 5);
    EXPECT_GT(glow.b, srgb_byte(0.4f / 1.25f) + 5);
}

TEST(SkyProgram, DayAndNightVariantsDrawWhatTheFullProgramDraws) {
    struct Case {
        float night;
        sky::SkyVariant variant;
    };
    // The sun and the moon both in view, at the night factors where a variant takes over.
    for (const Case& k : {Case{0.0f, sky::SkyVariant::Day}, Case{0.02f, sky::SkyVariant::Day},
                          Case{0.95f, sky::SkyVariant::Night}, Case{1.0f, sky::SkyVariant::Night}}) {
        SCOPED_TRACE(k.night);
        EXPECT_EQ(sky::sky_variant(k.night), k.variant);
        Sky s{{0.02f, 0.04f, 0.1f, 1.0f}, {0.3f, 0.2f, 0.2f, 1.0f}, {0.2f, 0.2f, 0.3f, k.night},
              {-60.0f, 20.0f, 60.0f, -10.0f}, {5.0f, -40.0f, 2.5f, 0.0f}};
        GlScene full(W, H);
        spawn_sky(full, s);
        full.draw();
        GlScene variant(W, H);
        spawn_sky(variant, s, k.variant);
        variant.draw();
        EXPECT_EQ(variant.pixels(), full.pixels());
    }
    EXPECT_EQ(sky::sky_variant(0.021f), sky::SkyVariant::Twilight);
    EXPECT_EQ(sky::sky_variant(0.949f), sky::SkyVariant::Twilight);
}

// The sky and the light overlay as the game stacks them, over the open sky at y 400.
class SkyThroughLight : public ::testing::Test {
protected:
    SkyThroughLight() : scene(W, H) {
        engine::World& w = scene.world();
        w.get_mut<platform::Transform>(scene.camera)->translation = {0.0f, 400.0f, 0.0f};
        w.insert_resource(camera::ViewArea{{{-128.0f, 336.0f}, {128.0f, 464.0f}}});
        w.insert_resource(mine_sim::world::new_terrain(3));
        light::setup_light(w);
    }
    Rgba at(int x, int y) const { return scene.at(static_cast<std::uint32_t>(x + 128), static_cast<std::uint32_t>(463 - y)); }
    void draw(const Daylight& d, const Sky& s) {
        scene.world().insert_resource(d);
        spawn_sky(scene, s);
        scene.world().get_mut<platform::Transform>(scene.world().single<sky::SkyQuad>())->translation.y = 400.0f;
        light::update_light_grid(scene.world(), grid);
        scene.draw();
    }

    GlScene scene;
    light::LightGrid grid;
};

TEST_F(SkyThroughLight, GivesBackTheSkysColourWithinTwoPercent) {
    // A dusk-like outdoor light well below 1, so the division and the overlay both matter.
    const engine::Vec3 ambient{0.7f, 0.35f, 0.29f};
    const sky::Vec4 colour{0.25f, 0.12f, 0.3f, 1.0f};
    Daylight d{18.0f, {colour[0], colour[1], colour[2]}, {colour[0], colour[1], colour[2]}, ambient, 0.0f};
    Sky s = flat_sky(colour, {ambient.x, ambient.y, ambient.z, 0.0f});
    s.frame = {0.0f, 300.0f, 0.0f, 0.0f};
    draw(d, s);
    // Per pixel the overlay's dither may round the light up or down by one of its 40 steps;
    // over whole 4 x 4 dither cells the colour comes back within 2 %.
    double sum[3] = {0.0, 0.0, 0.0};
    double worst = 0.0;
    int n = 0;
    for (int y = 344; y < 456; ++y)
        for (int x = -120; x < 120; ++x, ++n) {
            const Rgba p = at(x, y);
            ASSERT_EQ(p.a, 255);
            const double ratio[3] = {decode(p.r) / colour[0], decode(p.g) / colour[1], decode(p.b) / colour[2]};
            for (int c = 0; c < 3; ++c) {
                sum[c] += ratio[c];
                worst = std::max(worst, std::fabs(ratio[c] - 1.0));
            }
        }
    for (const double total : sum) EXPECT_NEAR(total / n, 1.0, 0.02);
    EXPECT_LE(worst, 0.04);
}

TEST(LightProgram, MultipliesThePictureByTheSquaredStep) {
    GlScene scene(W, H);
    platform::Sprite white;
    white.custom_size = engine::Vec2{static_cast<float>(W), static_cast<float>(H)};
    scene.sprite(white, platform::Transform::from_xyz(0.0f, 0.0f, 0.0f));
    light::setup_light(scene.world());
    engine::World& w = scene.world();
    const engine::Entity overlay = w.single<light::Overlay>();
    platform::Transform& t = *w.get_mut<platform::Transform>(overlay);
    t.scale = {W + 4.0f, H + 4.0f};
    platform::Material& m = *w.resource_mut<platform::Materials>().get_mut(w.get<platform::MaterialQuad>(overlay)->material);
    // The grid starting at tile (-5, -3): the view's tiles lie inside the map.
    m.uniforms = {-5.0f, -3.0f, 208.0f, 128.0f};
    platform::Image& map = *w.resource_mut<platform::Images>().get_mut(m.texture);
    for (std::uint32_t y = 0; y < map.height; ++y)
        for (std::uint32_t x = 0; x < map.width; ++x) map.pixel(x, y)[0] = map.pixel(x, y)[1] = map.pixel(x, y)[2] = 128;
    // One bright texel: tile (0, 0), which spans x 0..32 and y -32..0.
    std::uint8_t* bright = map.pixel(5, 3);
    bright[0] = bright[1] = bright[2] = 255;
    scene.draw();
    // 128 / 255 is step 20 of 40 for every dither value: 0.5 squared.
    for (const auto& [x, y] : {std::pair{-120, 60}, {-119, 60}, {-120, 61}, {-118, 59}, {100, -60}}) {
        const Rgba p = scene.at_world(x, y);
        EXPECT_EQ(p, (Rgba{static_cast<std::uint8_t>(srgb_byte(0.25f)), static_cast<std::uint8_t>(srgb_byte(0.25f)),
                           static_cast<std::uint8_t>(srgb_byte(0.25f)), 255}));
    }
    // The texel holds the light at its tile's centre and is filtered between centres.
    EXPECT_GE(scene.at_world(16, -17).r, srgb_byte(0.9f));
    EXPECT_LT(scene.at_world(48, -17).r, srgb_byte(0.6f));
    EXPECT_EQ(scene.at_world(-16, 15).r, srgb_byte(0.25f));
}

}  // namespace
}  // namespace korvalde::view
