// What each simulation event makes, and what it leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/korvalde/view/draw_order.hpp"
#include "game/korvalde/view/fx/fx_systems.hpp"
#include "game/korvalde/view/works/anchor.hpp"
#include "game/tests/view/view_world.hpp"
#include "sim/mine_sim/world/surface.hpp"
#include "sim/mine_sim/world/trees.hpp"

namespace {

namespace fx = korvalde::view::fx;
namespace z = korvalde::view::z;
using mine_sim::SimEvent;
using mine_sim::data::Kind;
using mine_sim::data::Process;
using mine_sim::factory::Building;
using mine_sim::factory::Job;
using mine_sim::factory::Place;
using mine_sim::factory::Stage;

// Feeds simulation events to the particle system in a bare world and checks what appears: how many
// particles, where, how they move, and how many random numbers they cost. run() stands for one
// frame of the view: it writes the events, calls the system, applies the deferred spawns and
// returns just the new particles with the rolls drawn. The event memory lives as long as the
// fixture, so a job seen in one run() decides the icon of a batch reported in a later one. Tests
// that need a job therefore call run() with no events first.
struct EventWorld {
    engine::World w;
    fx::EventMemory memory;

    EventWorld() {
        view_test::add_view_resources(w);
        // A sawmill at column 10 (sprite 316 .. 516 x -4 .. 124) and a smelter far off screen.
        add_building(1, Kind::Sawmill, 10);
        // Column 200 starts at x 6400, far from the view, so events of building 2 test the
        // visibility check.
        add_building(2, Kind::Smelter, 200);
    }
    void add_building(std::uint32_t id, Kind kind, std::int32_t column) {
        Building b;
        b.id = id;
        b.kind = kind;
        b.place = Place{Place::Ground{column, 0}};
        // Ready from the start, so the effects treat it as a finished building. A test that needs
        // a job sets it afterwards through building().
        b.stage = Stage{Stage::Ready{}};
        w.resource_mut<mine_sim::factory::Factory>().buildings.push_back(b);
    }
    Building& building(std::uint32_t id) {
        // The id must have been added before, because the result of the search is dereferenced
        // directly.
        return *mine_sim::factory::find_building(w.resource_mut<mine_sim::factory::Factory>(), id);
    }
    std::uint32_t rolls() const { return w.resource<fx::Dice>().rolls; }

    // The particles these events make, and the rolls they drew.
    std::pair<std::vector<view_test::Spawned>, std::uint32_t> run(std::initializer_list<SimEvent> events) {
        for (const SimEvent& e : events) w.write_message(e);
        const std::size_t before = w.count<fx::Particle>();
        const std::uint32_t rolled = rolls();
        fx::spawn_event_particles(w, memory);
        // Spawns are queued as commands, so the new particles can be found in the world only after
        // this call.
        w.apply_commands();
        auto all = view_test::particles(w);
        // Drops the particles that were there before. This relies on the list having older
        // particles first, which also lets tests pick out parts of a burst by index.
        all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(before));
        return {all, rolls() - rolled};
    }
};

SimEvent hit(std::uint8_t material, std::int32_t x, std::int32_t y, float at_x, float at_y) {
    // The last two values are where the hitter is, in tiles; the chips fly toward that side.
    return {SimEvent::TileHit{material, x, y, at_x, at_y}};
}
SimEvent mined(mine_sim::Item item, std::int32_t x = 2, std::int32_t y = 3,
               std::optional<engine::Entity> miner = std::nullopt) {
    // Without a miner the tile counts as dug by a drill, and its item bits get no target to fly
    // to.
    return {SimEvent::TileMined{item, 1, x, y, miner}};
}

