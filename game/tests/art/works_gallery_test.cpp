// Every works picture against its golden hash, and the outline rule on every outlined one.
#include <gtest/gtest.h>

#include <string>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/works/building.hpp"
#include "game/korvalde/art/works/construction.hpp"
#include "game/korvalde/art/works/gallery.hpp"
#include "game/korvalde/art/works/item_icons.hpp"
#include "game/korvalde/art/works/kind_size.hpp"
#include "game/korvalde/art/works/props.hpp"
#include "game/korvalde/art/works/shed.hpp"
#include "game/korvalde/art/works/wheel.hpp"
#include "game/tests/art/golden.hpp"
#include "game/tests/art/pixel_checks.hpp"

namespace korvalde::art::works {
namespace {

using testing::outlined;

// Guards the complete set of pictures in two ways. The first test compares each gallery entry with
// the golden hash stored under its name, so a change of even one pixel shows up. The second paints
// the pictures directly, without the gallery, and applies the outline rule to them. Heaps are left
// out there because they are drawn without an outline.
TEST(WorksGallery, EveryPictureMatchesItsGoldenHash) {
    const auto pictures = works_gallery();
    // 35 + 34 + 1 + 4 + 2 = 76. The loop below sees only what the gallery returns, so without this
    // count a dropped picture would go unnoticed.
    EXPECT_EQ(pictures.size(), 7u * 5u + 17u * 2u + 1u + 4u + 2u);
    for (const auto& [name, canvas] : pictures) EXPECT_GOLDEN(name, canvas);
}

TEST(WorksGallery, OutlinedPicturesHaveNoBareEdge) {
    for (std::uint8_t kind = 0; kind < KIND_COUNT; ++kind) {
        EXPECT_TRUE(outlined(paint_building(kind, 0, 0.0f))) << int(kind);
        // Phases run from 0 to 11/12 and stop short of 1.
        for (std::int32_t i = 0; i < 12; ++i) {
            EXPECT_TRUE(outlined(paint_building(kind, 1, static_cast<float>(i) / 12.0f))) << int(kind) << " " << i;
        }
        EXPECT_TRUE(outlined(paint_railing(kind_width(kind)))) << int(kind);
        EXPECT_TRUE(outlined(paint_scaffold(kind_width(kind), kind_height(kind)))) << int(kind);
        EXPECT_TRUE(outlined(paint_pile(kind_width(kind)))) << int(kind);
    }
    for (std::uint8_t item = 0; item < ITEM_COUNT; ++item) EXPECT_TRUE(outlined(paint_item(item))) << int(item);
    for (const Canvas& frame : paint_wheel()) EXPECT_TRUE(outlined(frame));
    for (const Prop prop : {Prop::Boxes, Prop::Barrels, Prop::LampPost, Prop::OreCart}) {
        EXPECT_TRUE(outlined(paint_prop(prop))) << int(prop);
    }
    EXPECT_TRUE(outlined(paint_shed(0)));
    EXPECT_TRUE(outlined(paint_shed(1)));
}

}  // namespace
}  // namespace korvalde::art::works
