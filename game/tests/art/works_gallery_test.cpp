// Every works picture against its golden hash, and the outline rule on every outlined one.
#include <gtest/gtest.h>

#include <string>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/ramps.hpp"
#include "game/korvalde/art/works/building.hpp"
#include "game/korvalde/art/works/construction.hpp"
#include "game/korvalde/art/works/gallery.hpp"
#include "game/korvalde/art/works/item_icons.hpp"
#include "game/korvalde/art/works/kind_size.hpp"
#include "game/korvalde/art/works/props.hpp"
#include "game/korvalde/art/works/shed.hpp"
#include "game/korvalde/art/works/wheel.hpp"
#include "game/tests/art/golden.hpp"

namespace korvalde::art::works {
namespace {

// No painted pixel keeps a transparent four-neighbour: every such neighbour is the outline
// (which itself may border open space).
::testing::AssertionResult outlined(const Canvas& c) {
    for (std::int32_t y = 0; y < c.height; ++y) {
        for (std::int32_t x = 0; x < c.width; ++x) {
            if (!is_empty(get_pixel(c, x, y))) continue;
            const std::int32_t around[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (const auto& [nx, ny] : around) {
                const std::uint32_t w = get_pixel(c, nx, ny);
                if (is_solid(w) && w != (OUTLINE_COLOUR | ALPHA_MASK)) {
                    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is bare beside (" << nx << ", "
                                                         << ny << ")";
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(WorksGallery, EveryPictureMatchesItsGoldenHash) {
    const auto pictures = works_gallery();
    EXPECT_EQ(pictures.size(), 7u * 5u + 17u * 2u + 1u + 4u + 2u);
    for (const auto& [name, canvas] : pictures) EXPECT_GOLDEN(name, canvas);
}

TEST(WorksGallery, OutlinedPicturesHaveNoBareEdge) {
    for (std::uint8_t kind = 0; kind < KIND_COUNT; ++kind) {
        EXPECT_TRUE(outlined(paint_building(kind, 0, 0.0f))) << int(kind);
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
