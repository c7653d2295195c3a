// Picking through the hover map, and buttons pressed and released by pointers.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/ui/layout_system.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/picking.hpp"

namespace engine::ui {
namespace {

// Drives PickingSystem directly with pointer messages from one custom pointer and checks what is
// hovered, pressed and activated. SetUp runs layout before picking in one schedule, and tests
// place absolute boxes and buttons, write move, press or release messages and call frame() to have
// them handled. Observers attached by button() record activated entities, while hovered() reads
// the pointer's entry in the HoverMap. The pointer entity and the messages must carry the same id.
class Picking : public ::testing::Test {
protected:
    void SetUp() override {
        world.insert_resource(UiViewport{400, 300, 1, PointerTarget::window()});
        world.add_message<PointerInput>();
        world.add_schedule("Frame");
        world.add_systems("Frame", system("layout_ui", layout_ui));
        world.add_systems("Frame", system("picking", PickingSystem{}).after("layout_ui"));
        pointer = world.spawn_with(PointerId::custom(seven()), PointerLocation{});
    }
    static std::array<std::uint8_t, 16> seven() {
        std::array<std::uint8_t, 16> id{};
        id[15] = 7;
        return id;
    }
    void frame() {
        world.run_schedule("Frame");
        world.update_messages();
    }
    Location at(float x, float y) { return {PointerTarget::window(), {x, y}}; }
    void move(float x, float y) { world.write_message(PointerInput::move(PointerId::custom(seven()), at(x, y), {1, 1})); }
    void press(float x, float y) { world.write_message(PointerInput::press(PointerId::custom(seven()), at(x, y))); }
    void release(float x, float y) {
        world.write_message(PointerInput::release(PointerId::custom(seven()), at(x, y)));
    }
    // Left and top are relative to the parent when one is given. Of overlapping boxes without
    // parents, the one spawned later is on top, which the tests rely on.
    Entity box(float left, float top, float w, float h, std::optional<Entity> parent = std::nullopt) {
        Node n;
        n.position_type = PositionType::Absolute;
        n.left = px(left);
        n.top = px(top);
        n.width = px(w);
        n.height = px(h);
        const Entity e = world.spawn_with(n);
        if (parent) add_child(world, *parent, e);
        return e;
    }
    Entity button(float left, float top, float w, float h) {
        const Entity e = box(left, top, w, h);
        world.insert(e, Button{});
        world.insert(e, Hovered{});
        // Records the entity, so a test can tell which button was activated and how often.
        world.observe(e, [this](World&, Entity b) { activations.push_back(b); });
        return e;
    }
    // A pointer without an entry and one with an empty list both come back as an empty vector, so
    // tests need not tell them apart.
    std::vector<Entity> hovered() {
        const HoverMap& map = world.resource<HoverMap>();
        const auto it = map.hovered.find(PointerId::custom(seven()));
        return it == map.hovered.end() ? std::vector<Entity>{} : it->second;
    }
    World world;
    Entity pointer;
    std::vector<Entity> activations;
};

TEST_F(Picking, TheTopmostNodeBlocksWhatLiesBelow) {
    const Entity below = box(0, 0, 100, 100);
    const Entity above = box(50, 50, 100, 100);
    frame();
    // The boxes overlap from 50 to 100 on both axes, so 75, 75 is in both, 25, 25 is in the lower
    // one and 300, 10 is in neither.
    move(75, 75);
    frame();
    EXPECT_EQ(hovered(), std::vector<Entity>{above});
    move(25, 25);
    frame();
    EXPECT_EQ(hovered(), std::vector<Entity>{below});
    move(300, 10);
    frame();
    EXPECT_TRUE(hovered().empty());
    EXPECT_FALSE(world.resource<HoverMap>().any());
    // A node that does not block lets the one below be hovered too.
    world.insert(above, Pickable{false, true});
    move(75, 75);
    frame();
    // The list runs from the topmost node downwards.
    EXPECT_EQ(hovered(), (std::vector<Entity>{above, below}));
}

TEST_F(Picking, IgnoredNodesNeitherHoverNorBlock) {
    const Entity below = box(0, 0, 100, 100);
    const Entity label = box(0, 0, 100, 100);
    world.insert(label, Pickable::ignore());
    frame();
    move(10, 10);
    frame();
    EXPECT_EQ(hovered(), std::vector<Entity>{below});
    // No move follows: the pointer rests at 10, 10, and hovering must be worked out again from the
    // changed component.
    world.insert(below, Pickable::ignore());
    frame();
    EXPECT_TRUE(hovered().empty());
}

TEST_F(Picking, ClippedAndHiddenNodesAreNotHit) {
    const Entity parent = box(0, 0, 50, 50);
    world.get_mut<Node>(parent)->overflow_x = Overflow::Clip;
    const Entity wide = box(0, 0, 200, 20, parent);
    frame();
    move(100, 10);  // inside `wide`, outside its parent's clip
    frame();
    EXPECT_TRUE(hovered().empty());
    move(40, 10);
    frame();
    EXPECT_EQ(hovered(), std::vector<Entity>{wide});
    // The pointer stays at 40, 10, so the hover ends because the parent's hidden state reaches the
    // child in the next layout.
    world.get_mut<Node>(parent)->display = Display::None;
    frame();
    EXPECT_TRUE(hovered().empty());
}

TEST_F(Picking, PointersOnAnotherTargetDoNotPick) {
    box(0, 0, 100, 100);
    frame();
    // The position 10, 10 would hit the box if the target were ignored.
    world.write_message(PointerInput::move(PointerId::custom(seven()), {PointerTarget::image_target(3), {10, 10}}, {}));
    frame();
    EXPECT_TRUE(hovered().empty());
}

TEST_F(Picking, PressAndReleaseOnTheSameButtonActivatesOnce) {
    const Entity b = button(10, 10, 40, 20);
    frame();
    move(20, 20);
    frame();
    EXPECT_TRUE(world.get<Hovered>(b)->value);
    press(20, 20);
    frame();
    EXPECT_TRUE(world.has<Pressed>(b));
    EXPECT_TRUE(activations.empty());
    // A different point on the same button still counts; the press and release need not share a
    // position.
    release(21, 21);
    frame();
    // The extra frame shows that a handled release does not activate the button a second time.
    frame();
    EXPECT_EQ(activations, std::vector<Entity>{b});
    EXPECT_FALSE(world.has<Pressed>(b));
}

TEST_F(Picking, ReleaseElsewhereDoesNotActivate) {
    const Entity b = button(10, 10, 40, 20);
    const Entity other = button(100, 10, 40, 20);
    frame();
    // No move was sent before, so the press is resolved by the position it carries.
    press(20, 20);
    frame();
    release(200, 200);  // empty space
    frame();
    press(20, 20);
    frame();
    release(110, 20);  // a different button
    frame();
    press(200, 200);
    frame();
    release(20, 20);  // pressed outside, released on the button
    frame();
    EXPECT_TRUE(activations.empty());
    EXPECT_FALSE(world.has<Pressed>(b));
    EXPECT_FALSE(world.has<Pressed>(other));
    // The pointer was over this button at 110, 20, and the later messages must have cleared its
    // hover.
    EXPECT_FALSE(world.get<Hovered>(other)->value);
}

TEST_F(Picking, ADespawnedPointerReleasesItsButton) {
    const Entity b = button(10, 10, 40, 20);
    frame();
    press(20, 20);
    frame();
    ASSERT_TRUE(world.has<Pressed>(b));
    // No release message follows, so picking itself has to notice that the pointer is gone and
    // drop the press without activating.
    world.despawn(pointer);
    frame();
    EXPECT_FALSE(world.has<Pressed>(b));
    EXPECT_TRUE(activations.empty());
}

TEST_F(Picking, AHitOnAButtonsChildActivatesTheButton) {
    // Child offsets add to the button's 10, 10: the icon covers 15 to 31 on both axes, and the
    // label 40 to 80 by 15 to 31.
    const Entity b = button(10, 10, 80, 40);
    const Entity icon = box(5, 5, 16, 16, b);     // keeps default picking
    const Entity label = box(30, 5, 40, 16, b);   // ignores the pointer
    world.insert(label, Pickable::ignore());
    frame();
    move(20, 20);  // over the icon
    frame();
    EXPECT_EQ(hovered(), std::vector<Entity>{icon});
    // The hover map names just the icon, but a hovered descendant also marks the button as
    // hovered.
    EXPECT_TRUE(world.get<Hovered>(b)->value);
    // The press hits the icon and the release hits the button through the ignored label. Both lead
    // to the same button, so it activates.
    press(20, 20);
    release(50, 20);  // over the label: the button itself is hit
    frame();
    EXPECT_EQ(activations, std::vector<Entity>{b});
}

TEST_F(Picking, ObserversGetWorldAccessAndMayDespawnTheirButton) {
    const Entity b = button(10, 10, 40, 20);
    // Runs in addition to the observer added by button(), and removes the button while its
    // activation is being handled.
    world.observe(b, [](World& w, Entity self) { w.despawn_recursive(self); });
    frame();
    press(20, 20);
    release(20, 20);
    frame();
    EXPECT_FALSE(world.alive(b));
    // The pointer still rests at 20, 20, so another run must cope with the missing button and
    // leave no stale entity in the hover map.
    frame();
    EXPECT_TRUE(hovered().empty());
}

}  // namespace
}  // namespace engine::ui
