// The Production view: the wood target, and for each known recipe its stock and target,
// its state and its priority.
#include <array>
#include <variant>

#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/korvalde/ui/colors.hpp"
#include "game/korvalde/ui/names.hpp"
#include "game/korvalde/ui/nodes.hpp"
#include "game/korvalde/ui/panels/context.hpp"
#include "game/korvalde/ui/panels/panel_buttons.hpp"
#include "game/korvalde/ui/panels/tabs.hpp"
#include "game/korvalde/ui/panels/widgets.hpp"
#include "sim/mine_sim/data/factory_queries.hpp"
#include "sim/mine_sim/data/process_table.hpp"

namespace korvalde::ui::panels {

using namespace engine::ui;
using engine::Entity;
using engine::World;
using mine_sim::Item;
using mine_sim::data::Priority;
using mine_sim::data::Process;
namespace factory = mine_sim::factory;

namespace {

// The order in which a recipe's inputs are listed and checked; the amounts are the
// simulation's.
constexpr std::array<std::array<Item, 5>, mine_sim::data::PROCESS_COUNT> INPUT_ORDER{{
    {Item::Wood},
    {Item::Iron, Item::Coal},
    {Item::Copper, Item::Coal},
    {Item::IronBar, Item::Coal},
    {Item::IronBar},
    {Item::CopperBar},
    {Item::IronBar},
    {Item::Plank, Item::Gear, Item::Bushing, Item::Steel, Item::Fitting},
}};

// Wood moves by a fixed 5 whatever its target; recipe targets take their step from target_step.
constexpr std::uint32_t WOOD_STEP = 5;

// `color` is a reference, so it must be bound to a colour that outlives the look, as the shared
// colour names in priority_look do. `next` is what a press will set.
struct PriorityLook {
    std::string_view text;
    const engine::platform::Color& color;
    Priority next;
};

// A press walks the cycle Normal, High, Low and back to Normal. The return after the switch gives
// a value outside the three the look of Normal.
PriorityLook priority_look(Priority p) {
    switch (p) {
        case Priority::High: return {"prednosť: vysoká", ACCENT_COLOR, Priority::Low};
        case Priority::Normal: return {"prednosť: bežná", LABEL_COLOR, Priority::High};
        case Priority::Low: return {"prednosť: nízka", LABEL_COLOR, Priority::Normal};
    }
    return {"prednosť: bežná", LABEL_COLOR, Priority::High};
}

// The callback sits on the button and the label is its child. `min_width` keeps neighbours in line
// when labels differ in length: the minus and plus buttons pass 24, the priority button 116.
Entity spawn_small_button(World& world, Entity parent, const UiFonts& fonts, std::string label,
                          const engine::platform::Color& color, float min_width,
                          std::function<void(World&)> on_press) {
    const Entity b = spawn_button(world, parent, small_button_node(min_width), std::move(on_press));
    spawn_label(world, b, text_bundle(fonts.bold, std::move(label), 13, color));
    return b;
}

// SpaceBetween puts the first child at the left edge and the last at the right, so a row made with
// this should get two children: the description, then the controls.
Node spread_row() {
    Node n = row_node(8);
    n.margin.top = 3;
    n.justify_content = JustifyContent::SpaceBetween;
    return n;
}

// The icon and the name with a line of detail below it; returns the detail row.
Entity spawn_heading(World& world, Entity row, const PanelContext& context, Item icon, std::string name) {
    const Entity left = spawn_node(world, row, row_node(10));
    spawn_resource_icon(world, left, context.art, icon);
    const Entity texts = spawn_node(world, left, column_node(1));
    spawn_text(world, texts, text_bundle(context.fonts.bold, std::move(name), 13, TEXT_COLOR));
    return spawn_node(world, texts, row_node(5));
}

// Stock comes first, then target: 12 in store with a target of 20 reads "12 / 20".
std::string value_text(std::uint32_t stock, std::uint32_t target) {
    return std::to_string(stock) + " / " + std::to_string(target);
}

// A building of the right kind that is not ready counts for nothing in process_status, neither as
// present nor as holding inputs.
bool ready_of_kind(const factory::Building& b, mine_sim::data::Kind kind) {
    return b.kind == kind && factory::is_ready(b);
}

}  // namespace

// The row is picked by the numeric value of the process, so the rows of INPUT_ORDER must follow
// the enum. Amounts come from the recipe, and an item with amount 0 is dropped. An input missing
// from its row would be neither shown on the recipe nor checked by process_status, so a recipe
// change may need a change there too.
std::vector<mine_sim::ItemAmount> recipe_inputs_in_order(Process process) {
    const mine_sim::ItemCounts inputs = mine_sim::data::recipe_inputs(process);
    std::vector<mine_sim::ItemAmount> list;
    for (const Item item : INPUT_ORDER[static_cast<std::size_t>(process)]) {
        if (inputs[item] > 0) list.push_back({item, inputs[item]});  // a short row's tail is Earth, never an input
    }
    return list;
}

// A target of 19 gives 1 and a target of 20 gives 5. Both buttons of a row share the step, so
// minus at 20 already passes 5.
std::uint32_t target_step(std::uint32_t target) { return target < 20 ? 1 : 5; }

// The first matching answer wins, from the most to the least specific: a machine at work, no ready
// building, an input that is lacking, waiting its turn, output still on its way to the store,
// enough in stock. Moving a check changes which reason the player sees when several hold at once.
StatusLine process_status(const PanelContext& context, Process process) {
    const mine_sim::data::Kind kind = mine_sim::data::process_kind(process);
    const auto& buildings = context.factory.buildings;
    bool any_ready = false;
    for (const factory::Building& b : buildings) {
        if (!ready_of_kind(b, kind)) continue;
        any_ready = true;
        if (!b.job) continue;
        // get_if yields null for a job that is not a Make, and the process is compared as well, so
        // a building of this kind busy with another recipe does not count as working on this one.
        const auto* make = std::get_if<factory::Job::Make>(&b.job->job.value);
        if (make != nullptr && make->process == process) return {"pracuje", GOOD_COLOR, b.job->progress};
    }
    // Reached when no building is making this recipe. A building that exists but is not ready
    // leaves any_ready false, so the text still names it as missing.
    if (!any_ready) return {"chýba budova: " + std::string(building_label(kind)), WARN_COLOR, std::nullopt};
    const Item output = mine_sim::data::recipe_output(process).item;
    const std::uint32_t target = mine_sim::data::order_for(context.factory, process).target;
    // `totals` is the wider count that stock_totals makes from factory, store and miners. With a
    // target of 10, 6 in store and a total of 10, nothing more is due, and the later check of the
    // store alone reports the other 4 as being in machines or with carriers.
    if (context.totals[output] < target) {
        // An input is held when one ready building has the full amount by itself. If 2 are needed
        // and two buildings have 1 each, the recipe still waits for it. The first input lacking in
        // INPUT_ORDER is the one named.
        for (const mine_sim::ItemAmount& input : recipe_inputs_in_order(process)) {
            bool held = false;
            for (const factory::Building& b : buildings)
                held = held || (ready_of_kind(b, kind) && b.input[input.item] >= input.amount);
            if (!held) return {"čaká na: " + std::string(item_label(input.item)), ACCENT_COLOR, std::nullopt};
        }
        return {"na rade", LABEL_COLOR, std::nullopt};
    }
    if (context.store.stock[output] < target) return {"zvyšok je v strojoch a u nosičov", LABEL_COLOR, std::nullopt};
    return {"zásoba stačí", LABEL_COLOR, std::nullopt};
}

// The number sits centred in a box at least 58 px wide, so the buttons beside it stay put while
// the digits change within that width.
void amount_row(World& world, Entity parent, const PanelContext& context, std::string value,
                std::function<void(World&)> minus, std::function<void(World&)> plus) {
    const UiFonts& fonts = context.fonts;
    const Entity row = spawn_node(world, parent, row_node(1));
    spawn_small_button(world, row, fonts, "\u2212", TEXT_COLOR, 24, std::move(minus));
    Node box;
    box.min_width = px(58);
    box.justify_content = JustifyContent::Center;
    const Entity text = spawn_text(world, row, text_bundle(fonts.bold, std::move(value), 13, TEXT_COLOR), box);
    world.insert(text, TextLayout{Justify::Center});
    spawn_small_button(world, row, fonts, "+", TEXT_COLOR, 24, std::move(plus));
}

// Builds the view once from the context. The callbacks capture plain copies, because the context
// is a local of compare_and_rebuild and is gone by the time a button is pressed.
void production(World& world, Entity panel, const PanelContext& context) {
    const UiFonts& fonts = context.fonts;
    const factory::Factory& f = context.factory;
    spawn_text(world, panel, text_bundle(fonts.bold, "Výroba", 15, TEXT_COLOR));
    spawn_text(world, panel,
               text_bundle(fonts.regular, "Výrobky sa dopĺňajú samy do nastaveného počtu.", 12, LABEL_COLOR));

    const Entity wood = spawn_node(world, panel, spread_row());
    const Entity wood_detail = spawn_heading(world, wood, context, Item::Wood, "Rúbanie dreva");
    spawn_text(world, wood_detail, text_bundle(fonts.regular, "les dorastá", 12, LABEL_COLOR));
    // Copied to a local so that the lambdas hold the number shown, not a reference into the
    // factory.
    const std::uint32_t wood_target = f.wood_target;
    amount_row(
        world, wood, context, value_text(context.store.stock[Item::Wood], wood_target),
        [wood_target](World& w) { step_wood_target(w, Step::Down, wood_target, WOOD_STEP); },
        [wood_target](World& w) { step_wood_target(w, Step::Up, wood_target, WOOD_STEP); });

    std::uint32_t locked = 0;
    // A recipe whose tech is not known gets no row; it just adds to the number in the closing
    // line.
    for (const Process process : mine_sim::data::ALL_PROCESSES) {
        if (!mine_sim::data::is_known(f, mine_sim::data::process_tech(process))) {
            ++locked;
            continue;
        }
        const mine_sim::ItemAmount output = mine_sim::data::recipe_output(process);
        const factory::Order order = mine_sim::data::order_for(f, process);
        // Target and step are fixed here for both buttons; a changed target reaches them when the
        // panel is rebuilt.
        const std::uint32_t target = order.target, step = target_step(target);

        const Entity recipe = spawn_node(world, panel, spread_row());
        const Entity detail = spawn_heading(world, recipe, context, output.item, std::string(process_label(process)));
        for (const mine_sim::ItemAmount& input : recipe_inputs_in_order(process))
            spawn_count_row(world, detail, context.art, fonts, input.item, input.amount, true);
        spawn_text(world, detail, text_bundle(fonts.regular, "dá", 12, LABEL_COLOR));
        spawn_count_row(world, detail, context.art, fonts, output.item, output.amount, true);
        amount_row(
            world, recipe, context, value_text(context.store.stock[output.item], target),
            [=](World& w) { step_target(w, Step::Down, target, step, process); },
            [=](World& w) { step_target(w, Step::Up, target, step, process); });

        // Clearing the margin removes the 3 px top gap of spread_row, so the status stays close
        // under its recipe, and the left margin then indents it.
        Node status_row = spread_row();
        status_row.margin = {};
        status_row.margin.left = 26;
        const Entity row = spawn_node(world, panel, status_row);
        const Entity group = spawn_node(world, row, row_node(8));
        const StatusLine status = process_status(context, process);
        spawn_text(world, group, text_bundle(fonts.regular, status.text, 12, status.color));
        // process_status fills in progress just for a machine at work on this recipe; the other
        // states show text alone.
        if (status.progress) spawn_progress_bar(world, group, 60, *status.progress, GOOD_COLOR);
        // The button shows the current priority, while the press sends the one after it: "vysoká"
        // on the label means that Low will be set.
        const PriorityLook look = priority_look(order.priority);
        const Priority next = look.next;
        spawn_small_button(world, row, fonts, std::string(look.text), look.color, 116,
                           [next, process](World& w) { set_priority(w, next, process); });
    }
    if (locked > 0) {
        spawn_text(world, panel,
                   text_bundle(fonts.regular, "Ďalšie postupy odomkne výskum: " + std::to_string(locked), 12,
                               LABEL_COLOR));
    }
}

}  // namespace korvalde::ui::panels
