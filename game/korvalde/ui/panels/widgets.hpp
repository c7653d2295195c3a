#pragma once
// The small pieces every view of the side panel is built from. Each spawns under a given
// parent and owns nothing: the panel's next rebuild despawns it all.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/world.hpp"
#include "engine/platform/color.hpp"
#include "engine/ui/style.hpp"
#include "game/korvalde/ui/fonts.hpp"
#include "game/korvalde/ui/text_bundle.hpp"
#include "game/korvalde/view/works/works_art.hpp"
#include "sim/mine_sim/data/kind.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/item.hpp"
#include "sim/mine_sim/miner/phase.hpp"

namespace korvalde::ui::panels {

struct PanelContext;

// Work in progress and finished research.
inline const engine::platform::Color GOOD_COLOR = engine::platform::Color::srgb(0.56f, 0.78f, 0.50f, 1.0f);
// The progress bar's track.
inline const engine::platform::Color TRACK_COLOR = engine::platform::Color::srgb(1.0f, 0.95f, 0.85f, 0.07f);
// A locked building's picture.
inline const engine::platform::Color DIMMED_TINT = engine::platform::Color::srgb(1.0f, 1.0f, 1.0f, 0.35f);

inline constexpr std::array<std::string_view, mine_sim::data::KIND_COUNT> KIND_DESCRIPTIONS{
    "Reže kmene na dosky.",
    "Taví rudu na kov.",
    "Kuje kovanie a puzdrá.",
    "Reže ozubené kolesá.",
    "Skladá celé stroje.",
    "Skúša materiály a objavuje nové postupy.",
    "Sama razí chodbu a ťaží do zásobníka.",
};

[[nodiscard]] constexpr std::string_view kind_description(mine_sim::data::Kind kind) {
    return KIND_DESCRIPTIONS[static_cast<std::size_t>(kind)];
}

// A plain node under `parent`, picked the engine's default way.
engine::Entity spawn_node(engine::World& world, engine::Entity parent, engine::ui::Node node);
// A plain node under `parent` that ignores the pointer (layout and decoration only).
engine::Entity spawn_box(engine::World& world, engine::Entity parent, engine::ui::Node node);
// A row or column box laid out with a gap and its children centred across.
engine::ui::Node row_node(float gap);
engine::ui::Node column_node(float gap);
// The node of the panels' small buttons: 22 px high, at least `min_width` px wide, the
// label centred; it never shrinks.
engine::ui::Node small_button_node(float min_width);
// A text under `parent` that ignores the pointer.
engine::Entity spawn_label(engine::World& world, engine::Entity parent, TextBundle text,
                           engine::ui::Node node = {});

// A 4 px track `width` px wide, filled to the fraction (clamped to 0..1, NaN empty).
void spawn_progress_bar(engine::World& world, engine::Entity parent, float width, float fraction,
                        const engine::platform::Color& fill);
// The item's 16 x 16 icon.
void spawn_resource_icon(engine::World& world, engine::Entity parent, const view::works::WorksArt& art,
                         mine_sim::Item item);
// The icon and the count, in WARN_COLOR when not `enough`.
void spawn_count_row(engine::World& world, engine::Entity parent, const view::works::WorksArt& art,
                     const UiFonts& fonts, mine_sim::Item item, std::uint32_t count, bool enough);
// A wrapping row of count rows for every non-zero count; with `compare_stock` a count the
// store does not hold is shown short.
void spawn_count_list(engine::World& world, engine::Entity parent, const PanelContext& context,
                      const mine_sim::ItemCounts& counts, bool compare_stock);
// The kind's icon scaled to `width`, its aspect kept; faded when `dimmed`.
void spawn_building_picture(engine::World& world, engine::Entity parent, const view::works::WorksArt& art,
                            mine_sim::data::Kind kind, float width, bool dimmed);
// A label 64 px wide and the count list; nothing at all when every count is zero.
void spawn_amounts_section(engine::World& world, engine::Entity parent, const PanelContext& context,
                           std::string_view label, const mine_sim::ItemCounts& counts);

// What a miner is doing, in one line.
std::string status_text(const mine_sim::factory::Factory& factory, const mine_sim::miner::Phase& phase,
                        const mine_sim::ItemCounts& bag);

}  // namespace korvalde::ui::panels
