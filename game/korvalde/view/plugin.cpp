/*
 * Builds the view from its child plugins and owns the Daylight resource they share. Daylight is
 * refreshed in PreUpdate, so the systems that run in Update, such as the light grid, read this
 * frame's value.
 */
#include "game/korvalde/view/plugin.hpp"

#include "game/korvalde/view/actors/actors_plugin.hpp"
#include "game/korvalde/view/camera/camera_plugin.hpp"
#include "game/korvalde/view/daylight.hpp"
#include "game/korvalde/view/fx/fx_plugin.hpp"
#include "game/korvalde/view/light/light_plugin.hpp"
#include "game/korvalde/view/power/power_plugin.hpp"
#include "game/korvalde/view/scenery/scenery_plugin.hpp"
#include "game/korvalde/view/sky/sky_plugin.hpp"
#include "game/korvalde/view/terrain/terrain_plugin.hpp"
#include "game/korvalde/view/works/works_plugin.hpp"

namespace korvalde::view {

void ViewPlugin::build(engine::App& app) {
    // Inserted at build time because update_light_grid fetches Daylight without checking that it
    // exists.
    app.insert_resource(Daylight{});
    app.add_systems(engine::PreUpdate, engine::system("update_daylight", update_daylight));
    app.add_plugin<camera::CameraPlugin>();
    app.add_plugin<terrain::TerrainPlugin>();
    app.add_plugin<scenery::SceneryPlugin>();
    app.add_plugin<works::WorksPlugin>();
    app.add_plugin<sky::SkyPlugin>();
    app.add_plugin<actors::ActorsPlugin>();
    app.add_plugin<fx::FxPlugin>();
    app.add_plugin<light::LightPlugin>();
    app.add_plugin<power::PowerPlugin>();
}

}  // namespace korvalde::view
