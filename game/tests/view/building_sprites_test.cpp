/*
 * Checks how a building is shown, from its stage, job, output and id to the sprites on screen. The
 * first tests call the functions that choose picture, frame, lantern and depth, with no scene. The
 * later ones edit the factory's list of buildings, run frames and look up the resulting sprites by
 * their image. A building's view is three entities: picture, overlay and lantern. A view is
 * created hidden in one frame and placed in the next, so a test runs two frames before it looks at
 * a new building.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/korvalde/view/draw_order.hpp"
#include "game/korvalde/view/light/lantern.hpp"
#include "game/korvalde/view/works/anchor.hpp"
#include "game/korvalde/view/works/building_sprites.hpp"
#include "game/korvalde/view/works/works_art.hpp"
#include "game/tests/view/view_fixture.hpp"

namespace {

namespace works = korvalde::view::works;
namespace z = korvalde::view::z;
using korvalde::view::light::Halo;
using korvalde::view::light::Lantern;
using mine_sim::data::Kind;
using mine_sim::factory::Building;
using mine_sim::factory::Job;
using mine_sim::factory::JobProgress;
using mine_sim::factory::Place;
using mine_sim::factory::Stage;
using works::Overlay;

Building building(std::uint32_t id, Kind kind, Place place, Stage stage) {
    Building b;
    b.id = id;
    b.kind = kind;
    b.place = place;
    b.stage = stage;
    return b;
}
// At column 10 on level ground, which puts the anchor at (316, -4). The fraction built runs from 0
// to 1.
Building sawmill_site(std::uint32_t id, float built) {
    return building(id, Kind::Sawmill, Place{Place::Ground{10, 0}}, Stage{Stage::Site{built}});
}
// A standing drill that has its job. The output alone then decides whether it works, since 28
// stones fill it. Side 0 is the left of the shaft and is drawn mirrored.
Building drill(std::uint32_t id, std::size_t side, std::uint32_t output) {
    Building b = building(id, Kind::Drill, Place{Place::Gallery{0, side, 10.0f}}, Stage{Stage::Ready{}});
    b.job = JobProgress{Job{Job::Bore{}}, 0.0f};
    b.output[mine_sim::Item::Stone] = output;
    return b;
}

TEST(BuildingLook, ConstructionRevealsTheFrameFromTheBottom) {
    struct {
        Building b;
        // The fields are the frame, the part of it shown, whether the picture is visible, and the
        // overlay. The part shown begins lower the less is built: at 0.5 of 128 rows it starts at
        // row 64. A site at 0.01 shows four rows, though 0.01 of 128 is barely more than one.
        works::BuildingLook look;
    } cases[] = {
        // A Sawmill is 128 high: half built shows the bottom 64 rows under the scaffold.
        {sawmill_site(1, 0.5f), {0, {{0.0f, 64.0f}, {200.0f, 128.0f}}, true, Overlay::Scaffold}},
        {sawmill_site(1, 0.01f), {0, {{0.0f, 124.0f}, {200.0f, 128.0f}}, true, Overlay::Scaffold}},
        {sawmill_site(1, 1.0f), {0, {{0.0f, 0.0f}, {200.0f, 128.0f}}, true, Overlay::Scaffold}},
        // Materials but no work yet: the railing alone.
        {sawmill_site(1, 0.0f), {0, {{0.0f, 128.0f}, {200.0f, 128.0f}}, false, Overlay::Railing}},
        {building(1, Kind::Lab, Place{Place::Ground{20, 0}}, Stage{Stage::Ready{}}),
         {0, {{0.0f, 0.0f}, {168.0f, 176.0f}}, true, Overlay::None}},
        {building(1, Kind::Forge, Place{Place::Ground{20, 0}}, Stage{Stage::Salvage{}}),
         {0, {{0.0f, 0.0f}, {168.0f, 144.0f}}, false, Overlay::Pile}},
    };
    // The time is 3 s and not 0, so an idle building that was animated by mistake would leave
    // frame 0.
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(works::building_look(cases[i].b, 3.0f), cases[i].look) << i;
}

// Frame 0 is the idle picture and 1 to 12 are the working ones. The id shifts the start by five
// frames, so neighbours don't move in step.
TEST(BuildingLook, WorkingFramesRunTenASecondOffsetByTheId) {
    // A drill works while its output holds fewer than 28 items.
    EXPECT_EQ(works::building_frame(drill(3, 1, 28), 0.0f), 0u);
    // Id 3 gives 3 * 5 = 15, and 15 % 12 = 3, so the drill starts at frame 4.
    EXPECT_EQ(works::building_frame(drill(3, 1, 27), 0.0f), 1u + 15u % 12u);
    EXPECT_EQ(works::building_frame(drill(3, 1, 27), 0.1f), 1u + 16u % 12u);
    // Ten steps for the second plus 4 * 5 for the id make 30, and 30 % 12 = 6 leads to frame 7.
    EXPECT_EQ(works::building_frame(drill(4, 1, 0), 1.0f), 1u + 30u % 12u);
    // Another job works only once the building stands.
    Building lab = building(2, Kind::Lab, Place{Place::Ground{20, 0}}, Stage{Stage::Site{0.5f}});
    // The job is there from the start, so the unfinished stage is what keeps the lab from working.
    lab.job = JobProgress{Job{Job::Study{mine_sim::data::Tech::Smelting}}, 0.0f};
    EXPECT_FALSE(works::is_working(lab));
    lab.stage = Stage{Stage::Ready{}};
    EXPECT_TRUE(works::is_working(lab));
    lab.job.reset();
    EXPECT_FALSE(works::is_working(lab));
}

TEST(BuildingLook, Lanterns) {
    const engine::Vec2 anchor{100.0f, -4.0f};
    struct {
        Building b;
        bool flip;
        // The look holds the position, colour, halo strength and whether it shines at night only.
        // A lab's or drill's lantern sits 66 right of and 42 above the anchor, so from (100, -4)
        // it lands at (166, 38). A working building's colour is raised by 1.1 and shines by day
        // too.
        works::LanternLook look;
    } cases[] = {
        // Idle but standing: a faint light at night only.
        {building(1, Kind::Lab, Place{Place::Ground{20, 0}}, Stage{Stage::Ready{}}), false,
         {{166.0f, 38.0f}, {0.62f, 0.45f, 0.24f}, 0.2f, true}},
        // A standing drill without work has no light at all.
        {drill(2, 1, 28), false, {{166.0f, 38.0f}, {}, 0.0f, true}},
        {drill(2, 1, 27), false, {{166.0f, 38.0f}, {1.1f * 1.0f, 1.1f * 0.78f, 1.1f * 0.42f}, 0.46f, false}},
        // Mirrored on the left of a gallery: 112 - 66 = 46 px from the anchor.
        {drill(2, 0, 0), true, {{146.0f, 38.0f}, {1.1f * 1.0f, 1.1f * 0.78f, 1.1f * 0.42f}, 0.46f, false}},
        {sawmill_site(1, 0.5f), false, {{248.0f, 58.0f}, {}, 0.0f, true}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(works::lantern_look(cases[i].b, anchor, cases[i].flip), cases[i].look) << i;
}

// Depth grows by 0.001 with the id, so later buildings cover earlier ones. Left unbounded, the
// largest id would lie over four million units in front of everything. The ids tried include small
// ones, round numbers with their neighbours and the largest 32-bit value.
TEST(DrawOrder, BuildingsStayInTheirBandWhateverTheId) {
    for (const std::uint32_t id : {1u, 2u, 499u, 500u, 501u, 9999u, 10000u, 123456789u, 4294967295u}) {
        const float zb = z::building(id);
        EXPECT_GE(zb, z::BUILDING) << id;
        // The overlay lies in front of its building, so it is the overlay that must still stay
        // behind the headframe.
        EXPECT_GT(z::HEADFRAME, zb + z::BUILDING_OVERLAY) << id;
    }
    EXPECT_EQ(z::building(3), -10.0f + 0.001f * 3.0f);
    EXPECT_LT(z::building(1), z::building(2));
    // Pile icons: surface sites among the scenery, gallery sites between ladders and miners.
    EXPECT_EQ(z::pile_icon(7, false), -8.0f + 0.07f);
    // The lowest gallery icon is checked against the ladders and the highest against the miners,
    // which brackets those between.
    EXPECT_GT(z::pile_icon(0, true), z::LADDER);
    EXPECT_LT(z::pile_icon(7, true), z::MINER);
}

// Adds a gallery level before the first frame, because placing a drill in a mine without that
// level would end the program. That frame also lets the scenery appear, so that later counts
// differ by building views alone.
struct WorksScene : view_test::SceneWorld {
    WorksScene() {
        world().resource_mut<mine_sim::mine::Mine>().levels.push_back(mine_sim::mine::Level{6, {10, 10}});
        frame();
    }
    // Counts every sprite in the world, scenery included, so only a comparison with an earlier
    // count says something about buildings.
    std::size_t sprites() { return world().count<view_test::Sprite>(); }
};

TEST(BuildingSprites, AViewIsCreatedHiddenAndPlacedFromTheNextFrame) {
    WorksScene scene;
    const std::size_t before = scene.sprites();
    scene.factory().buildings.push_back(sawmill_site(7, 0.5f));
    scene.frame();
    ASSERT_EQ(scene.sprites(), before + 3);
    const auto& art = scene.world().resource<works::WorksArt>();
    engine::Entity sprite, overlay, lantern;
    // Images are indexed by kind, and 0 is the Sawmill. The overlay of a new view starts out with
    // the railing image, whatever the stage.
    for (auto [e, s] : scene.world().query<const view_test::Sprite>()) {
        if (s.image == art.strips[0]) sprite = e;
        if (s.image == art.railings[0]) overlay = e;
    }
    // Other lanterns exist in the scene. The new one is told apart by its dark halo and its size
    // of 80 x 80.
    for (auto [e, l] : scene.world().query<const Lantern>())
        if (scene.world().get<Halo>(e)->alpha == 0.0f && scene.sprite(e).custom_size == engine::Vec2{80.0f, 80.0f}) lantern = e;
    // Stops here if a lookup failed, since the checks below use these entities directly.
    ASSERT_FALSE(sprite.is_null());
    ASSERT_FALSE(overlay.is_null());
    ASSERT_FALSE(lantern.is_null());
    EXPECT_FALSE(scene.visible(sprite));
    EXPECT_FALSE(scene.visible(overlay));
    EXPECT_EQ(scene.sprite(lantern).color.a, 0.0f);

    scene.frame();
    // Anchored at (316, -4): the bottom 64 rows of frame 0 under the scaffold.
    EXPECT_TRUE(scene.visible(sprite));
    // The depth is the band's -10 plus 0.001 times the id, which is 7.
    EXPECT_EQ(scene.at(sprite), (engine::Vec3{316.0f, -4.0f, -10.0f + 0.001f * 7.0f}));
    EXPECT_EQ(scene.sprite(sprite).rect, (engine::Rect{{0.0f, 64.0f}, {200.0f, 128.0f}}));
    EXPECT_TRUE(scene.visible(overlay));
    // The same entity as before, now with the scaffold image: overlays change their picture and
    // are not replaced.
    EXPECT_EQ(scene.sprite(overlay).image, art.scaffolds[0]);
    EXPECT_EQ(scene.at(overlay), (engine::Vec3{316.0f, -4.0f, -10.0f + 0.001f * 7.0f + 0.5f}));
    EXPECT_EQ(scene.at(lantern), (engine::Vec3{316.0f + 148.0f, -4.0f + 62.0f, 60.0f}));
    EXPECT_EQ(scene.sprite(lantern).color.r, engine::platform::Color::srgb(1.0f, 0.74f, 0.36f).r);

    // Built to the end: the building alone, idle, lit at night.
    scene.factory().buildings[0].stage = Stage{Stage::Ready{}};
    // One frame is enough here, because the view already exists and just has to follow the new
    // stage.
    scene.frame();
    EXPECT_EQ(scene.sprite(sprite).rect, (engine::Rect{{0.0f, 0.0f}, {200.0f, 128.0f}}));
    EXPECT_FALSE(scene.visible(overlay));
    EXPECT_EQ(*scene.world().get<Lantern>(lantern), (Lantern{{0.62f, 0.45f, 0.24f}, true}));
    EXPECT_EQ(*scene.world().get<Halo>(lantern), (Halo{0.2f, true}));
}

TEST(BuildingSprites, DrillsAreMirroredOnTheLeftAndStandBeforeTheTerrain) {
    WorksScene scene;
    scene.factory().buildings.push_back(drill(2, 0, 27));
    scene.frame();
    scene.frame();
    const auto& art = scene.world().resource<works::WorksArt>();
    for (auto [e, s] : scene.world().query<const view_test::Sprite>()) {
        if (!(s.image == art.strips[6])) continue;
        EXPECT_TRUE(s.flip_x);
        // Left of the shaft at position 10 the anchor is -10 * 32 = -320. A drill's depth is 4 and
        // not in the band of the surface buildings, or the rock would hide it.
        EXPECT_EQ(scene.at(e), (engine::Vec3{-320.0f, -192.0f, 4.0f}));
        EXPECT_GE(s.rect->min.x, 112.0f);  // working: a frame past the idle one
    }
    // Without this flag the loop would pass when no lantern is at the mirrored place, 112 - 66 =
    // 46 from the anchor.
    bool found = false;
    for (auto [e, l] : scene.world().query<const Lantern>()) {
        if (scene.at(e) != engine::Vec3{-320.0f + 46.0f, -192.0f + 42.0f, 60.0f}) continue;
        found = true;
        EXPECT_EQ(l.color, (engine::Vec3{1.1f * 1.0f, 1.1f * 0.78f, 1.1f * 0.42f}));
    }
    EXPECT_TRUE(found);
}

TEST(BuildingSprites, ViewsArePooledAcrossDemolitionsAndNewWorlds) {
    WorksScene scene;
    scene.factory().buildings.push_back(sawmill_site(1, 0.0f));
    scene.factory().buildings.push_back(
        building(2, Kind::Lab, Place{Place::Ground{30, 0}}, Stage{Stage::Ready{}}));
    scene.frame();
    scene.frame();
    // Taken once both views exist. The count has to stay the same through everything that follows,
    // which shows that entities are put away and taken out again, never added.
    const std::size_t sprites = scene.sprites();

    // The sawmill is gone: its view is put away, hidden and dark.
    scene.factory().buildings.erase(scene.factory().buildings.begin());
    scene.frame();
    EXPECT_EQ(scene.sprites(), sprites);
    std::size_t shown = 0;
    const auto& art = scene.world().resource<works::WorksArt>();
    for (auto [e, s] : scene.world().query<const view_test::Sprite>())
        if ((s.image == art.strips[0] || s.image == art.railings[0]) && scene.visible(e)) ++shown;
    EXPECT_EQ(shown, 0u);

    // A new building takes the spare view instead of spawning one.
    scene.factory().buildings.push_back(
        building(3, Kind::Forge, Place{Place::Ground{50, 0}}, Stage{Stage::Ready{}}));
    scene.frame();
    scene.frame();
    // The forge took the view the sawmill left, picture, overlay and lantern, so nothing was
    // spawned.
    EXPECT_EQ(scene.sprites(), sprites);
    std::size_t forges = 0;
    for (auto [e, s] : scene.world().query<const view_test::Sprite>())
        if (s.image == art.strips[2] && scene.visible(e)) ++forges;
    EXPECT_EQ(forges, 1u);

    // A new world (another seed) drops every view in its first frame and creates the new
    // ones in the same frame, from the same entities.
    scene.world().insert_resource(mine_sim::world::new_terrain(99));
    auto& f = scene.factory();
    f.buildings.clear();
    f.buildings.push_back(building(1, Kind::Smelter, Place{Place::Ground{20, 0}}, Stage{Stage::Ready{}}));
    scene.frame();
    // Checked after the very first frame, when the new view is made. Spawning before the old views
    // were back in the pool would raise the count here.
    EXPECT_EQ(scene.sprites(), sprites);
    scene.frame();
    std::size_t smelters = 0;
    for (auto [e, s] : scene.world().query<const view_test::Sprite>()) {
        if (s.image == art.strips[1] && scene.visible(e)) ++smelters;
        // Neither the Lab (5) nor the Forge (2) of the old world may still be seen.
        EXPECT_FALSE((s.image == art.strips[5] || s.image == art.strips[2]) && scene.visible(e));
    }
    EXPECT_EQ(smelters, 1u);
}

// Neither the id nor the seed changes, so a view matched by id alone would go on showing the Lab.
// The kind has to be compared as well.
TEST(BuildingSprites, AnIdReusedByAnotherKindGetsItsOwnPicture) {
    WorksScene scene;
    scene.factory().buildings.push_back(building(1, Kind::Lab, Place{Place::Ground{30, 0}}, Stage{Stage::Ready{}}));
    scene.frame();
    scene.frame();
    // Another world of the same seed whose building 1 is a Forge.
    scene.factory().buildings[0].kind = Kind::Forge;
    scene.frame();
    scene.frame();
    const auto& art = scene.world().resource<works::WorksArt>();
    std::size_t labs = 0, forges = 0;
    for (auto [e, s] : scene.world().query<const view_test::Sprite>()) {
        // The condition adds 1 when it holds and 0 otherwise.
        labs += s.image == art.strips[5] && scene.visible(e);
        forges += s.image == art.strips[2] && scene.visible(e);
    }
    EXPECT_EQ(labs, 0u);
    EXPECT_EQ(forges, 1u);
}

TEST(WorksArt, MapsHoldEveryKindAndItemAtTheirSizes) {
    view_test::SceneWorld scene;
    scene.frame();
    auto& w = scene.world();
    const auto& art = w.resource<works::WorksArt>();
    const auto& images = w.resource<engine::platform::Images>();
    const auto size = [&](const engine::platform::ImageHandle& h) {
        const auto* i = images.get(h);
        return engine::Vec2{static_cast<float>(i->width), static_cast<float>(i->height)};
    };
    for (const Kind kind : mine_sim::data::ALL_KINDS) {
        const auto k = static_cast<std::size_t>(kind);
        const engine::Vec2 s = works::sprite_size(kind);
        // Thirteen frames side by side: the idle one and the twelve working ones.
        EXPECT_EQ(size(art.strips[k]), (engine::Vec2{13.0f * s.x, s.y}));
        EXPECT_EQ(size(art.railings[k]), (engine::Vec2{s.x, 40.0f}));
        EXPECT_EQ(size(art.scaffolds[k]), s);
        EXPECT_EQ(size(art.piles[k]), (engine::Vec2{s.x, 30.0f}));
        EXPECT_EQ(size(art.icons[k].image), art.icons[k].size);
        EXPECT_EQ(works::works_image(art.strips, kind), art.strips[k]);
    }
    // A Drill's icon is half of its 112 x 64. The two below are a third, cut to whole pixels: 232
    // / 3 = 77.3 becomes 77 and 128 / 3 = 42.7 becomes 42.
    EXPECT_EQ(art.icons[6].size, (engine::Vec2{56.0f, 32.0f}));
    EXPECT_EQ(art.icons[4].size, (engine::Vec2{77.0f, 56.0f}));
    EXPECT_EQ(art.icons[0].size, (engine::Vec2{66.0f, 42.0f}));
    for (const auto& item : art.items) EXPECT_EQ(size(item), (engine::Vec2{16.0f, 16.0f}));
}

TEST(WorksArtDeath, AMissingKindStops) {
    // Every handle is empty, as if no art had been painted. Asking for one must stop the program,
    // not hand back an image that draws nothing.
    const works::KindImages empty{};
    EXPECT_DEATH(works::works_image(empty, Kind::Lab), "no entry found for key");
}

}  // namespace
