/*
 * Runs the build tool on a hand-made world, without the game's schedule, so that a test controls
 * every input of a frame. A test sets the cursor, buttons, keys or hover, calls frame(), and then
 * reads the ghost, its label and the factory. The tool's own memory between frames lives in the
 * state member, next to the world. Resources have to be in place before the tool's entities are
 * spawned and before the first frame.
 */
#pragma once
// A world with just what the build tool reads, a new world's simulation state, and a view
// of 1440 x 860 world pixels centred on the origin, so that window point (x, y) is world
// point (x - 720, 430 - y). update_ghost runs by itself, one call a frame.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/platform/transform.hpp"
#include "engine/platform/window.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/pointer.hpp"
#include "engine/ui/text.hpp"
#include "game/korvalde/cli/launch_options.hpp"
#include "game/korvalde/ui/fonts.hpp"
#include "game/korvalde/ui/tools/build_tool.hpp"
#include "game/korvalde/ui/tools/notice.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/tests/ui/ui_fixture.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/snapshot/snapshot.hpp"

namespace ui_test {

namespace tools = korvalde::ui::tools;

struct ToolWorld {
    World world;
    // Handed to every update_ghost call, so what the tool remembers carries over from frame to
    // frame and starts fresh with each ToolWorld.
    tools::GhostState state;

    // The order matters: fonts and art are loaded into the Fonts and Images resources, which
    // therefore have to exist first.
    explicit ToolWorld(korvalde::LaunchOptions options = {}) {
        world.insert_resource(engine::Log{{}, 1024, false});
        world.insert_resource(std::move(options));
        world.init_resource<engine::platform::Images>();
        auto& fonts = world.init_resource<engine::ui::Fonts>();
        world.insert_resource(korvalde::ui::load_ui_fonts(fonts));
        world.insert_resource(plain_works_art(world.resource_mut<engine::platform::Images>()));
        engine::platform::Window window;
        // The same size as the view area below, so one window pixel is one world pixel and
        // point_at needs no scaling.
        window.physical_width = 1440;
        window.physical_height = 860;
        world.insert_resource(window);
        world.insert_resource(korvalde::view::camera::ViewArea{{{-720.0f, -430.0f}, {720.0f, 430.0f}}});
        world.init_resource<engine::platform::ButtonInput<MouseButton>>();
        world.init_resource<engine::platform::ButtonInput<KeyCode>>();
        world.init_resource<engine::ui::HoverMap>();
        world.init_resource<engine::ui::UiScale>();
        world.init_resource<tools::Tools>();
        world.init_resource<tools::Notice>();
        // Brings in the simulation's resources, among them the Factory that factory() and sites()
        // read. Seed 42 makes the start the same in every test.
        mine_sim::snapshot::apply_snapshot(mine_sim::snapshot::new_snapshot(42, {}), world);
        // Creates the ghost and the label that the lookups below expect to find exactly once.
        tools::spawn_tools_ui(world);
    }

    tools::Tools& tools() { return world.resource_mut<tools::Tools>(); }
    mine_sim::factory::Factory& factory() { return world.resource_mut<mine_sim::factory::Factory>(); }
    auto& mouse() { return world.resource_mut<engine::platform::ButtonInput<MouseButton>>(); }
    auto& keys() { return world.resource_mut<engine::platform::ButtonInput<KeyCode>>(); }
    // The fixed pointer at a world point.
    void point_at(engine::Vec2 at) { tools().cursor = engine::Vec2{at.x + 720.0f, 430.0f - at.y}; }
    // Puts the label's entity under the mouse to stand for any UI node. Clearing first means that
    // false leaves nothing hovered.
    void hover_ui(bool over) {
        auto& map = world.resource_mut<engine::ui::HoverMap>();
        map.hovered.clear();
        if (over) map.hovered[engine::ui::PointerId::mouse()] = {label()};
    }
    // One frame of the tool: the queued commands are applied after it, the "just" flags cleared.
    void frame() {
        // Commands are applied before the test looks, so spawned sites are already counted. The
        // input is cleared last: sooner, the tool would miss the press, and without it one press
        // would count again in the next frame.
        tools::update_ghost(world, state);
        world.apply_commands();
        mouse().clear();
        keys().clear();
    }

    Entity ghost() { return world.single<tools::Ghost>(); }
    Entity label() { return world.single<tools::GhostLabel>(); }
    const engine::platform::Sprite& sprite() { return *world.get<engine::platform::Sprite>(ghost()); }
    engine::Vec3 ghost_at() { return world.get<engine::platform::Transform>(ghost())->translation; }
    // Looks at the ghost's own component alone, and any value but Hidden counts as shown.
    bool ghost_shown() {
        return *world.get<engine::platform::Visibility>(ghost()) != engine::platform::Visibility::Hidden;
    }
    const engine::ui::Node& label_node() { return *world.get<engine::ui::Node>(label()); }
    // The text is a child of the label node, not part of it. With no child, at(0) throws.
    Entity label_text() { return world.get<engine::Children>(label())->entities.at(0); }
    const std::string& label_string() { return world.get<engine::ui::Text>(label_text())->value; }
    // Counts buildings at any stage, finished ones included.
    std::size_t sites() { return world.resource<mine_sim::factory::Factory>().buildings.size(); }
};

}  // namespace ui_test
