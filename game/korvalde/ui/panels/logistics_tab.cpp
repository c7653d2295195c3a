// The Logistics view: the flow into the store, what each miner does, the drills' hoppers
// and the machines that wait for an item the store does not have.
#include "game/korvalde/ui/colors.hpp"
#include "game/korvalde/ui/format.hpp"
#include "game/korvalde/ui/nodes.hpp"
#include "game/korvalde/ui/panels/context.hpp"
#include "game/korvalde/ui/panels/tabs.hpp"
#include "game/korvalde/ui/panels/widgets.hpp"
#include "sim/mine_sim/factory/step.hpp"

namespace korvalde::ui::panels {

using namespace engine::ui;
using engine::Entity;
using engine::World;
namespace factory = mine_sim::factory;

// The share of drilled rock is a whole percentage, rounded down: 1 of 3 gives 33. Multiplying
// before dividing keeps it from dropping to 0, and the test for zero avoids a division by zero
// before anything has been dug.
std::string rate_line(const PanelContext& context) {
    const mine_sim::Store& store = context.store;
    const std::uint64_t share = store.dug == 0 ? 0 : store.drilled * 100 / store.dug;
    return "Do skladu príde " + whole_text(mine_sim::store_rate(store, context.clock.tick)) +
           " ks za minútu. Stroje vyťažili " + std::to_string(share) + " % skaly.";
}

// An empty string tells the caller that the building is not in a gallery. Levels count from 0 and
// are shown from 1, and side 0 is the left: level 0, side 0 at 12 m reads "Poschodie 1, vľavo, 12
// m".
std::string drill_place_text(const factory::Building& building) {
    const auto* gallery = factory::gallery_place(building);
    if (gallery == nullptr) return {};
    return "Poschodie " + std::to_string(gallery->level + 1) + ", " + (gallery->side == 0 ? "vľavo" : "vpravo") +
           ", " + whole_text(gallery->at) + " m";
}

std::vector<std::string> waiting_lines(const PanelContext& context) {
    std::vector<std::string> lines;
    for (const factory::Building& b : context.factory.buildings) {
        // Only ready buildings are asked, so a site short of material does not appear among the
        // waiting machines.
        if (!factory::is_ready(b)) continue;
        auto line = missing_input_line(context, b);
        // A line is compared only with the last one kept. Lines A, A, B, A become A, B, A, so
        // neighbours in the building list merge and the list's order is preserved.
        if (line && (lines.empty() || lines.back() != *line)) lines.push_back(std::move(*line));
    }
    return lines;
}

// The rate and the miners come first, in the id order of the context. The sections for drills and
// waiting machines follow only when there is something to put under their headings.
void logistics(World& world, Entity panel, const PanelContext& context) {
    const UiFonts& fonts = context.fonts;
    spawn_text(world, panel, text_bundle(fonts.bold, "Logistika", 15, TEXT_COLOR));
    spawn_text(world, panel, text_bundle(fonts.regular, rate_line(context), 12, LABEL_COLOR));
    for (const PanelMiner& miner : context.miners) {
        Node line;
        line.column_gap = 8;
        line.align_items = AlignItems::FlexStart;
        const Entity row = spawn_node(world, panel, line);
        Node name;
        name.width = px(64);
        // Without this a long status text could squeeze the name column below its 64 px, and the
        // statuses would no longer start at the same place in each row.
        name.flex_shrink = 0;
        spawn_text(world, row, text_bundle(fonts.bold, miner.name, 13, TEXT_COLOR), name);
        spawn_text(world, row,
                   text_bundle(fonts.regular, status_text(context.factory, miner.phase, miner.bag), 13, LABEL_COLOR));
    }

    // Remembers whether the heading has been spawned, so that it appears once, before the first
    // drill, and not at all when there are no drills.
    bool title = false;
    for (const factory::Building& b : context.factory.buildings) {
        if (b.kind != mine_sim::data::Kind::Drill) continue;
        if (!title) spawn_text(world, panel, text_bundle(fonts.bold, "Vŕtačky", 15, TEXT_COLOR));
        title = true;
        const std::string place = drill_place_text(b);
        if (place.empty()) continue;  // not in a gallery
        Node line = row_node(8);
        line.justify_content = JustifyContent::SpaceBetween;
        const Entity row = spawn_node(world, panel, line);
        spawn_text(world, row, text_bundle(fonts.regular, place, 13, LABEL_COLOR));
        const Entity group = spawn_node(world, row, row_node(6));
        const std::uint32_t n = mine_sim::total_count(b.output);
        const std::uint32_t full = factory::DRILL_FULL;
        // Both numbers are cast before the division, since whole numbers would give 0 until the
        // hopper is full. Half of DRILL_FULL gives 0.5, and on reaching the limit the bar changes
        // to ACCENT_COLOR.
        spawn_progress_bar(world, group, 70, static_cast<float>(n) / static_cast<float>(full),
                           n < full ? GOOD_COLOR : ACCENT_COLOR);
        Node figure;
        // The minimum width keeps the bars in line when the figure beside them gains a digit.
        figure.min_width = px(40);
        // A drill that is not ready shows "montáž" in place of its count, though its bar is still
        // drawn from the output.
        const std::string text = factory::is_ready(b) ? std::to_string(n) + "/" + std::to_string(full) : "montáž";
        spawn_text(world, group, text_bundle(fonts.bold, text, 12, TEXT_COLOR), figure);
    }

    const std::vector<std::string> lines = waiting_lines(context);
    // Returning before the heading avoids a title with nothing below it. A new section that must
    // appear regardless has to be spawned above this line.
    if (lines.empty()) return;
    spawn_text(world, panel, text_bundle(fonts.bold, "Čaká sa na", 15, TEXT_COLOR));
    for (const std::string& line : lines) spawn_text(world, panel, text_bundle(fonts.regular, line, 13, ACCENT_COLOR));
}

}  // namespace korvalde::ui::panels
