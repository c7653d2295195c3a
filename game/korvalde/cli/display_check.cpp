/*
 * Decides from three environment variables whether a window could be shown, and returns the
 * message to print if not.
 */
#include "game/korvalde/cli/display_check.hpp"

#include <cstdlib>

namespace korvalde::cli {

std::optional<std::string> missing_display(const Environment& environment) {
    // The null test must come first, as an unset variable has no character to read.
    const auto set = [&environment](const char* name) {
        const char* value = environment(name);
        return value != nullptr && *value != '\0';
    };
    // One non-empty variable is enough: an empty DISPLAY with WAYLAND_DISPLAY=wayland-0 passes.
    if (set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return std::nullopt;
    return std::string(
        "korvalde: no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is set.\n"
        "Start the game in a desktop session, or choose a video driver with SDL_VIDEODRIVER\n"
        "(SDL_VIDEODRIVER=offscreen runs it without a window).\n");
}

std::optional<std::string> missing_display() {
#if defined(_WIN32) || defined(__APPLE__)
    return std::nullopt;
#else
    return missing_display([](const char* name) -> const char* { return std::getenv(name); });
#endif
}

}  // namespace korvalde::cli
