// The miner systems on a world made the way the game makes one.
#include <gtest/gtest.h>

#include <map>

#include "game/korvalde/view/actors/actors_plugin.hpp"
#include "game/korvalde/view/actors/miner_systems.hpp"
#include "game/korvalde/view/actors/parts.hpp"
#include "game/korvalde/view/draw_order.hpp"
#include "game/korvalde/view/fx/fx_plugin.hpp"
#include "game/korvalde/view/light/lantern.hpp"
#include "game/korvalde/view/ordering.hpp"
#include "game/tests/view/view_world.hpp"
#include "sim/mine_sim/snapshot/snapshot.hpp"

namespace {

namespace actors = korvalde::view::actors;
namespace platform = engine::platform;
namespace z = korvalde::view::z;
using mine_sim::miner::Miner;

// Holds a populated world with the ladder art already built, but no miner is dressed until frame()
// is called.
struct MinerWorld {
    engine::World w;
    MinerWorld() {
        view_test::add_view_resources(w);
        mine_sim::snapshot::apply_snapshot(mine_sim::snapshot::new_snapshot(42, mine_sim::config::SimConfig{}), w);
        actors::build_ladder_art(w);
    }
    // Runs the systems in the order that the last test expects from the schedule. Commands are
    // applied after each one, so the parts made by dressing exist, and orphaned ones are gone,
    // before placement looks at them.
    void frame() {
        actors::dress_new_miners(w);
        w.apply_commands();
        actors::despawn_orphan_views(w);
        w.apply_commands();
        actors::place_miners(w);
        w.apply_commands();
    }
    // The map is sorted by id, so begin() is the lowest id and the order does not depend on how
    // the query walks the entities. The handles go stale when the miners are replaced, so call it
    // again after that.
    std::map<std::uint32_t, engine::Entity> miners() {
        std::map<std::uint32_t, engine::Entity> out;
        for (auto [e, m] : w.query<const Miner>()) out[m.id] = e;
        return out;
    }
};

TEST(MinerViews, ANewWorldsMinersStandOnTheGround) {
    MinerWorld m;
    m.frame();
    const auto miners = m.miners();
    ASSERT_EQ(miners.size(), 3u);
    // Tile x -5, -2.5 and 0 on row 0, facing right: bottom centres 2 px ahead, 5 px into the ground.
    const engine::Vec2 bottoms[] = {{-158.0f, -5.0f}, {-78.0f, -5.0f}, {2.0f, -5.0f}};
    // Pairs the miners with the expected positions by id order, so it must advance once per miner.
    std::size_t i = 0;
    for (const auto& [id, e] : miners) {
        const auto* sprite = m.w.get<platform::Sprite>(e);
        const auto* t = m.w.get<platform::Transform>(e);
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->translation.xy(), bottoms[i]) << id;
        EXPECT_EQ(t->translation.z, z::miner(id)) << id;
        EXPECT_EQ(sprite->anchor, platform::ANCHOR_BOTTOM_CENTER);
        EXPECT_FALSE(sprite->flip_x);
        const auto* strip = m.w.resource<platform::Images>().get(sprite->image);
        ASSERT_NE(strip, nullptr);
        // 4096 px is 64 frames of 64 px side by side.
        EXPECT_EQ(strip->width, 4096u);
        EXPECT_EQ(strip->height, 64u);
        ASSERT_TRUE(sprite->rect.has_value());
        EXPECT_EQ(sprite->rect->size(), (engine::Vec2{64.0f, 64.0f}));
        // The breath frames are the first four, so the left edge must be below 256 px whichever of
        // them the id and the time select.
        EXPECT_LT(sprite->rect->min.x, 4.0f * 64.0f) << "a standing frame";

        // With no lift the ladder exists but is hidden. Its top centre is the anchor because it
        // hangs down from the feet.
        const auto& parts = *m.w.get<actors::Parts>(e);
        EXPECT_EQ(*m.w.get<platform::Visibility>(parts.ladder), platform::Visibility::Hidden);
        EXPECT_EQ(m.w.get<platform::Sprite>(parts.ladder)->anchor, platform::ANCHOR_TOP_CENTER);
        const auto* lantern = m.w.get<platform::Transform>(parts.lantern);
        // The lantern is 8 px ahead of the feet, which is 6 px ahead of the sprite that has
        // already moved by 2.
        EXPECT_EQ(lantern->translation, (engine::Vec3{bottoms[i].x + 6.0f, 37.0f, z::HALO}));
        EXPECT_EQ(*m.w.get<korvalde::view::light::Halo>(parts.lantern), (korvalde::view::light::Halo{0.2f, false}));
        const auto* glow = m.w.get<platform::Sprite>(parts.lantern);
        EXPECT_EQ(glow->image, m.w.resource<korvalde::view::scenery::GlowArt>().glow);
        EXPECT_EQ(glow->custom_size, (engine::Vec2{64.0f, 64.0f}));
        EXPECT_EQ(*m.w.get<platform::Visibility>(parts.lantern), platform::Visibility::Visible);
        ++i;
    }
}

