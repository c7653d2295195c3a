#pragma once
// The player's display settings and their file, "settings.json" in the data folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace korvalde::save {

struct Settings {
    bool fullscreen = false;
    std::uint32_t fps = 60;   // frames per second to aim for
    float ui_scale = 1.0f;
    bool operator==(const Settings&) const = default;
};

std::filesystem::path settings_path();

// The file's text: an object or an array of the fields. Anything malformed, and values the
// window cannot run with (fps 0, a scale that is not a positive finite number), give the
// defaults for every field.
Settings parse_settings(std::string_view text);
// A scale the interface can be drawn at: positive and finite.
bool usable_ui_scale(float scale);
// The defaults when the file cannot be read.
Settings read_settings(const std::filesystem::path& path);
// The pretty text: one member per line, indented by two spaces, no line break at the end.
std::string settings_text(const Settings& settings);

// Update: writes the file when the settings were changed (not inserted) since the last run.
void save_settings(engine::World& world);

}  // namespace korvalde::save
