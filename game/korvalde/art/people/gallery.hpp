#pragma once
// Every people picture under a stable name, for the golden tests and the PNG gallery.
#include <string>
#include <utility>
#include <vector>

#include "game/korvalde/art/canvas.hpp"

namespace korvalde::art::people {

// Names start with "people_"; a miner's frames come as the joined strip.
std::vector<std::pair<std::string, Canvas>> people_gallery();

}  // namespace korvalde::art::people
