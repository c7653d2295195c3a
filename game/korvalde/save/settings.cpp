/*
 * Converts Settings to JSON text and back. Reading goes from read_settings through parse_settings,
 * which answers bad text with the defaults and reports no error; writing goes from save_settings
 * through settings_text to write_atomic. The key names in parse_settings and settings_text must
 * agree, or a saved file would not read back.
 */
#include "game/korvalde/save/settings.hpp"

#include <cmath>

#include "engine/core/app.hpp"
#include "engine/json/reader.hpp"
#include "engine/json/record.hpp"
#include "engine/json/writer.hpp"
#include "game/korvalde/save/files.hpp"
#include "game/korvalde/save/notices.hpp"

namespace korvalde::save {

namespace json = engine::json;

std::filesystem::path settings_path() { return data_dir() / "settings.json"; }

Settings parse_settings(std::string_view text) {
    Settings s;
    const json::Field fields[] = {json::field("fullscreen", s.fullscreen), json::field("fps", s.fps),
                                  json::field("ui_scale", s.ui_scale)};
    json::Reader reader(text);
    // The fields are bound to s, so a failure partway may leave some already overwritten; a fresh
    // Settings{} drops them.
    if (json::read_record(reader, "Settings", fields)) return Settings{};
    if (reader.finish()) return Settings{};
    if (s.fps == 0 || !usable_ui_scale(s.ui_scale)) return Settings{};
    return s;
}

bool usable_ui_scale(float scale) { return std::isfinite(scale) && scale > 0.0f; }

Settings read_settings(const std::filesystem::path& path) {
    const auto text = read_file(path);
    if (text) return parse_settings(text.value());
    return Settings{};
}

std::string settings_text(const Settings& settings) {
    std::string out;
    json::Writer w(out, json::Style::Pretty);
    w.begin_object();
    w.key("fullscreen");
    w.boolean(settings.fullscreen);
    w.key("fps");
    w.u64(settings.fps);
    w.key("ui_scale");
    w.f32(settings.ui_scale);
    w.end_object();
    return out;
}

void save_settings(engine::World& world) {
    // Inserting the resource also counts as a change, so the added test keeps the values set at
    // start from being written straight back.
    if (!world.resource_changed<Settings>() || world.resource_added<Settings>()) return;
    if (auto failed = write_atomic(settings_path(), settings_text(world.resource<Settings>())))
        world.resource_mut<engine::Log>().warn(LOG_TARGET, "settings not saved: " + failed->text);
}

}  // namespace korvalde::save
