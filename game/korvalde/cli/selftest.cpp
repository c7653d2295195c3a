/*
 * Plays a fixed script against the running game, counted in frames, and prints a SELFTEST line for
 * each check it reaches. A frame first queues the click due on it, then moves the front click on
 * by one phase, then runs its entry in the switch. Clicks on interface nodes go out as messages
 * from a pointer entity made on frame 0, while keys, wheel and world clicks use the ordinary
 * input. SelftestState carries the frame count, the click queue and values noted for later
 * comparison, so it must persist between calls.
 */
#include "game/korvalde/cli/selftest.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "engine/core/app.hpp"
#include "engine/core/fail.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/camera.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/window.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/viewport.hpp"
#include "game/korvalde/cli/launch_options.hpp"
#include "game/korvalde/save/settings.hpp"
#include "game/korvalde/ui/hud.hpp"
#include "game/korvalde/ui/panels/panel_nodes.hpp"
#include "game/korvalde/ui/tools/tools.hpp"
#include "game/korvalde/view/camera/camera_rig.hpp"
#include "game/korvalde/view/works/anchor.hpp"
#include "sim/mine_sim/demo/demo.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/num.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace korvalde::cli {
namespace {

using engine::Entity;
using engine::Vec2;
using engine::World;
using engine::platform::ButtonState;
using engine::platform::KeyCode;
using engine::platform::MouseButton;
using engine::ui::PointerInput;
using mine_sim::data::Kind;

// Tools::selected and PickButton::kind are compared with the kind as a byte, hence the cast.
constexpr auto SAWMILL = static_cast<std::uint8_t>(Kind::Sawmill);

// The first frame of each click; its three phases follow on consecutive frames unless a
// node is not laid out yet.
struct ScheduledClick {
    std::uint32_t frame;
    ClickTarget target;
};
// The gaps leave time for the game to react: the pause click runs on frames 149 to 151 and is
// checked on 159. Moving a frame here means checking the matching case in act.
constexpr std::array<ScheduledClick, 6> CLICKS{{
    {149, ClickTarget::Pause},
    {160, ClickTarget::FourTimes},
    {170, ClickTarget::Gear},
    {185, ClickTarget::FpsOption},
    {200, ClickTarget::BuildTab},
    {230, ClickTarget::PickSawmill},
}};

// The index must match the order of SELFTEST_CHECKS. A failed check is printed and the script goes
// on, so the outcome is read from these lines; the flush gets each one out before a later step can
// end the run.
void report(std::size_t check, bool ok) {
    std::cout << "SELFTEST " << SELFTEST_CHECKS[check] << ": " << (ok ? "ok" : "FAILED") << '\n' << std::flush;
}

// Turns an empty search result into a failure that names what was sought. The dereference relies
// on engine::fail not returning.
Entity found(std::optional<Entity> e, std::string_view what) {
    if (!e) engine::fail("the self-test finds no " + std::string(what));
    return *e;
}

// Where the synthetic pointer is, at `at` logical pixels of what the camera draws into.
engine::ui::Location on_camera_target(const World& world, Vec2 at) {
    // The location names the camera's own target, so the pointer also works when the camera draws
    // off-screen instead of into the window.
    const Entity camera = world.single<engine::platform::Camera2d>();
    return {engine::ui::pointer_target(world.get<engine::platform::Camera2d>(camera)->target), at};
}

void press_left(World& world, ButtonState state) {
    world.write_message(engine::platform::MouseButtonInput{MouseButton::Left, state});
}

std::size_t sawmill_count(const World& world) {
    const auto& buildings = world.resource<mine_sim::factory::Factory>().buildings;
    return static_cast<std::size_t>(std::count_if(buildings.begin(), buildings.end(),
                                                   [](const auto& b) { return b.kind == Kind::Sawmill; }));
}

// The next phase of the front click, when its node can take it; a finished click leaves.
void run_click(World& world, SelftestState& state) {
    // Clicks are handled strictly in turn: a front click that has to wait holds back those queued
    // behind it.
    if (state.clicks.empty()) return;
    SelftestState::Click& click = state.clicks.front();
    // The target is looked up again for each phase, so no entity is held across frames. When the
    // node cannot take the click, the phase stays as it is and is tried again on the next frame.
    if (!click_node(world, selftest_pointer(), click_target(world, click.target), click.phase)) return;
    // Stepping by number relies on the phases being declared in the order Move, Press, Release.
    if (click.phase == ClickPhase::Release) state.clicks.pop_front();
    else click.phase = static_cast<ClickPhase>(static_cast<std::uint8_t>(click.phase) + 1);
}

// The frame table's keys, wheel, checks, camera moves and world clicks.
void act(World& world, SelftestState& state, std::uint32_t n) {
    // Values stored in state by one case are read by a later one, so the cases depend on each
    // other's order. Frames without a case do nothing here.
    switch (n) {
        case 59: {
            // Notes the camera position and zoom before any input, for the checks on frames 79 and
            // 139.
            const auto& rig = world.resource<view::CameraRig>();
            state.target = rig.target;
            state.number = rig.zoom_now;
            world.resource_mut<engine::platform::ButtonInput<KeyCode>>().press(KeyCode::D);
            break;
        }
        case 79:
            world.resource_mut<engine::platform::ButtonInput<KeyCode>>().release(KeyCode::D);
            // D has been held for 20 frames, and the camera target must have moved right by more
            // than 20 units. The wheel step sent next is what frame 139 checks.
            report(0, world.resource<view::CameraRig>().target.x > state.target.x + 20.0f);
            world.write_message(engine::platform::MouseWheel{engine::platform::MouseScrollUnit::Line, 0.0f, 1.0f});
            break;
        case 139: {
            const float zoom = world.resource<view::CameraRig>().zoom_now;
            // The zoom glides, so it gets 60 frames to settle; it must then be larger than before
            // and a whole number.
            report(1, zoom > state.number && std::trunc(zoom) == zoom);
            break;
        }
        case 159:
            report(2, world.resource<engine::VirtualTime>().paused);
            break;
        case 169:
            report(3, static_cast<float>(world.resource<engine::VirtualTime>().relative_speed) == 4.0f);
            break;
        case 184: {
            const Entity panel = world.single<ui::SettingsPanel>();
            report(4, world.get<engine::ui::Node>(panel)->display == engine::ui::Display::Flex);
            // Reuses number, which held the zoom until frame 139, for the frame rate before the
            // option is clicked on frame 185.
            state.number = static_cast<float>(world.resource<save::Settings>().fps);
            break;
        }
        case 194:
            // Any change counts, since the script does not know which rate the player had set.
            report(5, static_cast<float>(world.resource<save::Settings>().fps) != state.number);
            // Put the player's setting back; the settings file is written again for it.
            world.resource_mut<save::Settings>().fps = mine_sim::num::sat_u32(state.number);
            break;
        case 229:
            // The Build tab was clicked from frame 200 on; its panel should now hold one pick
            // button per building kind.
            report(6, world.count<ui::panels::PickButton>() == mine_sim::data::KIND_COUNT);
            break;
        case 239: {
            // Counted before the building click on frame 304, as the base for the check on frame
            // 314.
            state.sawmills = sawmill_count(world);
            const auto& terrain = world.resource<mine_sim::world::Terrain>();
            const auto& mine = world.resource<mine_sim::mine::Mine>();
            const auto place = mine_sim::demo::find_demo_site(world.resource<mine_sim::factory::Factory>(), terrain,
                                                              mine, Kind::Sawmill);
            if (!place) engine::fail("the self-test finds no place for a sawmill");
            const Vec2 at = view::works::building_anchor(Kind::Sawmill, *place, terrain, mine).at;
            // Confirms the pick made on frames 230 to 232, before the camera is moved for the
            // building click.
            report(7, world.resource<ui::tools::Tools>().selected == SAWMILL);
            // The middle of the sprite; the camera has a second to glide there.
            world.resource_mut<view::CameraRig>().target = at + view::works::sprite_size(Kind::Sawmill) * 0.5f;
            break;
        }
        case 299: {
            const auto& window = world.resource<engine::platform::Window>();
            // The camera has been sent to the chosen site, so the middle of the window is where
            // the sawmill should go. Both clicks below use this point.
            const Vec2 centre{window.width() / 2.0f, window.height() / 2.0f};
            // The mouse button messages carry no position, so the tools' cursor is set directly as
            // well as moving the interface pointer.
            world.resource_mut<ui::tools::Tools>().cursor = centre;
            // Off the panel the pick button was on, so the click below lands on the world.
            world.write_message(PointerInput::move(selftest_pointer(), on_camera_target(world, centre), {1.0f, 1.0f}));
            break;
        }
        // The same click is made twice. The first, on 304 to 306, builds the sawmill; the second,
        // on 319 to 321, comes when no kind should be selected any more, and so should open the
        // new building for inspection.
        case 304:
        case 319:
            press_left(world, ButtonState::Pressed);
            break;
        case 306:
        case 321:
            press_left(world, ButtonState::Released);
            break;
        case 314:
            // A save may hold sawmills already: only one more proves the click built.
            report(8, sawmill_count(world) == state.sawmills + 1 &&
                          world.resource<ui::tools::Tools>().selected == ui::tools::NO_KIND);
            break;
        case SELFTEST_LAST_FRAME: {
            // The tab is optional, so it is tested before its view is read; a closed panel fails
            // the check.
            const auto& tab = world.resource<ui::tools::Tools>().tab;
            report(9, tab && tab->view == ui::tools::PanelTab::View::Inspect);
            world.write_message(engine::AppExit::success());
            break;
        }
        default:
            break;
    }
}

}  // namespace

