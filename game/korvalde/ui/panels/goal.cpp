/*
 * Works out the next step towards the first drill and shows it in the goal box. The step is
 * derived afresh from the factory and the store on each call and no progress is stored, so
 * dismantling a building can bring its step back. Buildings come first, then the drill itself,
 * then the research that is running or still to be chosen. The box and its two labels are spawned
 * by the dock's code, and update_goal only fills, shows or hides them.
 */
#include "game/korvalde/ui/panels/goal.hpp"

#include <array>

#include "engine/core/fail.hpp"
#include "engine/core/skip.hpp"
#include "engine/ui/style.hpp"
#include "game/korvalde/ui/format.hpp"
#include "game/korvalde/ui/names.hpp"
#include "game/korvalde/ui/nodes.hpp"
#include "game/korvalde/ui/panels/panel_nodes.hpp"
#include "sim/mine_sim/data/factory_queries.hpp"

namespace korvalde::ui::panels {

using mine_sim::data::Kind;
using mine_sim::data::Tech;
namespace factory = mine_sim::factory;

namespace {

// The table's order is the order of the hints. Lab needs no tech yet stands last, so it is asked
// for only when the earlier steps that are unlocked stand ready.
struct BuildStep {
    Kind kind;
    std::optional<Tech> needs;  // the step is skipped until this is known
};

// The buildings on the road, in order.
constexpr std::array<BuildStep, 6> BUILD_STEPS{{{Kind::Sawmill, std::nullopt},
                                                {Kind::Smelter, Tech::Smelting},
                                                {Kind::Forge, Tech::Forging},
                                                {Kind::Workshop, Tech::Mechanics},
                                                {Kind::Assembly, Tech::Engineering},
                                                {Kind::Lab, std::nullopt}}};

// The first building of the kind that is not being demolished.
const factory::Building* live_building(const factory::Factory& f, Kind kind) {
    for (const factory::Building& b : f.buildings) {
        if (b.kind == kind && !factory::is_salvage(b)) return &b;
    }
    return nullptr;
}

// None when the kind stands ready and the road goes on.
std::optional<std::string> build_step(const factory::Factory& f, Kind kind) {
    const factory::Building* b = live_building(f, kind);
    const std::string name(building_label(kind));
    if (b == nullptr) return "Postav: " + name + " (B)";
    // A ready building returns nothing, which lets goal_text move on to the next step; any text
    // returned here ends its search.
    if (factory::is_ready(*b)) return std::nullopt;
    const mine_sim::ItemCounts missing = factory::missing_cost(*b);
    // Once no material is missing, only the building work remains, so the text changes from
    // carrying to building.
    if (mine_sim::counts_empty(missing)) return name + ": stavia sa";
    return name + ": nosí sa materiál, chýba " + join(format_amounts(missing), ", ");
}

}  // namespace

std::optional<std::string> goal_text(const factory::Factory& f, const mine_sim::Store& store) {
    // Tested before the steps, so that dismantling a building after the first drilled tile does
    // not bring the goal back.
    if (store.drilled != 0) return std::nullopt;
    for (const BuildStep& step : BUILD_STEPS) {
        // A locked step is passed over and does not block the later ones. With no tech known, the
        // loop asks for Sawmill, then Lab, and then falls through to the research hints.
        if (!mine_sim::data::is_known(f, step.needs)) continue;
        if (auto text = build_step(f, step.kind)) return text;
    }
    // The checks run from the furthest stage back: a drill already placed, then one lying in the
    // store, then one still to be assembled. With one placed and another in the store, the first
    // text wins.
    if (f.known.contains(Tech::Drilling)) {
        if (live_building(f, Kind::Drill) != nullptr) return "Vŕtačka sa montuje v chodbe";
        if (store.stock[mine_sim::Item::Drill] > 0) return "Umiestni vŕtačku na koniec chodby (B)";
        return "Montážna dielňa skladá vŕtačku";
    }
    // Reached only while Drilling is unknown and the unlocked buildings are ready. The front of
    // the queue is shown as the tech being researched.
    if (!f.queue.empty()) return "Skúma sa: " + std::string(tech_label(f.queue.front()));
    return "Vyber výskum: Mechanické vŕtanie (T)";
}

void update_goal(engine::World& world) {
    const auto box = engine::single_or_skip<Goal>(world, "korvalde::ui::panels::update_goal");
    if (!box) return;
    const std::optional<std::string> text =
        goal_text(world.resource<factory::Factory>(), world.resource<mine_sim::Store>());
    // This comes before the early return so that a finished goal hides the box. The old text stays
    // inside, unseen.
    set_display(world, *box, text ? engine::ui::Display::Flex : engine::ui::Display::None);
    if (!text) return;
    const auto* children = world.get<engine::Children>(*box);
    // Child 0 is the heading and child 1 the step, as spawn_goal adds them. Fewer than two
    // children means that the two places no longer agree, which is reported and not passed over.
    if (children == nullptr || children->entities.size() < 2) engine::fail("the goal box has no goal text");
    set_text(world, children->entities[1], *text);
}

}  // namespace korvalde::ui::panels
