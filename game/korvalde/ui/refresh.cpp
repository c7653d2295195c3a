/*
 * Keeps the HUD in step with the world through three systems that do not call each other: one
 * writes the fact texts, one the stock rows, one fades the buttons and tints the speed icons. Each
 * walks const queries first, collects the entities to change in a vector, and writes after the
 * loop, so nothing is modified while a query is being walked. refresh_facts checks its resources
 * before it builds the texts, refresh_stock waits for a change of the Store, and style_buttons
 * takes its step from real time, not from the game speed.
 */
#include "game/korvalde/ui/refresh.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/fail.hpp"
#include "engine/core/frame_time.hpp"
#include "engine/core/skip.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/image_node.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/text.hpp"
#include "game/korvalde/save/save_state.hpp"
#include "game/korvalde/save/settings.hpp"
#include "game/korvalde/ui/colors.hpp"
#include "game/korvalde/ui/format.hpp"
#include "game/korvalde/ui/hud.hpp"
#include "game/korvalde/ui/hud_text.hpp"
#include "game/korvalde/ui/nodes.hpp"
#include "game/korvalde/ui/plugin.hpp"
#include "game/korvalde/view/camera/camera_rig.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/korvalde/view/daylight.hpp"
#include "game/korvalde/view/terrain/chunk_views.hpp"
#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/miner/miner.hpp"
#include "sim/mine_sim/store.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace korvalde::ui {
namespace {

using engine::Entity;
using engine::World;
using engine::platform::Color;

constexpr std::string_view FACTS = "korvalde::ui::refresh_facts";
// The array of texts is indexed by a Fact's numeric value, so this must exceed the largest one. A
// new Fact needs a larger count and its own line in fact_texts, or its text stays empty.
constexpr std::size_t FACT_COUNT = 11;

// What the game's state reads as, for every Fact at once.
struct FactTexts {
    std::array<std::string, FACT_COUNT> text;
    // Kept beside the texts because the restart label changes colour as well as wording.
    bool confirming = false;
};

std::string debug_text_of(const World& world) {
    DebugFigures f;
    // Frame diagnostics and chunk views are optional: without them their figures keep the defaults
    // of DebugFigures. The other resources here are taken as present.
    if (const auto* diagnostics = world.try_resource<engine::FrameTimeDiagnostics>())
        f.fps = diagnostics->smoothed_or_zero();
    f.tick = world.resource<mine_sim::Clock>().tick;
    f.dug = world.resource<mine_sim::Store>().dug;
    if (const auto* views = world.try_resource<view::terrain::ChunkViews>()) {
        f.chunk_views = views->size();
        f.chunks_painting = views->pending();
    }
    const auto& terrain = world.resource<mine_sim::world::Terrain>();
    f.chunks_cached = terrain.chunks.size();
    f.chunks_edited = terrain.edits.size();
    f.zoom = world.resource<view::CameraRig>().zoom_now;
    const engine::Rect area = world.resource<view::camera::ViewArea>().rect;
    // The middle of the visible area, divided by 32 and with y turned over. An area from (0, -960)
    // to (640, -320) has its middle at (320, -640) and gives (10, 20).
    f.centre = {(area.min.x + area.max.x) / 2.0f / 32.0f, (area.min.y + area.max.y) / 2.0f / -32.0f};
    f.sprites = world.count<engine::platform::Sprite>();

    const auto& factory = world.resource<mine_sim::factory::Factory>();
    std::vector<MinerLine> miners;
    // Only entities with all three components get a line, while the Miners fact counts each entity
    // that has a Miner.
    for (auto [e, miner, body, bag] :
         world.query<const mine_sim::miner::Miner, const mine_sim::miner::Body, const mine_sim::miner::Bag>()) {
        miners.push_back({miner.id, miner.name, mine_sim::miner::skill_level(miner), miner.quirk, body.x, body.y,
                          mine_sim::total_count(bag.items), mine_sim::miner::carry_limit(miner, factory),
                          mine_sim::miner::phase_text(body.phase)});
    }
    return debug_text(f, std::move(miners));
}

// Call this only after all_present has passed, since it takes its resources without checking. It
// builds the text of each Fact, whether or not a node shows it.
FactTexts fact_texts(const World& world) {
    FactTexts out;
    auto& t = out.text;
    const auto& settings = world.resource<save::Settings>();
    const auto& store = world.resource<mine_sim::Store>();
    const auto& notice = world.resource<save::SaveState>().notice;
    t[static_cast<std::size_t>(Fact::Miners)] = std::to_string(world.count<mine_sim::miner::Miner>());
    t[static_cast<std::size_t>(Fact::Depth)] = std::to_string(world.resource<mine_sim::mine::Mine>().shaft) + " m";
    t[static_cast<std::size_t>(Fact::Rate)] = rate_text(store, world.resource<mine_sim::Clock>().tick);
    t[static_cast<std::size_t>(Fact::TimeOfDay)] = clock_text(world.resource<view::Daylight>().hour);
    t[static_cast<std::size_t>(Fact::Seed)] = std::to_string(world.resource<mine_sim::world::Terrain>().seed);
    // Without a notice the text is empty, which also clears an earlier one from the screen.
    t[static_cast<std::size_t>(Fact::SaveNote)] = notice.value_or("");
    t[static_cast<std::size_t>(Fact::DebugText)] = debug_text_of(world);
    t[static_cast<std::size_t>(Fact::Fps)] = std::to_string(settings.fps);
    t[static_cast<std::size_t>(Fact::Scale)] = scale_text(settings.ui_scale);
    t[static_cast<std::size_t>(Fact::ScreenMode)] = settings.fullscreen ? "Celá obrazovka" : "Okno";
    // The confirmation lapses by itself: with a deadline of 12.0 s it still holds at 11.9 and is
    // over at 12.0, when the label goes back to its usual text.
    out.confirming = world.resource<engine::RealTime>().elapsed_f32() < world.resource<Confirm>().deadline;
    t[static_cast<std::size_t>(Fact::Restart)] = out.confirming ? "Naozaj začať odznova?" : "Založiť nový";
    return out;
}

// Whether everything refresh_facts reads is there; each one missing is reported.
template <class... R>
bool all_present(World& world) {
    // Adding up the results makes the fold visit each type, where && would stop at the first
    // missing one and leave the rest unreported.
    const int missing = ((engine::resource_or_skip<R>(world, FACTS) == nullptr ? 1 : 0) + ...);
    return missing == 0;
}

}  // namespace

