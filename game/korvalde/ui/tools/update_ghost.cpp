/*
 * Runs the build tool once per frame. The pointer becomes a world point, the point becomes a
 * requested place, and the ghost, the label and the click all follow from one check_site result
 * for that place. A click spans several frames, so its press is kept in GhostState until the
 * release. With no kind held, the click inspects instead. Nothing is built here directly: an
 * accepted click queues a Construct action through issue_action.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "engine/core/fail.hpp"
#include "engine/core/skip.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/platform/transform.hpp"
#include "engine/platform/window.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/pointer.hpp"
#include "engine/ui/text.hpp"
#include "game/korvalde/ui/colors.hpp"
#include "game/korvalde/ui/format.hpp"
#include "game/korvalde/ui/names.hpp"
#include "game/korvalde/ui/nodes.hpp"
#include "game/korvalde/ui/tools/build_tool.hpp"
#include "game/korvalde/ui/tools/notice.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/korvalde/view/draw_order.hpp"
#include "game/korvalde/view/works/anchor.hpp"
#include "game/korvalde/view/works/works_art.hpp"
#include "sim/mine_sim/data/building_cost.hpp"
#include "sim/mine_sim/data/kind_table.hpp"
#include "sim/mine_sim/factory/placement.hpp"
#include "sim/mine_sim/num.hpp"
#include "sim/mine_sim/store.hpp"

namespace korvalde::ui::tools {
namespace {

namespace num = mine_sim::num;
using engine::Entity;
using engine::Vec2;
using engine::World;
using mine_sim::data::Kind;
using mine_sim::factory::Place;
using engine::platform::MouseButton;

constexpr std::string_view SYSTEM = "korvalde::ui::tools::update_ghost";
constexpr std::string_view IN_STOCK = ": materiál je na sklade";
constexpr std::string_view WAITS_FOR = ": stavba počká na ";

// The pointer in logical window pixels: the fixed one, else the cursor while it is inside.
std::optional<Vec2> pointer_position(const Tools& tools, const engine::platform::Window& window) {
    // The fixed pointer is already in logical pixels and is not checked against the window.
    if (tools.cursor) return tools.cursor;
    if (!window.cursor_position) return std::nullopt;
    const Vec2 c = *window.cursor_position;
    // The cursor is in physical pixels, so it is compared with the physical size before the
    // division. At scale factor 2, (800, 600) becomes (400, 300).
    const bool inside = c.x >= 0.0f && c.y >= 0.0f && c.x < static_cast<float>(window.physical_width) &&
                        c.y < static_cast<float>(window.physical_height);
    if (!inside) return std::nullopt;
    return c / window.scale_factor;
}

// Whether any pointer hovers a UI node.
bool over_interface(const World& world) {
    const auto* map = world.try_resource<engine::ui::HoverMap>();
    if (map == nullptr) return false;
    for (const auto& [pointer, entities] : map->hovered) {
        for (const Entity e : entities) {
            // Hovered entities that are not UI nodes do not count, so they do not block building.
            if (world.has<engine::ui::Node>(e)) return true;
        }
    }
    return false;
}

// Compares through the const component and takes mutable access only for a real change. The entity
// must already have C, as the pointer is not tested.
template <class C, class T>
void set_if_changed(World& world, Entity e, T C::*field, const T& value) {
    if (!(world.get<C>(e)->*field == value)) world.get_mut<C>(e)->*field = value;
}

void set_visibility(World& world, Entity e, engine::platform::Visibility v) {
    if (*world.get<engine::platform::Visibility>(e) != v) *world.get_mut<engine::platform::Visibility>(e) = v;
}

// The label's text child; a label without one is a broken invariant.
Entity label_text(const World& world, Entity label) {
    const auto* children = world.get<engine::Children>(label);
    if (children == nullptr || children->entities.empty()) engine::fail("the build tool's label has no text child");
    return children->entities.front();
}

void set_label(World& world, Entity label, std::string_view text, const engine::platform::Color& color) {
    const Entity t = label_text(world, label);
    set_text(world, t, text);
    set_text_color(world, t, color);
}

void hide(World& world, Entity ghost, Entity label) {
    set_visibility(world, ghost, engine::platform::Visibility::Hidden);
    set_display(world, label, engine::ui::Display::None);
}

// A click with nothing held inspects the building under it, or closes an Inspect view.
void inspect_at(World& world, Vec2 at) {
    const auto& factory = world.resource<mine_sim::factory::Factory>();
    const auto& terrain = world.resource<mine_sim::world::Terrain>();
    const auto& mine = world.resource<mine_sim::mine::Mine>();
    for (const auto& b : factory.buildings) {
        // The first match in the factory's order wins where rectangles overlap.
        if (view::works::building_rect(b, terrain, mine).contains(at)) {
            world.resource_mut<Tools>().tab = PanelTab::inspect(b.id);
            return;
        }
    }
    const auto& tab = world.resource<Tools>().tab;
    // A click on empty ground closes only an Inspect view; the other views stay open.
    if (tab && tab->view == PanelTab::View::Inspect) world.resource_mut<Tools>().tab.reset();
}

Place requested_place(Kind kind, Vec2 at, const mine_sim::mine::Mine& mine) {
    const float tx = at.x / 32.0f;
    if (kind != Kind::Drill) {
        const float half = static_cast<float>(mine_sim::data::kind_width(kind)) / 2.0f;
        // Centres the building on the pointer: for a width of 4, x = 330 gives 10.31 - 2 = 8.31,
        // so column 8. The 0 is only a placeholder; place_ghost takes the real row from the check.
        return Place{Place::Ground{num::sat_i32(num::round_away(tx - half)), 0}};
    }
    // World y grows upward and rows grow downward, hence the minus: y = -320 is row 10.
    const std::size_t level = nearest_level(mine.levels, -at.y / 32.0f);
    // Side 1 lies to the right of x = 32, side 0 at or left of it.
    const std::size_t side = tx > 1.0f ? 1 : 0;
    // A drill is asked for at the gallery's present end. Without levels, level 0 is out of range,
    // so the length must not be read.
    const float end = level < mine.levels.size() ? static_cast<float>(mine.levels[level].len[side]) : 0.0f;
    return Place{Place::Gallery{level, side, end}};
}

std::string accepted_text(const World& world, Kind kind, const Place& place) {
    const auto& terrain = world.resource<mine_sim::world::Terrain>();
    const auto cost = mine_sim::data::building_cost(terrain, kind, place);
    // The subtraction stops at zero: a cost of 10 with 4 in stock lacks 6, and with 12 in stock
    // lacks nothing. A shortage changes only the text, not whether the place is accepted.
    const auto missing = mine_sim::saturating_sub_counts(cost, world.resource<mine_sim::Store>().stock);
    std::string text(building_label(kind));
    if (mine_sim::counts_empty(missing)) return text.append(IN_STOCK);
    return text.append(WAITS_FOR).append(join(format_amounts(missing), ", "));
}

void place_ghost(World& world, Entity ghost, Kind kind, const Place& requested,
                 const mine_sim::factory::SiteCheck& check, bool over_ui) {
    const auto& mine = world.resource<mine_sim::mine::Mine>();
    const auto* gallery = std::get_if<Place::Gallery>(&requested.value);
    // A gallery the mine does not have (an edited save without levels) has no place to stand.
    if (gallery != nullptr && gallery->level >= mine.levels.size()) {
        set_visibility(world, ghost, engine::platform::Visibility::Hidden);
        return;
    }
    const auto& art = world.resource<view::works::WorksArt>();
    const auto strip = view::works::works_image(art.strips, kind);
    const auto& tint = check.accepted() ? GHOST_OK : GHOST_REFUSED;
    const auto anchor = view::works::building_anchor(kind, requested, world.resource<mine_sim::world::Terrain>(), mine);
    Vec2 at = anchor.at;
    // The anchor comes from the requested place, whose ground row is only 0. Once accepted, the
    // checked row sets the height: row 3 gives -100.
    if (check.accepted()) {
        if (const auto* ground = std::get_if<Place::Ground>(&check.place->value))
            at.y = -32.0f * static_cast<float>(ground->y) - 4.0f;
    }
    const auto& sprite = *world.get<engine::platform::Sprite>(ghost);
    // Image, tint and flip are compared first, so a ghost that only moves leaves its sprite
    // unwritten.
    if (!(sprite.image == strip) || !(sprite.color == tint) || sprite.flip_x != anchor.flip) {
        auto& s = *world.get_mut<engine::platform::Sprite>(ghost);
        if (!(s.image == strip)) {
            // Image and rect change together, since the rect is sized for the kind's own picture.
            s.image = strip;
            s.rect = engine::Rect{{0.0f, 0.0f}, view::works::sprite_size(kind)};
        }
        s.color = tint;
        s.flip_x = anchor.flip;
    }
    world.get_mut<engine::platform::Transform>(ghost)->translation = {at.x, at.y, view::z::BUILD_GHOST};
    // Over the interface the ghost is hidden but still kept up to date, so it is in the right
    // place when the pointer leaves.
    set_visibility(world, ghost,
                   over_ui ? engine::platform::Visibility::Hidden : engine::platform::Visibility::Inherited);
}

}  // namespace

// Compares distances in tenths of a row, measured to the row above each floor and in either
// direction. For floors 10 and 20 and row 14 both keys are 50, and the strict comparison keeps the
// lower index. An empty list also gives 0, so the caller must check the result against the size.
std::size_t nearest_level(const std::vector<mine_sim::mine::Level>& levels, float row) {
    std::size_t best = 0;
    std::int32_t best_key = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const float floor = static_cast<float>(levels[i].floor);
        const std::int32_t key = num::sat_i32(std::fabs(floor - 1.0f - row) * 10.0f);
        if (i == 0 || key < best_key) {
            best = i;
            best_key = key;
        }
    }
    return best;
}

// Divides by the scale first, because nodes are placed in UI px. In a 1280 px wide window at scale
// 1, a pointer at x = 1200 would put the label at 1218, so it is held at 950. In a window 300 px
// wide the limit is -30, and the outer max gives 0.
Vec2 label_position(Vec2 pointer, Vec2 window, float scale) {
    const float left = std::max(std::min(pointer.x / scale + LABEL_OFFSET, window.x / scale - LABEL_RIGHT_LIMIT), 0.0f);
    const float top = std::min(pointer.y / scale + LABEL_OFFSET, window.y / scale - LABEL_BOTTOM_LIMIT);
    return {left, top};
}

void update_ghost(World& world, GhostState& state) {
    const auto ghost = engine::single_or_skip<Ghost>(world, SYSTEM);
    const auto label = engine::single_or_skip<GhostLabel>(world, SYSTEM);
    const auto* window = engine::resource_or_skip<engine::platform::Window>(world, SYSTEM);
    const auto* area = engine::resource_or_skip<view::camera::ViewArea>(world, SYSTEM);
    // Only its presence matters here; place_ghost fetches the art again and relies on this check.
    const auto* art = engine::resource_or_skip<view::works::WorksArt>(world, SYSTEM);
    if (!ghost || !label || window == nullptr || area == nullptr || art == nullptr) return;

    const Tools& tools = world.resource<Tools>();
    const std::optional<Vec2> pointer = pointer_position(tools, *window);
    const bool over_ui = over_interface(world);
    const auto& mouse = world.resource<engine::platform::ButtonInput<MouseButton>>();
    bool click = false;
    // A press over the interface or outside the window stores nothing, so dragging from a button
    // onto the world is not a click.
    if (mouse.just_pressed(MouseButton::Left)) state.press = pointer && !over_ui ? pointer : std::nullopt;
    if (mouse.just_released(MouseButton::Left)) {
        // Moving by (3, 3) is about 4.24 px and still a click; (3, 4) is exactly 5 and is not.
        click = state.press && pointer && num::hypot(pointer->x - state.press->x, pointer->y - state.press->y) <
                                              CLICK_TOLERANCE;
        state.press.reset();
    }
    if (mouse.just_pressed(MouseButton::Right)) {
        // Read before the write below, because tools refers to the same resource and would then
        // report nothing held.
        const bool held = tools.holding();
        world.resource_mut<Tools>().selected = NO_KIND;
        // Dropping a kind ends this frame's work; the next run finds nothing held and hides the
        // ghost and label.
        if (held) return;
    }
    if (!pointer) {
        hide(world, *ghost, *label);
        return;
    }

    const Vec2 size{window->width(), window->height()};
    const engine::Rect view = area->rect;
    // Maps the window onto the visible world rectangle, with y flipped because window y grows
    // downward. For a view from y = -360 to 0 and a window 720 high, pointer y 180 gives -90.
    const Vec2 at{view.min.x + (view.max.x - view.min.x) * pointer->x / size.x,
                  view.max.y - (view.max.y - view.min.y) * pointer->y / size.y};
    const std::uint8_t selected = world.resource<Tools>().selected;
    if (selected == NO_KIND) {
        hide(world, *ghost, *label);
        if (click) inspect_at(world, at);
        return;
    }
    // Checked before the cast, so an index past the last kind never becomes a Kind.
    if (selected >= mine_sim::data::KIND_COUNT) engine::fail("the build tool holds no kind " + std::to_string(selected));

    const auto kind = static_cast<Kind>(selected);
    const auto& mine = world.resource<mine_sim::mine::Mine>();
    const Place requested = requested_place(kind, at, mine);
    const auto check = mine_sim::factory::check_site(world.resource<mine_sim::factory::Factory>(),
                                                     world.resource<mine_sim::world::Terrain>(), mine, kind, requested);
    place_ghost(world, *ghost, kind, requested, check, over_ui);
    if (check.accepted()) set_label(world, *label, accepted_text(world, kind, *check.place), TEXT_COLOR);
    else set_label(world, *label, std::string(check.refusal), WARN_COLOR);

    // Without a UiScale resource the interface is taken to be unscaled.
    const float scale = world.try_resource<engine::ui::UiScale>() ? world.resource<engine::ui::UiScale>().effective() : 1.0f;
    const Vec2 corner = label_position(*pointer, size, scale);
    set_if_changed(world, *label, &engine::ui::Node::left, engine::ui::px(corner.x));
    set_if_changed(world, *label, &engine::ui::Node::top, engine::ui::px(corner.y));
    set_display(world, *label, over_ui ? engine::ui::Display::None : engine::ui::Display::Flex);

    // A click on a refused place does nothing and keeps the kind held.
    if (click && check.accepted()) {
        // Sends the place the check returned, not the requested one, whose ground row is a
        // placeholder.
        issue_action(world, mine_sim::factory::Action{mine_sim::factory::Action::Construct{*check.place, kind}});
        const auto& keys = world.resource<engine::platform::ButtonInput<engine::platform::KeyCode>>();
        // Holding left Shift keeps the kind for another building; otherwise one click ends the
        // build.
        if (!keys.pressed(engine::platform::KeyCode::ShiftLeft)) world.resource_mut<Tools>().selected = NO_KIND;
    }
}

}  // namespace korvalde::ui::tools
