#pragma once
// The game as main builds it, driven frame by frame without a window, with works art of
// plain images (the HUD and the build tool need only its handles and sizes), and helpers
// that feed keys and the mouse in as the window loop would.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/image.hpp"
#include "engine/platform/input.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/text.hpp"
#include "game/korvalde/view/works/anchor.hpp"
#include "game/korvalde/view/works/works_art.hpp"
#include "game/tests/cli/game_fixture.hpp"
#include "sim/mine_sim/data/kind.hpp"
#include "sim/mine_sim/factory/building.hpp"

namespace ui_test {

using engine::Entity;
using engine::World;
using engine::platform::KeyCode;
using engine::platform::MouseButton;

// One plain image per kind and item, sized like the painted art.
inline korvalde::view::works::WorksArt plain_works_art(engine::platform::Images& images) {
    korvalde::view::works::WorksArt art;
    for (const auto kind : mine_sim::data::ALL_KINDS) {
        const auto i = static_cast<std::size_t>(kind);
        const engine::Vec2 size = korvalde::view::works::sprite_size(kind);
        const auto w = static_cast<std::uint32_t>(size.x), h = static_cast<std::uint32_t>(size.y);
        art.strips[i] = images.add(engine::platform::Image::filled(13 * w, h, 200, 150, 90, 255));
        art.railings[i] = images.add(engine::platform::Image::filled(w, 40, 120, 90, 60, 255));
        art.scaffolds[i] = images.add(engine::platform::Image::filled(w, h, 120, 90, 60, 255));
        art.piles[i] = images.add(engine::platform::Image::filled(w, 30, 90, 80, 70, 255));
        art.icons[i] = {images.add(engine::platform::Image::filled(w / 3, h / 3, 200, 150, 90, 255)), size / 3.0f};
    }
    for (std::size_t i = 0; i < mine_sim::ITEM_COUNT; ++i)
        art.items[i] = images.add(engine::platform::Image::filled(16, 16, 180, 170, 60, 255));
    return art;
}

// A building of the kind on the ground, ten columns apart by id, at the stage given.
inline mine_sim::factory::Building building(std::uint32_t id, mine_sim::data::Kind kind,
                                           mine_sim::factory::Stage stage = {mine_sim::factory::Stage::Ready{}}) {
    mine_sim::factory::Building b;
    b.id = id;
    b.kind = kind;
    b.stage = stage;
    b.place = mine_sim::factory::Place{mine_sim::factory::Place::Ground{40 + static_cast<std::int32_t>(id) * 10, 0}};
    return b;
}

struct UiGame : cli_test::HeadlessGame {
    explicit UiGame(const std::vector<std::string_view>& args = {"--seed", "42"},
                    std::function<void(engine::World&)> before_launch = {})
        : HeadlessGame(args, std::move(before_launch)) {
        auto& images = world().resource_mut<engine::platform::Images>();
        world().insert_resource(plain_works_art(images));
    }

    void key(KeyCode k, bool down = true) {
        world().write_message(engine::platform::KeyboardInput{
            k, down ? engine::platform::ButtonState::Pressed : engine::platform::ButtonState::Released, false});
    }
    // A key that goes down and up within one frame.
    void tap(KeyCode k) {
        key(k, true);
        key(k, false);
    }
    // Logical window pixels (the test window has scale factor 1).
    void move_to(engine::Vec2 at) { world().write_message(engine::platform::CursorMoved{at}); }
    void mouse(MouseButton b, bool down) {
        world().write_message(engine::platform::MouseButtonInput{
            b, down ? engine::platform::ButtonState::Pressed : engine::platform::ButtonState::Released});
    }

    engine::Vec2 center(Entity node) { return {computed(node).center_x(), computed(node).center_y()}; }
    // Press and release over a laid-out node, one frame each.
    void click(Entity node) {
        move_to(center(node));
        mouse(MouseButton::Left, true);
        frame();
        mouse(MouseButton::Left, false);
        frame();
    }

    template <class C>
    Entity only() {
        return world().single<C>();
    }
    const std::string& text(Entity e) { return world().get<engine::ui::Text>(e)->value; }
    engine::ui::Display display(Entity e) { return world().get<engine::ui::Node>(e)->display; }
    const engine::ui::ComputedNode& computed(Entity e) { return *world().get<engine::ui::ComputedNode>(e); }
    std::vector<Entity> children(Entity e) {
        const auto* c = world().get<engine::Children>(e);
        return c == nullptr ? std::vector<Entity>{} : c->entities;
    }
    // The first child, down `depth` levels.
    Entity first_child(Entity e, int depth = 1) {
        for (int i = 0; i < depth; ++i) e = children(e).at(0);
        return e;
    }
    // Every error line logged so far.
    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const auto& [level, line] : world().resource<engine::Log>().lines)
            if (level == engine::Level::Error) out.push_back(line);
        return out;
    }
};

}  // namespace ui_test
