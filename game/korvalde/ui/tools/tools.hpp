#pragma once
// The interface's shared state of what is held and which side-panel view is open.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/geometry.hpp"

namespace korvalde::ui::tools {

// The view shown in the side panel; Inspect names a building by its id.
struct PanelTab {
    enum class View : std::uint8_t { Build, Production, Research, Logistics, Inspect };
    View view = View::Build;
    std::uint32_t building = 0;  // Inspect only

    static constexpr PanelTab build() { return {View::Build, 0}; }
    static constexpr PanelTab production() { return {View::Production, 0}; }
    static constexpr PanelTab research() { return {View::Research, 0}; }
    static constexpr PanelTab logistics() { return {View::Logistics, 0}; }
    static constexpr PanelTab inspect(std::uint32_t id) { return {View::Inspect, id}; }

    // The same view and, for Inspect, the same building.
    friend constexpr bool operator==(const PanelTab& a, const PanelTab& b) {
        return a.view == b.view && (a.view != View::Inspect || a.building == b.building);
    }
};

// "Build", "Production", "Research", "Logistics", or "Inspect(7)".
std::string panel_tab_text(const PanelTab& tab);

// `selected` when nothing is held.
inline constexpr std::uint8_t NO_KIND = 255;

struct Tools {
    // Logical window pixels that replace the mouse cursor (--place, the self-test).
    std::optional<engine::Vec2> cursor;
    std::optional<PanelTab> tab;       // none: the side panel is closed
    std::uint8_t selected = NO_KIND;  // the Kind index held in the build tool

    bool holding() const { return selected != NO_KIND; }
    bool operator==(const Tools&) const = default;
};

}  // namespace korvalde::ui::tools
