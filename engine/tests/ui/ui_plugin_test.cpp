// The UI plugin in a running app: a custom pointer clicks a button over three frames,
// the way the self-test drives it, and the observer sees the world.
#include <gtest/gtest.h>

#include "engine/core/app.hpp"
#include "engine/ui/ui.hpp"

namespace engine::ui {
namespace {

struct Clicks {
    int count = 0;
};

TEST(UiPluginInAnApp, ACustomPointerClicksAButtonAtItsCentre) {
    App app;
    app.add_plugin<UiPlugin>();
    app.world().resource_mut<Log>().print = false;
    app.insert_resource(UiViewport{320, 200, 1, PointerTarget::image_target(9)});
    app.init_resource<Clicks>();
    World& w = app.world();
    Node n;
    n.position_type = PositionType::Absolute;
    n.right = px(12);
    n.top = px(12);
    n.width = px(30);
    n.height = px(24);
    const Entity button = w.spawn_with(n, Button{}, Hovered{}, BackgroundColor{});
    w.observe(button, [](World& world, Entity) { world.resource_mut<Clicks>().count += 1; });
    std::array<std::uint8_t, 16> uuid{};
    uuid[15] = 7;
    const PointerId pointer = PointerId::custom(uuid);
    w.spawn_with(pointer, PointerLocation{});
    app.update();  // startup and the first layout

    const ComputedNode& c = *w.get<ComputedNode>(button);
    EXPECT_EQ(c.x, 320 - 12 - 30);
    const Location at{PointerTarget::image_target(9), {c.center_x(), c.center_y()}};
    w.write_message(PointerInput::move(pointer, at, {1, 1}));
    app.update();
    EXPECT_TRUE(w.get<Hovered>(button)->value);
    EXPECT_TRUE(w.resource<HoverMap>().any());
    w.write_message(PointerInput::press(pointer, at));
    app.update();
    EXPECT_TRUE(w.has<Pressed>(button));
    w.write_message(PointerInput::release(pointer, at));
    app.update();
    EXPECT_EQ(w.resource<Clicks>().count, 1);
    app.update();
    EXPECT_EQ(w.resource<Clicks>().count, 1);
    EXPECT_FALSE(w.has<Pressed>(button));
}

}  // namespace
}  // namespace engine::ui
