/*
 * Checks when the game must refuse to start for lack of a display. missing_display reads variables
 * through a function it is given, so each case supplies a map instead of the real environment, and
 * a returned message means stop.
 */
#include "game/korvalde/cli/display_check.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(DisplayCheck, StopsOnlyWithoutADisplayOrAChosenDriver) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        bool stops;
    };
    const Case cases[] = {
        {"nothing set", {}, true},
        {"all empty", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}}, true},
        {"unrelated variables", {{"XDG_SESSION_TYPE", "x11"}, {"TERM", "xterm"}}, true},
        {"X11", {{"DISPLAY", ":0"}}, false},
        {"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, false},
        {"the tests' off-screen driver", {{"SDL_VIDEODRIVER", "offscreen"}}, false},
        {"any driver asked for", {{"SDL_VIDEODRIVER", "kmsdrm"}}, false},
    };
    for (const Case& c : cases) {
        // An unset name gives a null pointer, as std::getenv does, while an empty value gives an
        // empty string. Both must count as not set, which the "all empty" case checks. The
        // returned pointers stay valid because the maps outlive the call.
        const auto missing = korvalde::cli::missing_display([&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(missing.has_value(), c.stops) << c.what;
        if (missing) {
            EXPECT_NE(missing->find("neither DISPLAY nor WAYLAND_DISPLAY is set"), std::string::npos) << *missing;
            EXPECT_NE(missing->find("SDL_VIDEODRIVER"), std::string::npos) << *missing;
        }
    }
}

}  // namespace