// Each miner owns two parts, a ladder and a lantern, so three miners give 6 and two give 4.
TEST(MinerViews, EachMinerIsDressedOnceAndItsPartsGoWithIt) {
    MinerWorld m;
    m.frame();
    const auto miners = m.miners();
    // This is a copy, because the miner and its Parts are removed below and the handles are still
    // needed to ask whether the parts are alive.
    const auto first = *m.w.get<actors::Parts>(miners.begin()->second);
    const std::size_t images = m.w.resource<platform::Images>().size();
    m.frame();
    EXPECT_EQ(*m.w.get<actors::Parts>(miners.begin()->second), first);
    EXPECT_EQ(m.w.resource<platform::Images>().size(), images) << "no strip is painted again";
    EXPECT_EQ(m.w.count<actors::Part>(), 6u);

    // Only the miner is removed here; the next frame has to find its parts and remove them.
    m.w.despawn(miners.begin()->second);
    m.frame();
    EXPECT_FALSE(m.w.alive(first.ladder));
    EXPECT_FALSE(m.w.alive(first.lantern));
    EXPECT_EQ(m.w.count<actors::Part>(), 4u);

    // A part that is gone leaves its miner working.
    const engine::Entity second = std::next(miners.begin())->second;
    // Placement must cope with a handle in Parts whose entity no longer exists.
    m.w.despawn(m.w.get<actors::Parts>(second)->ladder);
    m.frame();
    EXPECT_TRUE(m.w.has<platform::Sprite>(second));

    // A new world replaces the miners: the old parts go, the new miners are dressed.
    mine_sim::snapshot::apply_snapshot(mine_sim::snapshot::new_snapshot(43, mine_sim::config::SimConfig{}), m.w);
    m.frame();
    // One frame is enough for both halves of the change: were the old parts still there, the count
    // would be above 6.
    EXPECT_EQ(m.w.count<actors::Part>(), 6u);
    EXPECT_EQ(m.w.count<actors::Parts>(), 3u);
}

TEST(MinerViews, LiftedMinerShowsItsLadderAndAFacingLeftMinerIsMirrored) {
    MinerWorld m;
    m.frame();
    const engine::Entity e = m.miners().begin()->second;
    auto& body = *m.w.get_mut<mine_sim::miner::Body>(e);
    // Half a row is 16 px, so the ladder shows its top 16 rows and hangs from y 16. The sprite is
    // at 16 - 5 = 11 and the lantern at 16 + 37 = 53.
    body.lift = 0.5f;  // 16 px
    // The feet stay at -160 px; facing left puts the sprite at -160 - 2 and the lantern at -160 -
    // 8.
    body.facing = -1.0f;
    m.frame();
    const auto& parts = *m.w.get<actors::Parts>(e);
    EXPECT_EQ(*m.w.get<platform::Visibility>(parts.ladder), platform::Visibility::Visible);
    EXPECT_EQ(m.w.get<platform::Sprite>(parts.ladder)->rect, (engine::Rect{{0.0f, 0.0f}, {40.0f, 16.0f}}));
    EXPECT_EQ(m.w.get<platform::Transform>(parts.ladder)->translation, (engine::Vec3{-160.0f, 16.0f, z::LADDER}));
    EXPECT_EQ(m.w.get<platform::Transform>(e)->translation.xy(), (engine::Vec2{-162.0f, 11.0f}));
    EXPECT_TRUE(m.w.get<platform::Sprite>(e)->flip_x);
    EXPECT_EQ(m.w.get<platform::Transform>(parts.lantern)->translation.xy(), (engine::Vec2{-168.0f, 53.0f}));
}

TEST(MinerViews, ParticlesRunAfterTheMinersArePlaced) {
    engine::App app;
    app.configure_set(engine::Update, korvalde::view::CAMERA_MOVED);
    app.add_plugin<actors::ActorsPlugin>();
    app.add_plugin<korvalde::view::fx::FxPlugin>();
    // The schedule is only asked for its order and no frame runs, which is also why the dice are
    // still at 0 rolls below. Particles that came before placement would see the miners where they
    // stood a frame earlier.
    const auto order = app.world().schedule(engine::Update).order();
    const std::vector<std::string> want = {"dress_new_miners",      "despawn_orphan_views", "place_miners",
                                           "spawn_event_particles", "emit_particles",       "age_particles"};
    EXPECT_EQ(order, want);
    EXPECT_EQ(app.world().resource<korvalde::view::fx::Dice>().rolls, 0u);
}

}  // namespace
