#pragma once
// Every works picture under a stable name, for the golden tests and the PNG gallery.
#include <string>
#include <utility>
#include <vector>

#include "game/korvalde/art/canvas.hpp"

namespace korvalde::art::works {

// Names start with "works_"; strips and frame sets come joined left to right.
std::vector<std::pair<std::string, Canvas>> works_gallery();

}  // namespace korvalde::art::works