// Finds the node to click by the component value that marks it. A node that does not exist is a
// failure here, unlike one that exists without a layout, which click_node reports as not ready.
Entity click_target(const World& world, ClickTarget target) {
    switch (target) {
        case ClickTarget::Pause:
            return found(selftest_find(world, &ui::Speed::value, 0.0f), "pause button");
        case ClickTarget::FourTimes:
            return found(selftest_find(world, &ui::Speed::value, 4.0f), "4x speed button");
        case ClickTarget::Gear:
            return world.single<ui::GearButton>();
        case ClickTarget::FpsOption: {
            // The marker sits on the text, but the click belongs to the button around it, so the
            // parent is returned.
            const Entity label = found(selftest_find(world, ui::Fact::Fps), "frame-rate text");
            const auto* parent = world.get<engine::Parent>(label);
            if (parent == nullptr) engine::fail("the self-test's frame-rate text has no button around it");
            return parent->entity;
        }
        case ClickTarget::BuildTab:
            return found(selftest_find(world, &ui::panels::DockButton::tab, ui::tools::PanelTab::build()),
                         "Build dock button");
        case ClickTarget::PickSawmill:
            return found(selftest_find(world, &ui::panels::PickButton::kind, SAWMILL), "Sawmill pick button");
    }
    engine::fail("the self-test has no click target " + std::to_string(static_cast<int>(target)));
}

