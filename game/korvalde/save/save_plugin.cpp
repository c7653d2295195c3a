/*
 * Registers the persistence messages and systems; the settings are read right here, while the
 * plugin is built, so they exist before load_world runs in PreStartup.
 */
#include "game/korvalde/save/save_plugin.hpp"

#include "game/korvalde/save/load_world.hpp"
#include "game/korvalde/save/messages.hpp"
#include "game/korvalde/save/save_world.hpp"
#include "game/korvalde/save/settings.hpp"
#include "game/korvalde/save/start_new_world.hpp"

namespace korvalde::save {

void SavePlugin::build(engine::App& app) {
    app.insert_resource(read_settings(settings_path()));
    app.add_message<WorldReplaced>();
    app.add_message<SaveNow>();
    app.add_message<NewWorld>();
    app.add_systems(engine::PreStartup, engine::system("load_world", load_world));
    app.add_systems(engine::Update, std::vector<engine::SystemConfig>{engine::system("start_new_world", start_new_world),
                                                                      engine::system("save_settings", save_settings)});
    // Last comes after Update, so a save request or exit written there is handled in the same
    // frame.
    app.add_systems(engine::Last, engine::system("save_triggers", save_triggers));
}

}  // namespace korvalde::save
