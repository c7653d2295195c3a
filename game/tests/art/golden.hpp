#pragma once
// Golden pictures: every picture a test paints is checked against a committed hash in
// game/tests/art/golden_manifest.txt ("name hash" lines, sorted by name).
//   EXPECT_GOLDEN("sawmill_idle", canvas);
// On a mismatch or a missing entry the test fails and writes art_failures/NAME.png and
// NAME.diff.png next to the test executable. KORVALDE_UPDATE_GOLDEN=1 rewrites the entry
// instead (run the art_tests executable directly for that, not several ctest jobs at once).
// KORVALDE_ART_GALLERY=FOLDER also writes every checked picture there, scaled by four.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/korvalde/art/canvas.hpp"

namespace korvalde::art::testing {

// FNV-1a 64 over the width, the height (4 bytes each, little-endian) and the pixel bytes.
std::uint64_t canvas_hash(const Canvas& canvas);

::testing::AssertionResult matches_golden(const std::string& name, const Canvas& canvas);

}  // namespace korvalde::art::testing

#define EXPECT_GOLDEN(name, canvas) EXPECT_TRUE(::korvalde::art::testing::matches_golden((name), (canvas)))
