#pragma once
// The soft glow behind every halo and the puff of smoke and dust, painted once at start.
#include "engine/platform/image.hpp"

namespace korvalde::view::scenery {

struct GlowArt {
    engine::platform::ImageHandle glow;  // a bright centre falling off to transparent
    engine::platform::ImageHandle puff;  // 16 x 16
};

}  // namespace korvalde::view::scenery
