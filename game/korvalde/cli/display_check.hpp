#pragma once
// Without a display SDL falls back to a driver that shows nothing, and the game would play
// and save with nobody watching. The start-up stops first and says what is missing.
#include <functional>
#include <optional>
#include <string>

namespace korvalde::cli {

// Looks up an environment variable; nullptr when it is not set.
using Environment = std::function<const char*(const char*)>;

// The text to print when neither DISPLAY nor WAYLAND_DISPLAY is set and no SDL_VIDEODRIVER
// is asked for (an empty value counts as unset); nothing when the window can be shown or a
// driver was chosen on purpose, as the tests' off-screen driver is.
[[nodiscard]] std::optional<std::string> missing_display(const Environment& environment);

// The process's own environment, on the systems whose windows need one of those displays
// (Linux and the other X11/Wayland systems); nothing elsewhere.
[[nodiscard]] std::optional<std::string> missing_display();

}  // namespace korvalde::cli
