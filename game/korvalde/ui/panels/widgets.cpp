/*
 * Makes the small nodes and texts that the panel's views are put together from. Some functions
 * only fill in a Node; the spawning ones create the entity and hang it under its parent, mostly
 * through spawn_node or spawn_box, which differ in whether the pointer sees the result. Amounts
 * pass down a chain from section to list to row to icon and label. Apart from these, status_text
 * turns a miner's phase and bag into one line, which the logistics signature also contains, so its
 * wording feeds the rebuild test too.
 */
#include "game/korvalde/ui/panels/widgets.hpp"

#include <utility>
#include <variant>

#include "engine/core/fail.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/image_node.hpp"
#include "game/korvalde/ui/colors.hpp"
#include "game/korvalde/ui/format.hpp"
#include "game/korvalde/ui/names.hpp"
#include "game/korvalde/ui/nodes.hpp"
#include "game/korvalde/ui/panels/context.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::ui::panels {

using namespace engine::ui;
using engine::Entity;
using engine::World;
using mine_sim::miner::Phase;

namespace {

constexpr std::string_view NO_ENTRY = "no entry found for key";

Entity spawn_image(World& world, Entity parent, engine::platform::ImageHandle image, float width, float height,
                   const engine::platform::Color& tint) {
    Node node;
    node.width = px(width);
    node.height = px(height);
    // Without this a crowded row could squeeze the image below the width and height given, and so
    // distort it.
    node.flex_shrink = 0;
    const Entity e = world.spawn_with(node, ImageNode{std::move(image), tint});
    engine::add_child(world, parent, e);
    return e;
}

std::string amounts_text(const mine_sim::ItemCounts& counts) { return join(format_amounts(counts), ", "); }

// A phase holds only a building's id, and the building may be gone by the time the line is
// written; the line then shows a question mark in its place.
std::string building_text(const mine_sim::factory::Factory& factory, std::uint32_t id) {
    const auto* building = mine_sim::factory::find_building(factory, id);
    return building == nullptr ? std::string("?") : std::string(building_label(building->kind));
}

// std::visit needs an overload for each alternative of the site, so a new kind of site does not
// compile until it has a text here.
std::string digging_text(const mine_sim::mine::Site& site) {
    struct Text {
        std::string operator()(const mine_sim::mine::Site::Ore&) const { return "ťaží rudu"; }
        std::string operator()(const mine_sim::mine::Site::Face&) const { return "razí chodbu"; }
        std::string operator()(const mine_sim::mine::Site::Shaft&) const { return "hĺbi šachtu"; }
    };
    return std::visit(Text{}, site.value);
}

}  // namespace

Entity spawn_node(World& world, Entity parent, Node node) {
    const Entity e = world.spawn_with(std::move(node));
    // A null parent is allowed and leaves the node without one, as a root.
    if (!parent.is_null()) engine::add_child(world, parent, e);
    return e;
}

Entity spawn_box(World& world, Entity parent, Node node) {
    // Pickable goes in with the node at the spawn, so the box never exists in a state where it
    // catches the pointer.
    const Entity e = world.spawn_with(std::move(node), Pickable::ignore());
    if (!parent.is_null()) engine::add_child(world, parent, e);
    return e;
}

Node row_node(float gap) {
    Node n;
    n.column_gap = gap;
    n.align_items = AlignItems::Center;
    return n;
}

// Only the direction and the gap are set. Alignment across the column stays at Node's default,
// unlike row_node, which centres.
Node column_node(float gap) {
    Node n;
    n.flex_direction = FlexDirection::Column;
    n.row_gap = gap;
    return n;
}

Node small_button_node(float min_width) {
    Node n;
    n.height = px(22);
    // A minimum instead of a fixed width lets a long label widen the button.
    n.min_width = px(min_width);
    n.padding = Sides::axes(4, 0);
    n.border_radius = Corners::all(3);
    n.flex_shrink = 0;
    n.align_items = AlignItems::Center;
    n.justify_content = JustifyContent::Center;
    return n;
}

Entity spawn_label(World& world, Entity parent, TextBundle text, Node node) {
    const Entity e = spawn_text(world, parent, std::move(text), std::move(node));
    // spawn_text creates the entity, so the pointer rule is added afterwards. With it, a label
    // laid over a button does not take the button's hover or press.
    world.insert(e, Pickable::ignore());
    return e;
}

void spawn_progress_bar(World& world, Entity parent, float width, float fraction,
                        const engine::platform::Color& fill) {
    Node track;
    track.width = px(width);
    track.height = px(4);
    track.border_radius = Corners::all(2);
    // The track comes first because the bar is its child and takes its size in percent of it: with
    // a width of 200 and a fraction of 0.35 the bar is 70 px wide.
    const Entity t = spawn_box(world, parent, track);
    world.insert(t, BackgroundColor{TRACK_COLOR});
    Node bar;
    bar.width = percent(mine_sim::num::clamp01(fraction) * 100.0f);
    bar.height = percent(100);
    bar.border_radius = Corners::all(2);
    world.insert(spawn_box(world, t, bar), BackgroundColor{fill});
}

void spawn_resource_icon(World& world, Entity parent, const view::works::WorksArt& art, mine_sim::Item item) {
    const auto& icon = art.items[mine_sim::item_index(item)];
    // An item without a loaded icon is treated as a broken setup and fails at once, so the art
    // must be complete before a panel is built.
    if (icon.is_null()) engine::fail(std::string(NO_ENTRY));
    spawn_image(world, parent, icon, 16, 16, engine::platform::WHITE);
}

