// Per-kind image maps: one image per building kind, keyed by the kind's index.
#include <gtest/gtest.h>

#include <vector>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/works/building.hpp"
#include "game/korvalde/art/works/kind_images.hpp"

namespace korvalde::art::works {
namespace {

// Tests the map builder with a fake image store, so no real images are needed. The builder paints
// a canvas for each listed kind, hands it to the add callback and files the returned image under
// the kind's index. The fake image records its size and a serial number, which shows the order of
// the calls.
struct FakeImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::size_t serial = 0;
};

struct FakeStore {
    std::vector<Canvas> added;
    FakeImage add(Canvas canvas) {
        added.push_back(std::move(canvas));
        // Reads the size from the stored canvas, as the argument has already been moved from.
        // Serials start at 1, because the canvas is counted after it is stored.
        return {added.back().width, added.back().height, added.size()};
    }
};

TEST(WorksKindImages, OneImagePerKindOfTheList) {
    FakeStore store;
    const auto add = [&](Canvas c) { return store.add(std::move(c)); };
    const auto railings = kind_images(add, ALL_KINDS, railing_of_kind);
    EXPECT_EQ(railings.size(), 7u);
    EXPECT_EQ(railings.at(5).width, 168);
    EXPECT_EQ(railings.at(6).width, 112);
    EXPECT_EQ(railings.at(6).height, 40);
    const auto scaffolds = kind_images(add, ALL_KINDS, scaffold_of_kind);
    EXPECT_EQ(scaffolds.at(1).width, 168);
    EXPECT_EQ(scaffolds.at(1).height, 184);
    const auto piles = kind_images(add, ALL_KINDS, pile_of_kind);
    EXPECT_EQ(piles.at(4).width, 232);
    EXPECT_EQ(piles.at(4).height, 30);
    // Three maps of seven kinds share one store: 3 * 7 = 21.
    EXPECT_EQ(store.added.size(), 21u);
}

TEST(WorksKindImages, StripsOfTheListedKinds) {
    FakeStore store;
    const std::uint8_t kinds[] = {6};
    const auto strips = kind_images([&](Canvas c) { return store.add(std::move(c)); }, kinds, strip_of_kind);
    ASSERT_EQ(strips.size(), 1u);
    // 1456 is 13 pictures of 112 pixels side by side.
    EXPECT_EQ(strips.at(6).width, 1456);
    EXPECT_EQ(strips.at(6).height, 64);
}

TEST(WorksKindImages, IconIsTheWorkingPictureAtPhase034) {
    for (const std::uint8_t kind : ALL_KINDS) EXPECT_EQ(icon_of_kind(kind), paint_building(kind, 1, 0.34f)) << int(kind);
}

TEST(WorksKindImages, AKindListedTwiceKeepsItsLastImage) {
    FakeStore store;
    const std::uint8_t kinds[] = {3, 0, 3};
    const auto piles = kind_images([&](Canvas c) { return store.add(std::move(c)); }, kinds, pile_of_kind);
    EXPECT_EQ(piles.size(), 2u);
    // Kind 3 is added first and third, kind 0 second. The later image must overwrite the earlier
    // entry, so an insert that keeps the existing one would fail here.
    EXPECT_EQ(piles.at(3).serial, 3u);
    EXPECT_EQ(piles.at(0).serial, 2u);
}

}  // namespace
}  // namespace korvalde::art::works
