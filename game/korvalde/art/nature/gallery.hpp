#pragma once
// Every nature picture under a stable name, for the golden tests and the PNG gallery.
#include <string>
#include <utility>
#include <vector>

#include "game/korvalde/art/canvas.hpp"

namespace korvalde::art::nature {

// Names start with "nature_"; plants come as their five-frame sway strips.
std::vector<std::pair<std::string, Canvas>> nature_gallery();

}  // namespace korvalde::art::nature
