/*
 * Checks where a building's picture goes: its lower left corner in world pixels, whether it is
 * mirrored, and the rectangle it covers. The expected numbers come from columns of 32 pixels, the
 * width of the footprint and the size of the sprite. The rectangle is checked against the anchor,
 * since both must describe the same place.
 */
#include "game/korvalde/view/works/anchor.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "sim/mine_sim/world/surface.hpp"

namespace {

using korvalde::view::works::Anchor;
using korvalde::view::works::building_anchor;
using korvalde::view::works::building_rect;
using mine_sim::data::Kind;
using mine_sim::factory::Place;

// One level, so 0 is the only valid gallery index. A floor of 6 puts the gallery's ground at -6 *
// 32 = -192.
mine_sim::mine::Mine mine_with_floor(std::int32_t floor) {
    mine_sim::mine::Mine mine;
    mine.levels.push_back(mine_sim::mine::Level{floor, {10, 10}});
    return mine;
}

// On the ground the sprite is centred on the footprint: a Sawmill is six columns wide, so (10 + 3)
// * 32 - 100 = 316. In a gallery the position counts outwards from the shaft. On the right, side
// 1, the sprite's right edge lies two columns past it: 12 * 32 - 112 = 272. On the left, side 0,
// the anchor is the mirrored position itself, -10 * 32 = -320, and the picture is flipped.
TEST(BuildingAnchor, GroundAndGalleryPlaces) {
    const auto terrain = mine_sim::world::new_terrain(7);
    const auto mine = mine_with_floor(6);
    struct {
        Kind kind;
        Place place;
        Anchor anchor;
    } cases[] = {
        {Kind::Sawmill, Place{Place::Ground{10, 0}}, {{316.0f, -4.0f}, false}},
        {Kind::Assembly, Place{Place::Ground{-3, 0}}, {{-100.0f, -4.0f}, false}},  // c = 0.5
        {Kind::Drill, Place{Place::Gallery{0, 1, 10.0f}}, {{272.0f, -192.0f}, false}},
        {Kind::Drill, Place{Place::Gallery{0, 0, 10.0f}}, {{-320.0f, -192.0f}, true}},
        // Whole pixels for a position between columns: 5.37 * 32 - 112 = 59.84.
        {Kind::Drill, Place{Place::Gallery{0, 1, 3.37f}}, {{60.0f, -192.0f}, false}},
        {Kind::Drill, Place{Place::Gallery{0, 0, 3.37f}}, {{-108.0f, -192.0f}, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(building_anchor(c.kind, c.place, terrain, mine), c.anchor) << mine_sim::data::kind_name(c.kind);
}

TEST(BuildingAnchor, EachKindCentredOnItsFootprintWithItsSpriteSize) {
    // At column 10 the footprint's middle minus half the sprite lands on 316 for every kind
    // but the three-column Drill.
    const auto terrain = mine_sim::world::new_terrain(7);
    const auto mine = mine_with_floor(6);
    // For a five-column Lab the middle is 12.5 * 32 = 400, less half of 168 gives 316. The Drill
    // gives 11.5 * 32 - 56 = 312.
    struct {
        Kind kind;
        float x, width, height;
    } cases[] = {
        {Kind::Sawmill, 316.0f, 200.0f, 128.0f},  {Kind::Smelter, 316.0f, 168.0f, 184.0f},
        {Kind::Forge, 316.0f, 168.0f, 144.0f},    {Kind::Workshop, 316.0f, 200.0f, 152.0f},
        {Kind::Assembly, 316.0f, 232.0f, 168.0f}, {Kind::Lab, 316.0f, 168.0f, 176.0f},
        {Kind::Drill, 312.0f, 112.0f, 64.0f},
    };
    for (const auto& c : cases) {
        mine_sim::factory::Building b;
        b.kind = c.kind;
        b.place = Place{Place::Ground{10, 0}};
        const auto rect = building_rect(b, terrain, mine);
        const Anchor anchor = building_anchor(c.kind, b.place, terrain, mine);
        EXPECT_EQ(anchor.at.x, c.x) << mine_sim::data::kind_name(c.kind);
        EXPECT_FALSE(anchor.flip) << mine_sim::data::kind_name(c.kind);
        // The anchor is the rectangle's minimum corner, so what is drawn and what building_rect
        // reports cannot drift apart.
        EXPECT_EQ(rect.min, anchor.at) << mine_sim::data::kind_name(c.kind);
        EXPECT_EQ(rect.size(), (engine::Vec2{c.width, c.height})) << mine_sim::data::kind_name(c.kind);
    }
}

TEST(BuildingAnchor, SinksFourPixelsIntoUnevenGround) {
    const auto terrain = mine_sim::world::new_terrain(7);
    const auto mine = mine_with_floor(6);
    for (const std::int32_t x : {40, 57, -80}) {
        const float c = static_cast<float>(x) + 2.5f;  // a Lab is five columns wide
        // The height is taken at the middle of the footprint alone and counts downwards in
        // columns, hence the minus. A height of 0.3 would give -4 - 9.6 = -13.6, rounded to -14.
        const float want = std::round(-4.0f - 32.0f * mine_sim::world::surface_height(terrain, c));
        const Anchor a = building_anchor(Kind::Lab, Place{Place::Ground{x, 0}}, terrain, mine);
        EXPECT_EQ(a.at.y, want) << x;
        EXPECT_EQ(a.at.y, std::floor(a.at.y)) << x;
    }
}

// This drill is drawn mirrored, yet its rectangle still runs right and up from the anchor: -320 +
// 112 = -208 and -192 + 64 = -128.
TEST(BuildingAnchor, RectangleIgnoresTheFlip) {
    const auto terrain = mine_sim::world::new_terrain(7);
    const auto mine = mine_with_floor(6);
    mine_sim::factory::Building drill;
    drill.kind = Kind::Drill;
    drill.place = Place{Place::Gallery{0, 0, 10.0f}};
    const auto rect = building_rect(drill, terrain, mine);
    EXPECT_EQ(rect.min, (engine::Vec2{-320.0f, -192.0f}));
    EXPECT_EQ(rect.max, (engine::Vec2{-208.0f, -128.0f}));
    drill.kind = Kind::Smelter;
    drill.place = Place{Place::Ground{0, 0}};
    const auto smelter = building_rect(drill, terrain, mine);
    EXPECT_EQ(smelter.size(), (engine::Vec2{168.0f, 184.0f}));
}

// Level 1 is one past the end of this mine. The call has to end the process with a message that
// names the level, not read beyond the list.
TEST(BuildingAnchorDeath, GalleryLevelTheMineDoesNotHave) {
    const auto terrain = mine_sim::world::new_terrain(7);
    const auto mine = mine_with_floor(6);
    EXPECT_DEATH(building_anchor(Kind::Drill, Place{Place::Gallery{1, 1, 2.0f}}, terrain, mine), "gallery level 1");
}

}  // namespace
