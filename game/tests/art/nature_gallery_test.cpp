// Every nature picture against its golden hash.
#include <gtest/gtest.h>

#include "game/korvalde/art/nature/gallery.hpp"
#include "game/tests/art/golden.hpp"

namespace korvalde::art::nature {
namespace {

TEST(NatureGallery, EveryPictureMatchesItsGoldenHash) {
    const auto pictures = nature_gallery();
    EXPECT_EQ(pictures.size(), 5u + 4u + 4u + 9u + 5u + 2u + 4u);
    for (const auto& [name, canvas] : pictures) EXPECT_GOLDEN(name, canvas);
}

}  // namespace
}  // namespace korvalde::art::nature
