#pragma once
// The build tool: while a kind is held, a tinted ghost of the building stands where the
// simulation would place it, and a label by the pointer says whether the place is taken
// and what the building still lacks. A click builds; with nothing held it inspects.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/geometry.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/color.hpp"
#include "game/korvalde/ui/tools/tools.hpp"
#include "sim/mine_sim/mine/mine.hpp"

namespace korvalde::ui::tools {

struct Ghost {};
struct GhostLabel {};

// A press and release closer than this (logical px) is a click.
inline constexpr float CLICK_TOLERANCE = 5.0f;
inline constexpr float LABEL_OFFSET = 18.0f;
// The label's left edge stays this far from the window's right edge, its top this far from the bottom.
inline constexpr float LABEL_RIGHT_LIMIT = 330.0f;
inline constexpr float LABEL_BOTTOM_LIMIT = 40.0f;

inline const engine::platform::Color GHOST_OK = engine::platform::Color::srgb(0.80f, 1.00f, 0.82f, 0.78f);
inline const engine::platform::Color GHOST_REFUSED = engine::platform::Color::srgb(1.00f, 0.42f, 0.38f, 0.55f);

// What update_ghost keeps between frames: where the left button went down, if that
// press may become a click.
struct GhostState {
    std::optional<engine::Vec2> press;
};

// The tab that --panel names: a view's name in lower case, or a building id (digits with
// an optional leading "+", at most 2^32 - 1) for Inspect.
std::optional<PanelTab> panel_option(std::string_view text);
// The Kind index that --place names by its variant name (Sawmill, ..., Drill); NO_KIND otherwise.
std::uint8_t place_option(std::string_view text);

// The level whose floor lies nearest below the pointer row; the upper one on a tie.
// Zero for a mine without levels.
std::size_t nearest_level(const std::vector<mine_sim::mine::Level>& levels, float row);

// The label's top-left corner in UI px for a pointer at (px, py) logical window pixels,
// kept inside the window of logical size (ww, wh) at UI scale `scale`.
engine::Vec2 label_position(engine::Vec2 pointer, engine::Vec2 window, float scale);

// Startup, after the HUD and the panels: the ghost, the label, the notice row, and the
// tab, held kind and fixed pointer the command line asks for.
void spawn_tools_ui(engine::World& world);

// Update, after the camera: pointer, click, ghost, label, and the Construct action.
void update_ghost(engine::World& world, GhostState& state);

}  // namespace korvalde::ui::tools
