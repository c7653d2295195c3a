// The Inspect view: one building's picture, status, job, materials and the button that
// dismantles it.
#include <variant>

#include "engine/ui/button.hpp"
#include "game/korvalde/ui/colors.hpp"
#include "game/korvalde/ui/format.hpp"
#include "game/korvalde/ui/names.hpp"
#include "game/korvalde/ui/nodes.hpp"
#include "game/korvalde/ui/panels/context.hpp"
#include "game/korvalde/ui/panels/panel_buttons.hpp"
#include "game/korvalde/ui/panels/tabs.hpp"
#include "game/korvalde/ui/panels/widgets.hpp"
#include "sim/mine_sim/factory/status.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::ui::panels {

using namespace engine::ui;
using engine::Entity;
using engine::World;
namespace factory = mine_sim::factory;

namespace {

// The visitor has one overload for each kind of job, so a new alternative in the variant does not
// compile until it gets a label here. Make and Study borrow the names of their process and tech,
// while Bore has a fixed text.
std::string job_label(const factory::Job& job) {
    struct Label {
        std::string operator()(const factory::Job::Make& m) const { return std::string(process_label(m.process)); }
        std::string operator()(const factory::Job::Study& s) const { return std::string(tech_label(s.tech)); }
        std::string operator()(const factory::Job::Bore&) const { return "Razí chodbu"; }
    };
    return std::visit(Label{}, job.value);
}

// Covers only the states of a finished building; inspect_status deals with sites and dismantling
// before it calls this. As in job_label, each alternative needs its own overload.
StatusLine ready_status(const factory::Status& status) {
    struct Line {
        StatusLine operator()(const factory::Status::Waiting& w) const {
            return {"čaká na: " + std::string(item_label(w.item)), ACCENT_COLOR, std::nullopt};
        }
        StatusLine operator()(const factory::Status::Working&) const { return {"pracuje", GOOD_COLOR, std::nullopt}; }
        StatusLine operator()(const factory::Status::Full&) const { return {"plný výstup", ACCENT_COLOR, std::nullopt}; }
        StatusLine operator()(const factory::Status::Satisfied&) const {
            return {"zásoba stačí", LABEL_COLOR, std::nullopt};
        }
        StatusLine operator()(const factory::Status::NoResearch&) const {
            return {"vyber výskum", ACCENT_COLOR, std::nullopt};
        }
    };
    return std::visit(Line{}, status.value);
}

}  // namespace

// The stage is looked at before the production status: a site first, then a building being
// dismantled, and only what remains is asked for its status, measured against the context's
// totals.
StatusLine inspect_status(const PanelContext& context, const factory::Building& building) {
    if (const auto* site = std::get_if<factory::Stage::Site>(&building.stage.value)) {
        // The built share is a fraction of 1 and is shown as a percentage: 0.25 becomes 25 %. The
        // clamp holds a share slightly above 1 at 100 %.
        if (site->built > 0.0f)
            return {"stavia sa, " + whole_text(mine_sim::num::clamp01(site->built) * 100.0f) + " %", ACCENT_COLOR, {}};
        return {"čaká na materiál", ACCENT_COLOR, std::nullopt};
    }
    if (factory::is_salvage(building))
        return {"rozoberá sa, materiál sa vracia do skladu", LABEL_COLOR, std::nullopt};
    return ready_status(factory::building_status(context.factory, building, context.totals));
}

void inspect(World& world, Entity panel, const PanelContext& context, std::uint32_t id) {
    const factory::Building* building = factory::find_building(context.factory, id);
    // The tab keeps only an id, so the building may be gone when the panel is rebuilt. Nothing is
    // spawned then and the panel gets no content from here.
    if (building == nullptr) return;
    const UiFonts& fonts = context.fonts;
    const factory::Building& b = *building;

    const Entity header = spawn_node(world, panel, row_node(12));
    spawn_building_picture(world, header, context.art, b.kind, 64, false);
    const Entity texts = spawn_node(world, header, column_node(2));
    spawn_text(world, texts, text_bundle(fonts.bold, std::string(building_label(b.kind)), 15, TEXT_COLOR));
    spawn_text(world, texts, text_bundle(fonts.regular, std::string(kind_description(b.kind)), 12, LABEL_COLOR));
    const StatusLine status = inspect_status(context, b);
    spawn_text(world, texts, text_bundle(fonts.bold, status.text, 13, status.color));

    // A building without a job gets neither label nor bar, and only the status line above tells
    // why it stands idle.
    if (b.job) {
        const Entity row = spawn_node(world, panel, row_node(8));
        spawn_text(world, row, text_bundle(fonts.regular, job_label(b.job->job), 13, TEXT_COLOR));
        spawn_progress_bar(world, row, 120, b.job->progress, GOOD_COLOR);
    }
    // The missing cost is asked for only while the building is a site, whereas input and output
    // are handed on at each stage.
    if (factory::is_site(b)) spawn_amounts_section(world, panel, context, "Chýba", factory::missing_cost(b));
    spawn_amounts_section(world, panel, context, "Vstup", b.input);
    spawn_amounts_section(world, panel, context, "Výstup", b.output);
    // A building already being dismantled ends here, so the button and its note are not offered a
    // second time.
    if (factory::is_salvage(b)) return;

    Node end;
    end.justify_content = JustifyContent::FlexEnd;
    const Entity row = spawn_node(world, panel, end);
    // The id is copied because the press comes after this call has ended, when the references to
    // the context and the building may no longer hold.
    const std::uint32_t target = b.id;
    const Entity demolish_button =
        spawn_button(world, row, small_button_node(80), [target](World& w) { demolish(w, target); });
    spawn_label(world, demolish_button, text_bundle(fonts.bold, "Rozobrať", 13, WARN_COLOR));
    spawn_text(world, panel,
               text_bundle(fonts.regular, "Rozobratím sa vráti všetok materiál okrem zeminy v násype.", 12,
                           LABEL_COLOR));
}

}  // namespace korvalde::ui::panels
