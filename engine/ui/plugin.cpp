/*
 * Registers the resources, message type and systems of the UI, which hand data to one another
 * through the world.
 */
#include "engine/ui/plugin.hpp"

#include "engine/platform/ui_draw.hpp"
#include "engine/ui/draw.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/layout_system.hpp"
#include "engine/ui/mouse_pointer.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/picking.hpp"
#include "engine/ui/scroll.hpp"
#include "engine/ui/viewport.hpp"

namespace engine::ui {

void UiPlugin::build(App& app) {
    app.init_resource<Fonts>();
    app.init_resource<UiScale>();
    app.init_resource<HoverMap>();
    app.init_resource<platform::UiDrawList>();
    app.add_message<PointerInput>();
    // The mouse starts without a location, so it is nowhere until one is set.
    app.add_systems(Startup, system("ui_spawn_mouse_pointer", [](World& world) {
                        world.spawn_with(PointerId::mouse(), PointerLocation{});
                    }));
    // The order matters: the viewport decides the target picked, and scrolling reads the hover map
    // that picking rebuilds, so scrolling first would act on the previous frame's nodes.
    app.add_systems(PreUpdate, chain({system("ui_viewport", update_ui_viewport),
                                      system("ui_mouse_pointer", MousePointerSystem{}),
                                      system(UI_PICKING, PickingSystem{}),
                                      system("ui_scroll", ScrollSystem{})}));
    app.add_systems(PostUpdate, chain({system(UI_LAYOUT, layout_ui), system("ui_draw", draw_ui)}));
}

}  // namespace engine::ui
