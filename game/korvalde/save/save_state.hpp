#pragma once
// The persistence resource, inserted by load_world.
#include <filesystem>
#include <optional>
#include <string>

namespace korvalde::save {

struct SaveState {
    // The save file of this run; absent when the run is not saved.
    std::optional<std::filesystem::path> path;
    // The Slovak notice of the last failed load or save, shown in the HUD's save line.
    std::optional<std::string> notice;
    // Real elapsed seconds at the last save trigger.
    float last_save = 0.0f;
};

}  // namespace korvalde::save