TEST(EventParticles, BurstSizesAndRolls) {
    struct Case {
        std::string what;
        SimEvent event;
        std::size_t particles;
        std::uint32_t rolls;
    };
    // Rolls are written as particles times rolls per particle, one product for each kind. Gold,
    // for example, makes 14 + 7 + 5 = 26 particles and draws 98 + 42 + 10 = 150 numbers. Counting
    // both catches changes that one figure would hide: a hit on earth and an Unloaded each make 6
    // particles, but draw 24 and 18 numbers.
    const std::vector<Case> cases = {
        {"TileHit on earth", hit(0, 2, 3, 1.5f, 4.0f), 6, 4 * 5 + 2 * 2},
        {"TileHit on clay", hit(1, 2, 3, 1.5f, 4.0f), 6, 24},
        {"TileHit on hard rock: sparks", hit(2, 2, 3, 1.5f, 4.0f), 8, 24 + 2 * 2},
        {"TileHit on deep rock", hit(4, 2, 3, 1.5f, 4.0f), 8, 28},
        {"TileMined of Earth", mined(mine_sim::Item::Earth), 23, 14 * 7 + 7 * 6 + 2 * 2},
        {"TileMined of Stone", mined(mine_sim::Item::Stone), 23, 144},
        {"TileMined of Gold", mined(mine_sim::Item::Gold), 26, 14 * 7 + 7 * 6 + 5 * 2},
        {"Unloaded", {SimEvent::Unloaded{3}}, 6, 6 * 3},
        {"Delivered", {SimEvent::Delivered{1}}, 5, 5 * 6},
        {"BuildHit", {SimEvent::BuildHit{1}}, 5, 30},
        {"Built", {SimEvent::Built{1}}, 34, 34 * 6},
        {"Chop, a swing", {SimEvent::Chop{false, 5}}, 6 + 2, 6 * 4 + 2 * 6},
        {"Chop, the tree falls", {SimEvent::Chop{true, 5}}, 4 + 26, 4 * 4 + 26 * 6},
        {"Researched", {SimEvent::Researched{mine_sim::data::Tech::Smelting}}, 0, 0},
    };
    for (const Case& c : cases) {
        // A new world for each case, so that no burst adds to the particle count against the cap
        // for the next.
        EventWorld e;
        const auto [made, rolls] = e.run({c.event});
        EXPECT_EQ(made.size(), c.particles) << c.what;
        EXPECT_EQ(rolls, c.rolls) << c.what;
    }
}

TEST(EventParticles, OutsideTheViewNothingAndNoRolls) {
    EventWorld e;
    const std::vector<SimEvent> events = {
        hit(2, 100, 3, 99.5f, 4.0f),         // tile centre at x 3216
        hit(2, 24, 3, 23.5f, 4.0f),          // 784: just past the 40 px margin
        mined(mine_sim::Item::Gold, 2, 40),  // deep below the view
        {SimEvent::Delivered{2}},            // the smelter off screen
        {SimEvent::Built{2}},
        {SimEvent::BatchMade{2}},
        {SimEvent::Delivered{99}},   // no such building
        {SimEvent::Chop{true, 60}},  // x 1920
    };
    // One event per run, so that a failure names the event by its variant index.
    for (const SimEvent& ev : events) {
        const auto [made, rolls] = e.run({ev});
        EXPECT_TRUE(made.empty()) << ev.value.index();
        EXPECT_EQ(rolls, 0u) << ev.value.index();
    }
    // The store point must lie inside the view itself, not a grown one.
    e.w.resource_mut<korvalde::view::camera::ViewArea>().rect = {{-271.0f, -100.0f}, {100.0f, 100.0f}};
    EXPECT_TRUE(e.run({{SimEvent::Unloaded{1}}}).first.empty());
    // A tile whose centre is within 40 px of the view does count.
    EXPECT_EQ(e.run({hit(0, 3, 3, 2.5f, 4.0f)}).first.size(), 6u);  // centre x 112, view ends at 100
}

TEST(EventParticles, ChipsFlyFromTheFaceTowardTheHitter) {
    EventWorld e;
    // Tile (5, 3), centre (176, -112); the miner stands to its left on the row below.
    const auto [made, rolls] = e.run({hit(0, 5, 3, 4.5f, 4.0f)});
    ASSERT_EQ(made.size(), 6u);
    for (const auto& p : made) {
        // The left face is at 176 - 16 = 160, so chips start no more than 4 px inside it.
        EXPECT_LT(p.transform.translation.x, 176.0f - 12.0f) << "on the left face";
        EXPECT_LT(p.particle.velocity.x, 0.0f) << "flying left";
    }
    // Straight above the hitter's head: up and out of the top face.
    const auto [above, r2] = e.run({hit(0, 5, 3, 5.5f, 4.0f)});
    ASSERT_EQ(above.size(), 6u);
    EXPECT_FLOAT_EQ(above[0].transform.translation.x, 176.0f);
    // Row 3 has its centre at -112, so this is 13 px higher and just below the top face at -96.
    // The hitter is at the middle of the column, which leaves no sideways offset.
    EXPECT_FLOAT_EQ(above[0].transform.translation.y, -99.0f);
}

