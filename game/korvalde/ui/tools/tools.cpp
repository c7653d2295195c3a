/*
 * Turns a panel tab into text, using the view's enum value as an index, so the names must keep the
 * order of View.
 */
#include "game/korvalde/ui/tools/tools.hpp"

#include <array>
#include <string_view>

namespace korvalde::ui::tools {

std::string panel_tab_text(const PanelTab& tab) {
    static constexpr std::array<std::string_view, 5> names{"Build", "Production", "Research", "Logistics", "Inspect"};
    std::string text(names[static_cast<std::size_t>(tab.view)]);
    if (tab.view == PanelTab::View::Inspect) text += "(" + std::to_string(tab.building) + ")";
    return text;
}

}  // namespace korvalde::ui::tools
