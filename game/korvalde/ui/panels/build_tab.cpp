// The Build view: every kind with its picture, description and cost, or the research it
// still waits for.
#include "engine/ui/button.hpp"
#include "game/korvalde/ui/colors.hpp"
#include "game/korvalde/ui/names.hpp"
#include "game/korvalde/ui/nodes.hpp"
#include "game/korvalde/ui/panels/context.hpp"
#include "game/korvalde/ui/panels/panel_buttons.hpp"
#include "game/korvalde/ui/panels/panel_nodes.hpp"
#include "game/korvalde/ui/panels/tabs.hpp"
#include "game/korvalde/ui/panels/widgets.hpp"
#include "sim/mine_sim/data/factory_queries.hpp"
#include "sim/mine_sim/data/kind_table.hpp"

namespace korvalde::ui::panels {

using namespace engine::ui;
using engine::Entity;
using mine_sim::data::Kind;

// Spawns one button per kind, a row with the picture on the left and the texts on the right.
// Whether the kind's tech is known decides four things together: what a press does, the flag
// passed to the picture, the title's colour and whether the last line is the cost or the missing
// research.
void buildings(engine::World& world, Entity panel, const PanelContext& context) {
    const UiFonts& fonts = context.fonts;
    spawn_text(world, panel, text_bundle(fonts.bold, "Stavať", 15, TEXT_COLOR));
    for (const Kind kind : mine_sim::data::ALL_KINDS) {
        // The tech is optional. The branch for unavailable kinds dereferences it without a test,
        // which relies on is_known accepting an empty one as known.
        const auto needs = mine_sim::data::kind_tech(kind);
        const bool available = mine_sim::data::is_known(context.factory, needs);
        Node row = row_node(12);
        row.padding = Sides::axes(6, 5);
        row.border_radius = Corners::all(3);
        // The lambda and the plain function have different types, so both are wrapped in
        // std::function to let the conditional compile. The kind is captured by value because the
        // press comes long after the loop has moved on.
        const auto on_press = available ? std::function<void(engine::World&)>([kind](engine::World& w) {
            pick_building(w, kind);
        })
                                        : std::function<void(engine::World&)>(open_research_tab);
        const Entity button = spawn_button(world, panel, row, on_press);
        // Locked kinds carry the tag as well, so its presence does not mean that the kind can be
        // built.
        world.insert(button, PickButton{static_cast<std::uint8_t>(kind)});

        Node picture;
        // The column is wider than the 56 passed for the picture and the same in each row, so that
        // the texts line up below one another.
        picture.width = px(64);
        picture.justify_content = JustifyContent::Center;
        spawn_building_picture(world, spawn_box(world, button, picture), context.art, kind, 56, !available);

        const Entity texts = spawn_box(world, button, column_node(2));
        spawn_label(world, texts,
                    text_bundle(fonts.bold, std::string(building_label(kind)), 14, available ? TEXT_COLOR : LABEL_COLOR));
        spawn_label(world, texts, text_bundle(fonts.regular, std::string(kind_description(kind)), 12, LABEL_COLOR));
        if (available) {
            spawn_count_list(world, texts, context, mine_sim::data::base_cost(kind), true);
        } else {
            const std::string line = "Výskum: " + std::string(tech_label(*needs));
            spawn_label(world, texts, text_bundle(fonts.regular, line, 12, ACCENT_COLOR));
        }
    }
    spawn_text(world, panel,
               text_bundle(fonts.regular, "Postaviť sa dá aj bez materiálu, stavba naň počká.", 12, LABEL_COLOR));
}

}  // namespace korvalde::ui::panels