TEST(EventParticles, ItemBitsFlyToTheMinerOrFallFromADrill) {
    EventWorld e;
    // An empty entity will do, since the test compares just its identity with the target of the
    // bits.
    const engine::Entity miner = e.w.spawn();
    const auto [dug, r1] = e.run({mined(mine_sim::Item::Copper, 2, 3, miner)});
    const auto [drilled, r2] = e.run({mined(mine_sim::Item::Copper)});
    ASSERT_EQ(dug.size(), 26u);
    ASSERT_EQ(drilled.size(), 26u);
    const auto& ramp = korvalde::art::item_ramp(mine_sim::Item::Copper);
    for (std::size_t i = 0; i < 5; ++i) {
        // The 14 + 7 other particles of the burst come first, so the five item bits have the
        // indices 21 to 25.
        const auto& bit = dug[21 + i];
        EXPECT_EQ(bit.particle.target, miner) << i;
        EXPECT_FALSE(drilled[21 + i].particle.target.has_value()) << i;
        // Each bit lives 0.05 s longer than the one before, from 0.75 to 0.95 s, so they do not
        // all vanish at once.
        EXPECT_FLOAT_EQ(bit.particle.life, 0.75f + 0.05f * static_cast<float>(i));
        EXPECT_EQ(bit.sprite.custom_size, (engine::Vec2{3.0f, 3.0f}));
        // The bits repeat the ramp entries 3, 4, 5, 3, 4.
        const auto& c = ramp[3 + i % 3];
        EXPECT_EQ(bit.sprite.color, engine::platform::Color::srgb_u8(c.r, c.g, c.b)) << i;
        EXPECT_EQ(bit.transform.translation.xy(), (engine::Vec2{80.0f, -112.0f}));
        EXPECT_GT(bit.particle.velocity.y, 0.0f) << "bursts upward";
    }
}

TEST(EventParticles, BuildingDustSpreadsOverTheWholeFinishedBuilding) {
    EventWorld e;
    const auto [built, r1] = e.run({{SimEvent::Built{1}}});
    const auto [delivered, r2] = e.run({{SimEvent::Delivered{1}}});
    const auto xs = [](const std::vector<view_test::Spawned>& ps) {
        std::vector<float> out;
        for (const auto& p : ps) out.push_back(p.transform.translation.x);
        return out;
    };
    const auto b = xs(built);
    const auto d = xs(delivered);
    EXPECT_GE(*std::min_element(b.begin(), b.end()), 316.0f);
    EXPECT_LE(*std::max_element(b.begin(), b.end()), 516.0f);
    // The range checks alone would also pass if all the dust sat in one spot; this one demands
    // that it covers most of the 200 px width.
    EXPECT_GT(*std::max_element(b.begin(), b.end()) - *std::min_element(b.begin(), b.end()), 150.0f);
    // Delivery dust keeps to the middle tile of the building, 16 px to either side of its centre
    // at 416.
    EXPECT_GE(*std::min_element(d.begin(), d.end()), 400.0f);
    EXPECT_LE(*std::max_element(d.begin(), d.end()), 432.0f);
    for (const auto& p : built) {
        EXPECT_GE(p.transform.translation.y, 2.0f);  // the foot at -4, plus 6
        EXPECT_LE(p.transform.translation.y, 56.0f);
        EXPECT_EQ(p.transform.translation.z, z::PUFF);
    }
}

TEST(EventParticles, OverTheCapOnlyTheBatchIconShows) {
    EventWorld e;
    e.building(1).job = mine_sim::factory::JobProgress{Job{Job::Make{Process::SawPlanks}}, 0.5f};
    e.run({});  // the view sees the job
    view_test::fill_particles(e.w, 800);
    // The hit and the Built would make 40 particles below the cap. The icon is exempt from it and
    // has a fixed path, so no number is rolled.
    const auto [made, rolls] = e.run({hit(0, 2, 3, 1.5f, 4.0f), {SimEvent::BatchMade{1}}, {SimEvent::Built{1}}});
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(rolls, 0u);
    const auto& icon = made[0];
    EXPECT_EQ(icon.sprite.image,
              e.w.resource<korvalde::view::works::WorksArt>().items[mine_sim::item_index(mine_sim::Item::Plank)]);
    EXPECT_FALSE(icon.sprite.custom_size.has_value()) << "its own 16 x 16";
    // Centred on the building, (316 + 516) / 2 = 416, and 6 px above the top of the sprite at 124.
    EXPECT_EQ(icon.transform.translation, (engine::Vec3{416.0f, 130.0f, z::HALO}));
    EXPECT_EQ(icon.particle.velocity, (engine::Vec2{0.0f, 16.0f}));
    EXPECT_EQ(icon.particle.life, 1.6f);

    // At the cap itself, events still make their particles.
    EventWorld at;
    view_test::fill_particles(at.w, 700);
    EXPECT_EQ(at.run({hit(0, 2, 3, 1.5f, 4.0f)}).first.size(), 6u);
    // A new world again, since the six chips above would already have lifted the count past the
    // cap. 700 still passes and 701 does not, so the limit is strictly more than 700.
    EventWorld over;
    view_test::fill_particles(over.w, 701);
    EXPECT_TRUE(over.run({hit(0, 2, 3, 1.5f, 4.0f)}).first.empty());
}

