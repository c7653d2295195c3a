// The sky's entities as setup_sky makes them and update_sky moves them each frame.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/platform/material.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/platform/transform.hpp"
#include "engine/platform/window.hpp"
#include "game/korvalde/view/sky/backdrop.hpp"
#include "game/korvalde/view/sky/placement.hpp"
#include "game/korvalde/view/sky/setup_sky.hpp"
#include "game/korvalde/view/sky/sky_material.hpp"
#include "game/korvalde/view/sky/update_sky.hpp"
#include "game/tests/view/sky_light_world.hpp"

namespace korvalde::view::sky {
namespace {

namespace platform = engine::platform;

// Builds the sky once per test in a world without a window, then checks the entities after setup
// and after single frames. A test changes what the sky reads (view rectangle, daylight, real time,
// clock, zoom), calls update_sky by hand and reads the result back from components and the
// material store. Nothing runs between those calls, so values left by an earlier frame stay
// visible, and one test relies on this to show that a frame wrote nothing.
class SkyWorld : public ::testing::Test, public view_test::ViewWorld {
protected:
    // The base classes are built first, so the resources are in the world before setup_sky runs.
    SkyWorld() { setup_sky(world()); }

    // The material the quad shows.
    const platform::Material& material() {
        // Looked up through the handle at each call, because update_sky can switch the quad to
        // another material.
        const engine::Entity quad = world().single<SkyQuad>();
        return *world().resource<platform::Materials>().get(world().get<platform::MaterialQuad>(quad)->material);
    }
    // The quad's and the rows' visibility.
    std::vector<platform::Visibility> visibility() {
        // The quad comes first, then the 4 x 6 row copies: 25 entries. Clouds are left out.
        std::vector<platform::Visibility> out{*world().get<platform::Visibility>(world().single<SkyQuad>())};
        for (auto [e, layer, v] : world().query<const Layer, const platform::Visibility>()) out.push_back(v);
        return out;
    }
    // The clouds by their index j, read back from their z.
    std::map<int, engine::Entity> clouds() {
        std::map<int, engine::Entity> out;
        // Index j sits at z = -90 + j / 10, so -89.7 gives 3. Tenths are not exact in a float,
        // hence the rounding: a plain cast could land one index too low. Two clouds at one z would
        // collapse into one entry and fail the count of nine.
        for (auto [e, cloud, t] : world().query<const Cloud, const platform::Transform>())
            out[static_cast<int>(std::lround((t.translation.z + 90.0f) * 10.0f))] = e;
        return out;
    }
};

TEST_F(SkyWorld, SetupMakesTheQuadFourRowsOfSixAndNineClouds) {
    const engine::Entity quad = world().single<SkyQuad>();
    EXPECT_EQ(world().get<platform::Transform>(quad)->translation.z, -100.0f);
    EXPECT_EQ(material().uniforms, std::vector<float>(20, 0.0f));
    EXPECT_EQ(material().alpha_mode, platform::AlphaMode::Opaque);

    // Keyed by z, so the rows come out from the farthest (-80) to the nearest (-77). Copy numbers
    // keep the query's order, which the check below expects to be 0 to 5.
    std::map<float, std::vector<std::uint32_t>> copies_by_z;
    for (auto [e, layer, sprite, t] : world().query<const Layer, const platform::Sprite, const platform::Transform>()) {
        copies_by_z[t.translation.z].push_back(layer.copy);
        const platform::Image* image = world().resource<platform::Images>().get(sprite.image);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, 1280u);
        // -78.5 splits the rows: -80 and -79 have images 300 high, -78 and -77 have 240.
        EXPECT_EQ(image->height, t.translation.z < -78.5f ? 300u : 240u);
        EXPECT_EQ(sprite.anchor, platform::ANCHOR_BOTTOM_LEFT);
    }
    ASSERT_EQ(copies_by_z.size(), 4u);
    float z = -80.0f;
    for (const auto& [row_z, copies] : copies_by_z) {
        EXPECT_EQ(row_z, z);
        EXPECT_EQ(copies, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
        z += 1.0f;
    }

    const auto by_index = clouds();
    ASSERT_EQ(by_index.size(), 9u);
    // The widths repeat every five clouds: j = 7 takes entry 2, so 256.
    const std::uint32_t widths[] = {320, 384, 256, 320, 384};
    for (const auto& [j, e] : by_index) {
        SCOPED_TRACE(j);
        const Cloud& cloud = *world().get<Cloud>(e);
        const platform::Sprite& sprite = *world().get<platform::Sprite>(e);
        EXPECT_EQ(sprite.flip_x, j % 3 == 0);
        EXPECT_EQ(cloud.factor, j % 2 == 0 ? 0.05f : 0.1f);
        EXPECT_EQ(world().resource<platform::Images>().get(sprite.image)->width, widths[j % 5]);
        EXPECT_GE(cloud.x0, 0.0f);
        EXPECT_LT(cloud.x0, 4000.0f);
        EXPECT_GE(cloud.y0, 190.0f);
        EXPECT_LT(cloud.y0, 440.0f);
        EXPECT_GE(cloud.speed, 2.0f);
        EXPECT_LT(cloud.speed, 6.0f);
    }
}

TEST_F(SkyWorld, WritesTheUniformWhileSomeSkyCanShow) {
    Daylight d = view_test::noon();
    d.hour = 12.5f;
    daylight(d);
    // 3700.5 s lies past the hour, so the uniform must show the wrapped time, 3700.5 - 3600 =
    // 100.5.
    real_time(0.016f, 3700.5);
    // Top at -120: nothing of the sky can show.
    view({{-400.0f, -520.0f}, {600.0f, -120.0f}});
    update_sky(world());
    // Still the zeros from setup: a hidden sky writes no uniform.
    EXPECT_EQ(material().uniforms, std::vector<float>(20, 0.0f));
    EXPECT_EQ(visibility(), std::vector<platform::Visibility>(25, platform::Visibility::Hidden));

    // Top at -119.9, centre (100, -319.95).
    view({{-400.0f, -520.0f}, {600.0f, -119.9f}});
    update_sky(world());
    EXPECT_EQ(visibility(), std::vector<platform::Visibility>(25, platform::Visibility::Inherited));
    const Bodies b = sky_bodies(12.5f, {100.0f, -319.95f});
    // Five groups of four floats, in the order the material holds them; the night factor is number
    // 11 and the wrapped time number 18. The comparison is exact, so even a last-bit difference in
    // the arithmetic fails.
    const std::vector<float> expected{
        d.zenith.x, d.zenith.y, d.zenith.z, 1.0f,  d.horizon.x, d.horizon.y, d.horizon.z, 1.0f,
        d.ambient.x, d.ambient.y, d.ambient.z, 0.0f, b.sun.x, b.sun.y, b.moon.x, b.moon.y,
        100.0f, 0.8f * -319.95f - 20.0f, 100.5f, 0.0f};
    EXPECT_EQ(material().uniforms, expected);
    // At 12.5 the sun is at the top of its arc, right above the view centre's x.
    EXPECT_EQ(b.sun.x, 100.0f);

    // Back underground the uniform keeps its last value.
    view({{-400.0f, -900.0f}, {600.0f, -500.0f}});
    // Had this frame written the uniform, number 18 would now be 10 instead of 100.5.
    real_time(0.016f, 10.0);
    update_sky(world());
    EXPECT_EQ(material().uniforms, expected);
}

TEST_F(SkyWorld, ShowsTheProgramVariantTheNightFactorNeeds) {
    view({{-720.0f, -10.0f}, {720.0f, 850.0f}});
    const engine::Entity quad = world().single<SkyQuad>();
    const auto& variants = world().get<SkyQuad>(quad)->variants;
    struct Case {
        float night;
        SkyVariant variant;
    };
    // Both ends of the night factor and a value between them, one for each program.
    for (const Case& k : {Case{0.0f, SkyVariant::Day}, Case{0.5f, SkyVariant::Twilight}, Case{1.0f, SkyVariant::Night}}) {
        Daylight d = view_test::noon();
        d.night = k.night;
        daylight(d);
        update_sky(world());
        const platform::MaterialHandle& shown = world().get<platform::MaterialQuad>(quad)->material;
        EXPECT_EQ(shown, variants[static_cast<std::size_t>(k.variant)]) << k.night;
        // Read through the handle just switched to, so this also shows that the uniform reached
        // the new variant's material and not the one shown before.
        EXPECT_EQ(material().uniforms[11], k.night);
        EXPECT_EQ(material().fragment_shader, sky_program(k.variant));
    }
}

TEST_F(SkyWorld, QuadCoversTheViewWithTwoUnitsToSpare) {
    view({{-720.0f, -10.0f}, {720.0f, 850.0f}});
    update_sky(world());
    const auto& t = *world().get<platform::Transform>(world().single<SkyQuad>());
    EXPECT_EQ(t.translation.x, 0.0f);
    EXPECT_EQ(t.translation.y, 420.0f);
    EXPECT_EQ(t.translation.z, -100.0f);
    // 1440 + 2 x 2 wide and 860 + 2 x 2 high, around the view centre (0, 420).
    EXPECT_EQ(t.scale.x, 1444.0f);
    EXPECT_EQ(t.scale.y, 864.0f);
}

TEST_F(SkyWorld, CloudsWrapOverTheWindowWidthWhateverTheZoom) {
    platform::Window window;
    window.physical_width = 1000;
    world().insert_resource(window);
    const engine::Entity first = clouds().at(0);
    const Cloud cloud = *world().get<Cloud>(first);
    auto& rig = world().resource_mut<CameraRig>();
    // Zoom 1, a 1000-unit view; then easing towards zoom 2, an 800-unit view.
    rig.zoom_now = 1.0f;
    view({{-500.0f, 0.0f}, {500.0f, 600.0f}});
    update_sky(world());
    const float at_one = world().get<platform::Transform>(first)->translation.x;
    // Span 1800 is the 1000-unit view at zoom 1 plus 800. Tick 0 and a view centred on x 0 leave
    // only the cloud's starting place.
    EXPECT_EQ(at_one, cloud_x(cloud, 0, 1800.0, 0.0f, 1.0f));
    // 1000 physical pixels / 1.25 = the 800 units of the view below. A span taken from that view
    // would be 1600 and could move the cloud.
    world().resource_mut<CameraRig>().zoom_now = 1.25f;
    view({{-400.0f, 60.0f}, {400.0f, 540.0f}});
    update_sky(world());
    EXPECT_EQ(world().get<platform::Transform>(first)->translation.x, snap(at_one, 1.25f));
    // Paused (the tick stands), the clouds stand; a simulated second moves them by their speed.
    world().resource_mut<mine_sim::Clock>().tick = 30;
    update_sky(world());
    // 30 ticks are one simulated second. The tolerance is one physical pixel at this zoom, 1 /
    // 1.25 = 0.8 unit, since both positions are snapped.
    EXPECT_NEAR(world().get<platform::Transform>(first)->translation.x, at_one + cloud.speed, 0.8f);
}

}  // namespace
}  // namespace korvalde::view::sky
