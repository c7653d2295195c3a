#pragma once
// When the side panel is shown, hidden and rebuilt. Its content is never updated in
// place: it is despawned and spawned anew whenever the signature of the open view and its
// data changes, compared at most every 0.25 s of real time and never while a button is
// held down (the button under the pointer must survive until its release).
#include <optional>
#include <string>

#include "engine/core/world.hpp"
#include "engine/ui/style.hpp"
#include "game/korvalde/ui/tools/tools.hpp"

namespace korvalde::ui::panels {

inline constexpr float REFRESH_SECONDS = 0.25f;
// A panel that does not fit ends this far above the bottom of the window, clear of the dock.
inline constexpr float DOCK_CLEARANCE = 58.0f;

struct PanelRefreshState {
    std::string signature;                // of the content on screen; empty while hidden
    float timer = 0.0f;                   // seconds of real time to the next comparison
    std::optional<tools::PanelTab> shown_tab;  // the tab the timer was last reset for
};

// The panel's whole layout for the tab, at most `max_height` px high (none: no limit).
engine::ui::Node panel_layout(const tools::PanelTab& tab, std::optional<float> max_height);

// Update.
void refresh_panel(engine::World& world, PanelRefreshState& state);

}  // namespace korvalde::ui::panels