void refresh_facts(World& world) {
    // These are the game's own resources that fact_texts and debug_text_of take unchecked. With
    // one missing, the labels simply keep their last text.
    if (!all_present<mine_sim::mine::Mine, mine_sim::Store, mine_sim::Clock, mine_sim::world::Terrain,
                     mine_sim::factory::Factory, view::Daylight, view::CameraRig, view::camera::ViewArea,
                     save::Settings, save::SaveState, Confirm>(world))
        return;
    FactTexts facts = fact_texts(world);
    std::vector<std::pair<Entity, Fact>> targets;
    // Asking for Text and TextColor here means that both setters below find their component.
    for (auto [e, fact, text, color] : world.query<const Fact, const engine::ui::Text, const engine::ui::TextColor>())
        targets.emplace_back(e, fact);
    for (const auto& [e, fact] : targets) {
        set_text(world, e, facts.text[static_cast<std::size_t>(fact)]);
        if (fact == Fact::Restart) set_text_color(world, e, facts.confirming ? WARN_COLOR : TEXT_COLOR);
    }
}

void refresh_stock(World& world) {
    // Rows and numbers depend on the stock alone, so an unchanged Store leaves nothing to do.
    if (!world.resource_changed<mine_sim::Store>()) return;
    const auto& stock = world.resource<mine_sim::Store>().stock;
    std::vector<std::pair<Entity, std::uint8_t>> rows;
    for (auto [e, row, node] : world.query<const StockRow, const engine::ui::Node>()) {
        // The index is checked before it is used on counts; a row with an item out of range is
        // left as it is.
        if (row.item < stock.counts.size()) rows.emplace_back(e, row.item);
    }
    for (const auto& [e, item] : rows) {
        // Item 0 keeps its row even at zero; the others disappear at zero and return with the
        // first piece.
        const bool shown = item == 0 || stock.counts[item] != 0;
        set_display(world, e, shown ? engine::ui::Display::Flex : engine::ui::Display::None);
    }
    std::vector<std::pair<Entity, std::uint8_t>> texts;
    for (auto [e, text, t] : world.query<const StockText, const engine::ui::Text>()) {
        if (text.item < stock.counts.size()) texts.emplace_back(e, text.item);
    }
    // Numbers in hidden rows are written too, so a row that reappears already shows the right one.
    for (const auto& [e, item] : texts) set_text(world, e, group_digits(stock.counts[item]));
}