void spawn_count_row(World& world, Entity parent, const view::works::WorksArt& art, const UiFonts& fonts,
                     mine_sim::Item item, std::uint32_t count, bool enough) {
    const Entity row = spawn_box(world, parent, row_node(3));
    spawn_resource_icon(world, row, art, item);
    spawn_label(world, row, text_bundle(fonts.bold, std::to_string(count), 12, enough ? TEXT_COLOR : WARN_COLOR));
}

void spawn_count_list(World& world, Entity parent, const PanelContext& context, const mine_sim::ItemCounts& counts,
                      bool compare_stock) {
    Node list = row_node(8);
    // row_node's gap of 8 separates neighbours; this one separates the lines once the list wraps.
    list.row_gap = 2;
    list.flex_wrap = FlexWrap::Wrap;
    const Entity row = spawn_box(world, parent, list);
    for (const mine_sim::Item item : mine_sim::ALL_ITEMS) {
        const std::uint32_t n = counts[item];
        if (n == 0) continue;
        // Holding exactly the amount is enough: a stock of 5 covers 5 but not 6. Without
        // compare_stock each count passes and none is shown in the warning colour.
        const bool enough = !compare_stock || context.store.stock[item] >= n;
        spawn_count_row(world, row, context.art, context.fonts, item, n, enough);
    }
}

void spawn_building_picture(World& world, Entity parent, const view::works::WorksArt& art, mine_sim::data::Kind kind,
                            float width, bool dimmed) {
    // The kind's numeric value is the index, so art.icons must be in the order of the Kind enum.
    const auto& icon = art.icons[static_cast<std::size_t>(kind)];
    // The negated test also catches a NaN width, and it keeps the division below from dividing by
    // zero. An icon of 128 x 96 drawn 64 wide comes out 48 high.
    if (icon.image.is_null() || !(icon.size.x > 0.0f)) engine::fail(std::string(NO_ENTRY));
    spawn_image(world, parent, icon.image, width, width * icon.size.y / icon.size.x,
                dimmed ? DIMMED_TINT : engine::platform::WHITE);
}

void spawn_amounts_section(World& world, Entity parent, const PanelContext& context, std::string_view label,
                           const mine_sim::ItemCounts& counts) {
    // Leaving before the row is spawned keeps a label from standing there with nothing after it.
    if (mine_sim::counts_empty(counts)) return;
    const Entity row = spawn_node(world, parent, row_node(8));
    Node name;
    // The fixed width makes the lists of sections placed under each other start at the same left
    // edge.
    name.width = px(64);
    spawn_text(world, row, text_bundle(context.fonts.regular, std::string(label), 12, LABEL_COLOR), name);
    spawn_count_list(world, row, context, counts, false);
}

std::string status_text(const mine_sim::factory::Factory& factory, const Phase& phase, const mine_sim::ItemCounts& bag) {
    // The visitor only refers to the factory and the bag, which is enough as it lives no longer
    // than the visit. Phases that read the same to the player share a text, so going from ToSite
    // to Mining at the same site does not change the line.
    struct Text {
        const mine_sim::factory::Factory& factory;
        const mine_sim::ItemCounts& bag;

        std::string operator()(const Phase::Idle&) const { return "rozhoduje sa"; }
        std::string operator()(const Phase::ToSite& p) const { return digging_text(p.site); }
        std::string operator()(const Phase::Mining& p) const { return digging_text(p.site); }
        std::string operator()(const Phase::Collecting&) const { return "razí chodbu"; }
        std::string operator()(const Phase::ToStore&) const { return to_store(); }
        std::string operator()(const Phase::Unloading&) const { return to_store(); }
        std::string operator()(const Phase::ToTree&) const { return "rúbe drevo"; }
        std::string operator()(const Phase::Chopping&) const { return "rúbe drevo"; }
        std::string operator()(const Phase::Fetch& p) const { return fetch(p.to, p.load); }
        std::string operator()(const Phase::Loading& p) const { return fetch(p.to, p.load); }
        std::string operator()(const Phase::Deliver& p) const { return deliver(p.to); }
        std::string operator()(const Phase::Dropping& p) const { return deliver(p.to); }
        std::string operator()(const Phase::Build& p) const { return "stavia: " + building_text(factory, p.at); }
        std::string operator()(const Phase::Pickup& p) const { return pickup(p.from); }
        std::string operator()(const Phase::Taking& p) const { return pickup(p.from); }

        std::string to_store() const { return "nesie do skladu: " + amounts_text(bag); }
        // This names the load still to be picked up, held by the phase, while to_store and deliver
        // name what the bag holds now.
        std::string fetch(std::uint32_t to, const mine_sim::ItemCounts& load) const {
            return "ide po " + amounts_text(load) + " (" + building_text(factory, to) + ")";
        }
        std::string deliver(std::uint32_t to) const {
            return "nesie " + amounts_text(bag) + " (" + building_text(factory, to) + ")";
        }
        std::string pickup(std::uint32_t from) const { return "ide po výrobky (" + building_text(factory, from) + ")"; }
    };
    return std::visit(Text{factory, bag}, phase.value);
}

}  // namespace korvalde::ui::panels
