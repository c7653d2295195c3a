#pragma once
// The off-screen image that the camera, and the interface with it, draws into when the
// run takes a screenshot, measures frame times or tests itself.
#include "engine/platform/image.hpp"

namespace korvalde::cli {

struct ShotTarget {
    engine::platform::ImageHandle image;
};

}  // namespace korvalde::cli
