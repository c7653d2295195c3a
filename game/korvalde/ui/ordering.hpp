#pragma once
// The Startup systems that spawn the interface, in the order they run: the HUD (which
// loads the fonts), then the panels, then the build tool's nodes and the notice row, so
// that later roots stack above earlier ones.
#include <string_view>

namespace korvalde::ui {

inline constexpr std::string_view BUILD_HUD = "korvalde::ui::build";
inline constexpr std::string_view SPAWN_PANELS = "korvalde::ui::panels::spawn";
inline constexpr std::string_view SPAWN_TOOLS_UI = "korvalde::ui::tools::spawn_tools_ui";

}  // namespace korvalde::ui