// Sends one phase of a click to the middle of the node. Returns false, with nothing sent, while
// the node is hidden or has no size yet, so the caller can retry.
bool click_node(World& world, const engine::ui::PointerId& pointer, Entity node, ClickPhase phase) {
    const auto* computed = world.get<engine::ui::ComputedNode>(node);
    // Written as a negated "greater than" so that a NaN size is turned away too.
    if (computed == nullptr || !computed->shown || !(computed->width > 0.0f) || !(computed->height > 0.0f))
        return false;
    const float scale = world.resource<engine::platform::Window>().scale_factor;
    // Layout is in physical pixels and the pointer in logical ones: a centre of (300, 150) at
    // scale 2 becomes (150, 75).
    const Vec2 centre = Vec2{computed->center_x(), computed->center_y()} / scale;
    const engine::ui::Location at = on_camera_target(world, centre);
    switch (phase) {
        case ClickPhase::Move:
            world.write_message(PointerInput::move(pointer, at, {1.0f, 1.0f}));
            break;
        case ClickPhase::Press:
            world.write_message(PointerInput::press(pointer, at));
            break;
        case ClickPhase::Release:
            world.write_message(PointerInput::release(pointer, at));
            break;
    }
    return true;
}

void selftest(World& world, SelftestState& state) {
    if (!world.resource<LaunchOptions>().selftest) return;
    // The count starts at 0 and advances by one per call while the option is on, whatever the
    // frame rate, so the script's timing is in frames and not seconds.
    const std::uint32_t n = state.frame++;
    // The pointer must exist before the first message that names it.
    if (n == 0) world.spawn_with(selftest_pointer(), engine::ui::PointerLocation{});
    if (!world.has_resource<engine::platform::Window>()) engine::fail("the self-test needs the primary window");
    for (const ScheduledClick& c : CLICKS) {
        if (c.frame == n) state.clicks.push_back({c.target, ClickPhase::Move});
    }
    // Runs in the same frame as the queueing above, so a click scheduled for 149 sends its move on
    // 149 if nothing is waiting ahead of it.
    run_click(world, state);
    act(world, state, n);
}

}  // namespace korvalde::cli
