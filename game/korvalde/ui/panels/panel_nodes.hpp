#pragma once
// The components by which the panels find their nodes.
#include <cstdint>

#include "game/korvalde/ui/tools/tools.hpp"

namespace korvalde::ui::panels {

// A tab button of the dock and the view it opens.
struct DockButton {
    tools::PanelTab tab;
};

// The side panel; refresh_panel owns its layout and children.
struct PanelRoot {};

// The goal box at the top of the screen.
struct Goal {};

// A row button of the Build view, by its Kind index. Nothing reads it; it marks the rows.
struct PickButton {
    std::uint8_t kind = 0;
};

}  // namespace korvalde::ui::panels