void style_buttons(World& world) {
    static const Color VEIL = Color::srgb(1.0f, 0.95f, 0.85f);
    static const Color IDLE_ICON = Color::srgb(1.0f, 1.0f, 1.0f, 0.42f);
    const float d = world.resource<engine::RealTime>().delta;
    // The share of the distance to the target that is left after this frame. At 60 frames a second
    // it is about 0.74, and two half frames multiply to the same as one whole, so the fade does
    // not depend on the frame rate. The cap at 0.1 s leaves about 0.17 after a long stall, so the
    // fade does not jump all the way.
    const float k = std::exp(-18.0f * std::min(d, 0.1f));
    const float pace = world.resource<Pace>().speed;
    std::vector<std::pair<Entity, float>> targets;
    for (auto [e, button, hovered, background] :
         world.query<const engine::ui::Button, const engine::ui::Hovered, const engine::ui::BackgroundColor>()) {
        // Pressed outranks hovered. From alpha 0 with a hover target of 0.1, one frame at 60 a
        // second gives about 0.026.
        const float target = world.has<engine::ui::Pressed>(e) ? 0.2f : hovered.value ? 0.1f : 0.0f;
        const float a = background.color.a;
        float next = a + (target - a) * (1.0f - k);
        // The fade only approaches zero, so a tiny rest is cut off. After that the comparison
        // below finds nothing to change and the button is left alone.
        if (next < 0.002f) next = 0.0f;
        if (!(background.color == VEIL.with_alpha(next))) targets.emplace_back(e, next);
    }
    for (const auto& [e, alpha] : targets) world.get_mut<engine::ui::BackgroundColor>(e)->color = VEIL.with_alpha(alpha);

    std::vector<std::pair<Entity, Color>> tints;
    for (auto [e, speed] : world.query<const Speed>()) {
        if (!world.has<engine::ui::Button>(e)) continue;
        const auto* children = world.get<engine::Children>(e);
        // The first child of a speed button must be its icon, and a button with no child stops the
        // program. A first child without an image is only passed over.
        if (children == nullptr || children->entities.empty()) engine::fail("a speed button has no icon");
        const Entity icon = children->entities.front();
        const auto* image = world.get<engine::ui::ImageNode>(icon);
        if (image == nullptr) continue;
        // Exact comparison works because speeds are small whole numbers, which a float holds
        // exactly.
        const Color& tint = speed.value == pace ? ACCENT_COLOR : IDLE_ICON;
        if (!(image->color == tint)) tints.emplace_back(icon, tint);
    }
    for (const auto& [icon, tint] : tints) world.get_mut<engine::ui::ImageNode>(icon)->color = tint;
}

}  // namespace korvalde::ui
