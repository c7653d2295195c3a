#pragma once
// The five views of the side panel. Each spawns its content as children of the panel
// node, from the state of the moment; nothing is updated in place.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/platform/color.hpp"
#include "game/korvalde/ui/tools/tools.hpp"
#include "sim/mine_sim/data/process.hpp"
#include "sim/mine_sim/data/tech.hpp"
#include "sim/mine_sim/factory/building.hpp"
#include "sim/mine_sim/item.hpp"

namespace korvalde::ui::panels {

struct PanelContext;

// Spawns the view of `tab` under `panel` (already emptied and laid out for the tab).
void build_panel_content(engine::World& world, engine::Entity panel, const tools::PanelTab& tab,
                         const PanelContext& context);

void buildings(engine::World& world, engine::Entity panel, const PanelContext& context);
void production(engine::World& world, engine::Entity panel, const PanelContext& context);
void research(engine::World& world, engine::Entity panel, const PanelContext& context);
void logistics(engine::World& world, engine::Entity panel, const PanelContext& context);
void inspect(engine::World& world, engine::Entity panel, const PanelContext& context, std::uint32_t id);

// A minus button, the value and a plus button; each button runs its observer.
void amount_row(engine::World& world, engine::Entity parent, const PanelContext& context, std::string value,
                std::function<void(engine::World&)> minus, std::function<void(engine::World&)> plus);

// A line of text in a colour, with a progress bar for work under way.
struct StatusLine {
    std::string text;
    engine::platform::Color color;
    std::optional<float> progress;
};

// Production: the state of a recipe, first matching rule.
StatusLine process_status(const PanelContext& context, mine_sim::data::Process process);
// Production: the recipe's inputs in the order they are listed and checked.
[[nodiscard]] std::vector<mine_sim::ItemAmount> recipe_inputs_in_order(mine_sim::data::Process process);
// Production: a recipe's target step, decided from the target shown.
std::uint32_t target_step(std::uint32_t target);

// Inspect: the status line of a building by its stage and status.
StatusLine inspect_status(const PanelContext& context, const mine_sim::factory::Building& building);

// Research: the line above the tree.
std::string research_intro(const PanelContext& context);

// Research: where a tech's card stands in the tree area (px).
struct CardPlace {
    float left = 0, top = 0;
};
inline constexpr float CARD_WIDTH = 126;
inline constexpr float CARD_HEIGHT = 112;
inline constexpr float TREE_WIDTH = 1148;
inline constexpr float TREE_HEIGHT = 264;
inline constexpr std::array<CardPlace, mine_sim::data::TECH_COUNT> TECH_LAYOUT{{
    {0, 64}, {146, 64}, {292, 64}, {438, 0}, {438, 128}, {584, 0}, {730, 64}, {876, 0}, {1022, 0}, {876, 128},
    {1022, 128}}};

// One connector segment, in px inside the tree area.
struct Segment {
    float left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Segment&) const = default;
};
// The segments from the prerequisite's card to the tech's card.
std::vector<Segment> connector_segments(mine_sim::data::Tech tech, mine_sim::data::Tech prerequisite);

// Logistics: "Do skladu príde … ks za minútu. Stroje vyťažili … % skaly."
std::string rate_line(const PanelContext& context);
// Logistics: "Poschodie 1, vľavo, 12 m" for a drill in a gallery; empty elsewhere.
std::string drill_place_text(const mine_sim::factory::Building& building);
// Logistics: the waiting machines' lines, a line equal to the one before it dropped.
std::vector<std::string> waiting_lines(const PanelContext& context);

}  // namespace korvalde::ui::panels