TEST(EventParticles, BatchIconShowsTheProcessSeenBeforeTheTicks) {
    EventWorld e;
    e.add_building(3, Kind::Smelter, -8);
    e.building(3).job = mine_sim::factory::JobProgress{Job{Job::Make{Process::SmeltIron}}, 0.9f};
    // Stores the iron job in the memory.
    e.run({});
    // Several ticks in one frame: the iron batch is done and the next job, copper, has begun.
    e.building(3).job = mine_sim::factory::JobProgress{Job{Job::Make{Process::SmeltCopper}}, 0.1f};
    // The event is matched with the remembered job before the memory takes in the current one. The
    // other order would show copper here and lose the iron batch.
    const auto [iron, r1] = e.run({{SimEvent::BatchMade{3}}});
    const auto& items = e.w.resource<korvalde::view::works::WorksArt>().items;
    ASSERT_EQ(iron.size(), 1u);
    EXPECT_EQ(iron[0].sprite.image, items[mine_sim::item_index(mine_sim::Item::IronBar)]);
    // The run before stored the copper job, so the same event now gives the copper bar.
    const auto [copper, r2] = e.run({{SimEvent::BatchMade{3}}});
    ASSERT_EQ(copper.size(), 1u);
    EXPECT_EQ(copper[0].sprite.image, items[mine_sim::item_index(mine_sim::Item::CopperBar)]);

    // A batch whose job the view never saw shows nothing.
    e.add_building(4, Kind::Smelter, -2);
    e.building(4).job = mine_sim::factory::JobProgress{Job{Job::Make{Process::SmeltIron}}, 0.1f};
    // No run() came between setting the job and the event, so the memory holds nothing for
    // building 4.
    EXPECT_TRUE(e.run({{SimEvent::BatchMade{4}}}).first.empty());
}

TEST(EventParticles, ChopInsideTheTreeFreeZoneUsesTheColumnItself) {
    EventWorld e;
    const auto [made, rolls] = e.run({{SimEvent::Chop{false, 5}}});
    ASSERT_EQ(made.size(), 8u);
    // Just the six chips start exactly at the chop point, x 5 * 32 = 160 without the half tile.
    // The last two particles of the swing are not checked here.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(made[i].transform.translation.xy(), (engine::Vec2{160.0f, 22.0f})) << i;

    // Beyond the zone the chop point follows the trunk's offset within its column.
    const auto& terrain = e.w.resource<mine_sim::world::Terrain>();
    // Starts past the tree-free zone and takes the first column where this seed grows a tree.
    std::int32_t column = 15;
    while (!mine_sim::world::natural_tree(terrain.seed, column)) ++column;
    // Column 60 starts at x 1920, so a tree before it lies inside the view widened to 2000 below;
    // farther out the event would make nothing.
    ASSERT_LT(column, 60);
    e.w.resource_mut<korvalde::view::camera::ViewArea>().rect = {{0.0f, -430.0f}, {2000.0f, 430.0f}};
    // The loop ended on a column with a tree, so the offset is there to be dereferenced.
    const float x = static_cast<float>(column) + *mine_sim::world::natural_tree(terrain.seed, column);
    const auto [tree, r2] = e.run({{SimEvent::Chop{false, column}}});
    ASSERT_FALSE(tree.empty());
    // The surface height is counted in tiles downward, hence the minus, and is taken at the trunk
    // itself rather than at the column's edge.
    EXPECT_EQ(tree[0].transform.translation.xy(),
              (engine::Vec2{32.0f * x, 22.0f - 32.0f * mine_sim::world::surface_height(terrain, x)}));
}

}  // namespace
