// Every people picture against its golden hash.
#include <gtest/gtest.h>

#include "game/korvalde/art/people/gallery.hpp"
#include "game/tests/art/golden.hpp"

namespace korvalde::art::people {
namespace {

TEST(PeopleGallery, EveryPictureMatchesItsGoldenHash) {
    const auto pictures = people_gallery();
    EXPECT_EQ(pictures.size(), 7u);
    for (const auto& [name, canvas] : pictures) EXPECT_GOLDEN(name, canvas);
}

}  // namespace
}  // namespace korvalde::art::people
