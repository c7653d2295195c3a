// The mouse as a UI pointer: the window's cursor and button messages hover and click.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/window.hpp"
#include "engine/ui/layout_system.hpp"
#include "engine/ui/mouse_pointer.hpp"
#include "engine/ui/ui.hpp"

namespace engine::ui {
namespace {

using platform::ButtonState;
using platform::MouseButton;

// Feeds window cursor and button messages through layout, MousePointerSystem and PickingSystem,
// and checks the hover state and clicks of one button. SetUp chains the three systems in a single
// schedule and spawns a mouse pointer entity and the button. A test writes messages and then calls
// frame(), which lets them act on Hovered, Pressed and the HoverMap in that run. An observer on
// the button counts activations in clicks.
class MousePointer : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Window window;
        window.physical_width = 400;
        window.physical_height = 300;
        window.scale_factor = 2;  // logical cursor positions are half the physical ones
        world.insert_resource(window);
        world.insert_resource(UiViewport{400, 300, 2, PointerTarget::window()});
        world.add_message<PointerInput>();
        world.add_message<platform::CursorMoved>();
        world.add_message<platform::CursorLeft>();
        world.add_message<platform::MouseButtonInput>();
        world.add_schedule("Frame");
        // The chain fixes the order, so a cursor message is matched against this frame's layout
        // and reaches the hover state in the same run.
        for (SystemConfig& s : chain({system("layout_ui", layout_ui), system("mouse", MousePointerSystem{}),
                                      system("picking", PickingSystem{})})) {
            world.add_systems("Frame", std::move(s));
        }
        world.spawn_with(PointerId::mouse(), PointerLocation{});
        Node n;
        n.position_type = PositionType::Absolute;
        n.left = px(10);
        n.top = px(10);
        n.width = px(20);
        n.height = px(10);
        button = world.spawn_with(n, Button{}, Hovered{});
        world.observe(button, [this](World&, Entity) { ++clicks; });
    }
    // Messages are advanced after the run, so what a test wrote beforehand is still there for the
    // systems to read.
    void frame() {
        world.run_schedule("Frame");
        world.update_messages();
    }
    World world;
    Entity button;
    int clicks = 0;
};

TEST_F(MousePointer, CursorAndButtonsDriveTheMousePointer) {
    frame();
    // The button covers physical 20..60 x 20..40 at UI scale 1 and window scale 2.
    world.write_message(platform::CursorMoved{{50, 30}});
    frame();
    EXPECT_TRUE(world.get<Hovered>(button)->value);
    EXPECT_EQ(world.resource<HoverMap>().hovered.at(PointerId::mouse()), std::vector<Entity>{button});
    // Button messages carry no position, so the press and release act where the cursor was last
    // seen. Both arrive in one frame and must still give one click.
    world.write_message(platform::MouseButtonInput{MouseButton::Left, ButtonState::Pressed});
    world.write_message(platform::MouseButtonInput{MouseButton::Left, ButtonState::Released});
    frame();
    EXPECT_EQ(clicks, 1);
    // The right button never activates.
    world.write_message(platform::MouseButtonInput{MouseButton::Right, ButtonState::Pressed});
    world.write_message(platform::MouseButtonInput{MouseButton::Right, ButtonState::Released});
    frame();
    EXPECT_EQ(clicks, 1);
    world.write_message(platform::CursorLeft{});
    frame();
    EXPECT_FALSE(world.get<Hovered>(button)->value);
    EXPECT_FALSE(world.resource<HoverMap>().any());
}

TEST_F(MousePointer, AReleaseOutsideTheWindowEndsThePressWithoutAClick) {
    frame();
    world.write_message(platform::CursorMoved{{50, 30}});
    // Written in the same frame as the move, the press must land at the new position, which the
    // Pressed check below confirms.
    world.write_message(platform::MouseButtonInput{MouseButton::Left, ButtonState::Pressed});
    frame();
    ASSERT_TRUE(world.has<Pressed>(button));
    world.write_message(platform::CursorLeft{});
    frame();
    // The cursor is gone by now, yet the release still has to clear Pressed, or the button would
    // stay held.
    world.write_message(platform::MouseButtonInput{MouseButton::Left, ButtonState::Released});
    frame();
    EXPECT_FALSE(world.has<Pressed>(button));
    EXPECT_EQ(clicks, 0);
}

TEST_F(MousePointer, LeavingInTheFrameOfTheLastMoveHoversNothing) {
    frame();
    world.write_message(platform::CursorMoved{{50, 30}});
    frame();
    ASSERT_TRUE(world.get<Hovered>(button)->value);
    // Moving and leaving are separate message types read in one run. The leave has to win, or the
    // move to 52, 30 would keep the button hovered after the cursor is gone.
    world.write_message(platform::CursorMoved{{52, 30}});
    world.write_message(platform::CursorLeft{});
    frame();
    EXPECT_FALSE(world.get<Hovered>(button)->value);
    EXPECT_FALSE(world.resource<HoverMap>().any());
    // Coming back hovers again.
    world.write_message(platform::CursorMoved{{50, 30}});
    frame();
    EXPECT_TRUE(world.get<Hovered>(button)->value);
}

}  // namespace
}  // namespace engine::ui
