#pragma once
// A canvas as a PNG file, for a person to look at: the gallery and the golden-picture tests.
#include <filesystem>
#include <optional>
#include <string>

#include "game/korvalde/art/canvas.hpp"

namespace korvalde::art {

// Each canvas pixel becomes a scale x scale block; missing parent folders are created.
// Returns the error text when nothing could be written (an empty canvas, a scale below 1).
[[nodiscard]] std::optional<std::string> write_png(const std::filesystem::path& path, const Canvas& canvas,
                                                   int scale = 1);

}  // namespace korvalde::art
