/*
 * Checks the settings file from both sides: text to Settings and back, then the plugin reading it
 * while the app is built and writing it when a value changes. Reading is all or nothing, since one
 * bad member gives the defaults for all three. The app tests use a seeded world without a save
 * path, so the settings are the only file that can appear in the data folder.
 */
#include <limits>

#include "game/korvalde/save/settings.hpp"
#include "game/tests/save/save_fixture.hpp"

using namespace korvalde::save;
using namespace save_test;

TEST(SettingsFile, Reading) {
    const Settings defaults{};
    struct Case {
        const char* text;
        Settings want;
    };
    // Members may be missing or unknown, but not repeated. An array is read by position as
    // fullscreen, fps and ui_scale, and a short one leaves the rest at their defaults. The largest
    // fps is 4294967295, the top of 32 bits; one more is refused. 1e39 is beyond a float's range,
    // and -0.0 fails because a scale must be above zero.
    const Case cases[] = {
        {R"({"fps": 30})", {false, 30, 1.0f}},
        {R"({"ui_scale": 1.25, "fullscreen": true, "fps": 144})", {true, 144, 1.25f}},
        {R"( {"volume": [1, {"x": 2}], "fps": 30} )", {false, 30, 1.0f}},
        {"{\n  \"fullscreen\": true\n}\r\n\t", {true, 60, 1.0f}},
        {R"({"ui_scale": 2})", {false, 60, 2.0f}},
        {R"({"fps": 4294967295})", {false, 4294967295u, 1.0f}},
        {"[true, 30]", {true, 30, 1.0f}},
        {"[false, 75, 1.5]", {false, 75, 1.5f}},
        {"[]", defaults},
        {"{}", defaults},
        // Everything below gives the defaults.
        {R"({"fps": 30, "fps": 40})", defaults},
        {R"({"fps": 30.5})", defaults},
        {R"({"fps": -1})", defaults},
        {R"({"fps": 4294967296})", defaults},
        {R"({"fullscreen": "yes", "fps": 30})", defaults},
        {R"({"fps": 30, "ui_scale": null})", defaults},
        {R"({"fullscreen": null})", defaults},
        {"[true, 30, 1.0, 4]", defaults},
        {R"({"fps": 30} x)", defaults},
        {R"({"fps": 30}})", defaults},
        {"", defaults},
        {"30", defaults},
        {R"("fps")", defaults},
        {R"({"fps": 30)", defaults},
        // Values the window cannot run with.
        {R"({"fps": 0, "fullscreen": true})", defaults},
        {R"({"ui_scale": 0})", defaults},
        {R"({"ui_scale": -1.5})", defaults},
        {R"({"ui_scale": 1e39})", defaults},
        {R"({"ui_scale": -0.0})", defaults},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_settings(c.text), c.want) << c.text;
}

TEST(SettingsFile, Writing) {
    // Whole scales keep their ".0", and the text has no newline at the end.
    EXPECT_EQ(settings_text(Settings{}), "{\n  \"fullscreen\": false,\n  \"fps\": 60,\n  \"ui_scale\": 1.0\n}");
    EXPECT_EQ(settings_text(Settings{true, 144, 1.25f}), "{\n  \"fullscreen\": true,\n  \"fps\": 144,\n  \"ui_scale\": 1.25\n}");
    EXPECT_EQ(settings_text(Settings{false, 30, 2.0f}), "{\n  \"fullscreen\": false,\n  \"fps\": 30,\n  \"ui_scale\": 2.0\n}");
    // JSON has no infinity, so it becomes null, which the reader refuses; such a file would read
    // back as the defaults.
    EXPECT_EQ(settings_text(Settings{false, 30, std::numeric_limits<float>::infinity()}),
              "{\n  \"fullscreen\": false,\n  \"fps\": 30,\n  \"ui_scale\": null\n}");
    // 0.1f has no exact binary value, so the writer must give enough digits to get the same float
    // back.
    for (const Settings s : {Settings{}, Settings{true, 1, 0.1f}, Settings{false, 4294967295u, 3.5f}})
        EXPECT_EQ(parse_settings(settings_text(s)), s);
}

class SettingsSaving : public TempDir {
protected:
    static korvalde::save::LoadRequest seeded() {
        korvalde::save::LoadRequest o;
        o.seed = 1;
        return o;
    }
};

TEST_F(SettingsSaving, ReadAtBuildWrittenOnlyOnChange) {
    {
        // The inner block ends this app before the file is replaced by hand, so the second app
        // starts from the new text.
        SaveApp app(seeded());
        // The settings are there before any frame has run.
        EXPECT_EQ(app.world().resource<Settings>(), Settings{});
        app.frame_at(0.0);
        app.frame_at(1.0);
        // Two frames without a change write nothing, not even the defaults.
        EXPECT_FALSE(fs::exists(data() / "settings.json"));
        app.world().resource_mut<Settings>().fps = 30;
        app.frame_at(2.0);
        EXPECT_EQ(slurp(data() / "settings.json"), settings_text(Settings{false, 30, 1.0f}));
        EXPECT_EQ(names_in(data()), (std::vector<std::string>{"settings.json"}));
    }
    // An old file with fewer members is rewritten whole at the next change.
    spill(data() / "settings.json", R"({"fullscreen": true})");
    SaveApp app(seeded());
    EXPECT_EQ(app.world().resource<Settings>(), (Settings{true, 60, 1.0f}));
    app.frame_at(0.0);
    // Reading a short file is not a change, so its text stays as it was.
    EXPECT_EQ(slurp(data() / "settings.json"), R"({"fullscreen": true})");
    app.world().resource_mut<Settings>().ui_scale = 1.5f;
    app.frame_at(1.0);
    EXPECT_EQ(slurp(data() / "settings.json"), settings_text(Settings{true, 60, 1.5f}));
}

TEST_F(SettingsSaving, FailedWriteIsOnlyAWarning) {
    // A folder that is not empty stands under the file's name, so the finished file cannot be
    // moved there.
    fs::create_directories(data() / "settings.json" / "full");
    SaveApp app(seeded());
    app.frame_at(0.0);
    app.world().resource_mut<Settings>().fullscreen = true;
    app.frame_at(1.0);
    app.frame_at(2.0);
    // The frame at 2.0 does not try again; one change gives one warning.
    EXPECT_EQ(app.logged(engine::Level::Warn, "korvalde::save: settings not saved: "), 1u);
    EXPECT_TRUE(app.world().resource<Settings>().fullscreen);
    // Unlike a failed world save, this puts no notice before the player, and the new value stays
    // in use.
    EXPECT_FALSE(app.world().resource<korvalde::save::SaveState>().notice);
}
