#pragma once
// The game with a paused simulation, so that only the test changes the factory, and
// helpers to read what the side panel shows.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/color.hpp"
#include "game/korvalde/ui/fonts.hpp"
#include "game/korvalde/ui/panels/context.hpp"
#include "game/korvalde/ui/panels/panel_nodes.hpp"
#include "game/korvalde/ui/plugin.hpp"
#include "game/korvalde/ui/tools/tools.hpp"
#include "game/tests/ui/ui_fixture.hpp"
#include "sim/mine_sim/factory/factory.hpp"

namespace panels_test {

using engine::Entity;
using engine::World;
using mine_sim::data::Kind;
using mine_sim::factory::Building;
using mine_sim::factory::Stage;

using ui_test::building;

struct PanelGame : ui_test::UiGame {
    // The game paints its works art at start, so the pictures have their true sizes.
    explicit PanelGame(const std::vector<std::string_view>& args = {"--seed", "42"}) : UiGame(args) {
        frame();
        // Only the tests change the world from here on.
        world().resource_mut<korvalde::ui::Pace>().speed = 0.0f;
        frame();
    }

    mine_sim::factory::Factory& factory() { return world().resource_mut<mine_sim::factory::Factory>(); }
    mine_sim::Store& store() { return world().resource_mut<mine_sim::Store>(); }
    korvalde::ui::tools::Tools& tools() { return world().resource_mut<korvalde::ui::tools::Tools>(); }

    void open(korvalde::ui::tools::PanelTab tab) {
        tools().tab = tab;
        frame();
    }
    // Frames until the refresh timer has run out once more.
    void wait_refresh() { frame(0.3); }

    Entity panel() { return only<korvalde::ui::panels::PanelRoot>(); }
    // The panel's first child: a new entity after every rebuild.
    Entity content() {
        const auto kids = children(panel());
        return kids.empty() ? engine::NULL_ENTITY : kids.front();
    }

    // Every entity under `root` in preorder.
    std::vector<Entity> descendants(Entity root) {
        std::vector<Entity> out;
        for (const Entity c : children(root)) {
            out.push_back(c);
            const auto more = descendants(c);
            out.insert(out.end(), more.begin(), more.end());
        }
        return out;
    }
    // The texts shown in the panel, in order.
    std::vector<std::string> texts() { return texts_under(panel()); }
    std::vector<std::string> texts_under(Entity root) {
        std::vector<std::string> out;
        for (const Entity e : descendants(root)) {
            if (const auto* t = world().get<engine::ui::Text>(e)) out.push_back(t->value);
        }
        return out;
    }
    // The first text node under `root` whose text is `value`.
    Entity find_text(const std::string& value, Entity root = engine::NULL_ENTITY) {
        for (const Entity e : descendants(root.is_null() ? panel() : root)) {
            const auto* t = world().get<engine::ui::Text>(e);
            if (t != nullptr && t->value == value) return e;
        }
        return engine::NULL_ENTITY;
    }
    engine::platform::Color color(Entity text) { return world().get<engine::ui::TextColor>(text)->color; }
    const engine::ui::Node& node(Entity e) { return *world().get<engine::ui::Node>(e); }
    Entity parent(Entity e) { return world().get<engine::Parent>(e)->entity; }
    // The nearest button at or above `e`.
    Entity button_of(Entity e) {
        while (!e.is_null() && !world().has<engine::ui::Button>(e)) {
            const auto* p = world().get<engine::Parent>(e);
            e = p == nullptr ? engine::NULL_ENTITY : p->entity;
        }
        if (e.is_null()) ADD_FAILURE() << "no button there";
        return e;
    }
    // Clicks the button as a pointer would: runs its observers, then applies what they queued.
    void press(Entity button) {
        world().trigger(button);
        world().apply_commands();
    }
    // Moves the mouse to the middle of the node (logical = physical pixels here).
    void point_at(Entity e) {
        move_to({computed(e).center_x(), computed(e).center_y()});
        frame();
    }

    korvalde::ui::panels::PanelContext context() {
        auto miners = korvalde::ui::panels::collect_miners(world());
        const auto& f = world().resource<mine_sim::factory::Factory>();
        const auto& s = world().resource<mine_sim::Store>();
        const auto totals = korvalde::ui::panels::stock_totals(f, s, miners);
        return korvalde::ui::panels::PanelContext{std::move(miners),
                                                  f,
                                                  s,
                                                  world().resource<mine_sim::Clock>(),
                                                  world().resource<korvalde::view::works::WorksArt>(),
                                                  world().resource<korvalde::ui::UiFonts>(),
                                                  totals};
    }
};

}  // namespace panels_test
