// The built game run as a separate process with the off-screen video driver and APPDATA in
// a temporary folder: its files, standard output and exit code.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/korvalde/cli/launch_options.hpp"
#include "game/tests/cli/game_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using cli_test::TempFolder;

// A file that cannot be opened gives an empty string, the same as an empty file. The JSON readers
// below then fail with a parse exception, and png_size returns {0, 0}.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string shell_quoted(std::string_view text) {
    std::string out = "'";
    // Nothing can be escaped inside single quotes in the shell, so a quote in the text closes the
    // string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct GameRun {
    int code = -1;
    std::string out;
    std::string err;
};

constexpr const char* OFFSCREEN = "SDL_VIDEODRIVER=offscreen";

// Runs the game in `folder` (the working folder, with APPDATA in its "data" subfolder);
// `video` is put before the command (the off-screen driver unless a test asks otherwise).
GameRun run_game(const fs::path& folder, const std::vector<std::string>& args, const std::string& video = OFFSCREEN) {
    fs::create_directories(folder / "data");
    // `video` is left unquoted because the shell has to read it as an assignment or as several
    // words. With "env -u ..." in its place, env itself takes the SDL_AUDIODRIVER assignment after
    // it and then starts the game.
    std::string command = "cd " + shell_quoted(folder.string()) + " && APPDATA=" + shell_quoted((folder / "data").string()) +
                          " " + video + " SDL_AUDIODRIVER=dummy " + shell_quoted(KORVALDE_EXE);
    for (const auto& a : args) command += " " + shell_quoted(a);
    // After the cd these names lie in `folder`, beside "data" and not in it, so tests can still
    // check that "data" is empty.
    command += " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    GameRun run;
    // std::system returns a wait status, not the exit code itself. The code can be read from it
    // only after a normal exit; otherwise -1 is kept, which no real exit code equals.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = slurp(folder / "out.txt");
    run.err = slurp(folder / "err.txt");
    return run;
}

std::uint64_t saved_tick(const fs::path& file) {
    return nlohmann::json::parse(slurp(file)).at("clock").at("tick").get<std::uint64_t>();
}

std::pair<std::uint32_t, std::uint32_t> png_size(const fs::path& file) {
    const std::string bytes = slurp(file);
    // A PNG file has an 8-byte signature, then the length and type of the header chunk, 4 bytes
    // each, so the width is at byte 16 and the height at byte 20. Both need 24 bytes; anything
    // else gives {0, 0}.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    const auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        // The most significant byte comes first: 0, 0, 3, 32 gives 3 * 256 + 32 = 800. Without the
        // cast a byte above 127 could be negative where char is signed, and would set all the
        // higher bits.
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

// Ticks that the frames themselves may add on the way to a --quit 0 exit.
constexpr std::uint64_t FRAME_TICKS = 30;

TEST(GameProcess, UsageTextAndNothingElse) {
    const std::string usage = std::string(korvalde::usage_text()) + "\n";
    // The length includes the added newline. A change to the usage text that alters its length
    // needs a new number here.
    ASSERT_EQ(usage.size(), 1146u);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"--Seed", "5"}, {"--seed", "5", "junk"}}) {
        TempFolder folder;
        const GameRun run = run_game(folder.path(), args);
        EXPECT_EQ(run.code, 0) << args[0];
        EXPECT_EQ(run.out, usage) << args[0];
        EXPECT_EQ(run.err, "") << args[0];
        EXPECT_TRUE(fs::is_empty(folder.path() / "data")) << args[0];  // not even the settings
    }
}

TEST(GameProcess, WarpThenQuitSaves) {
    TempFolder folder;
    const GameRun run = run_game(folder.path(), {"--seed", "5", "--save", "f.json", "--warp", "10", "--quit", "0"});
    EXPECT_EQ(run.code, 0);
    const std::uint64_t tick = saved_tick(folder.path() / "f.json");
    EXPECT_GE(tick, 300u);
    // The separate process runs on real time, so the exact tick is not known. The warp gives 300
    // ticks and the frames before the exit may add a few, so 300 to 329 passes.
    EXPECT_LT(tick, 300u + FRAME_TICKS);
    EXPECT_NE(run.err.find("INFO korvalde::cli: simulated 10 s in "), std::string::npos) << run.err;
}

TEST(GameProcess, WarpBeyondAHundredDaysIsNotCarriedOut) {
    TempFolder folder;
    const GameRun run = run_game(folder.path(), {"--seed", "5", "--save", "f.json", "--warp", "1e12", "--quit", "0"});
    EXPECT_EQ(run.code, 0);
    // A warp that is too long is dropped as a whole, not cut down to the limit, so the clock shows
    // just the ticks of the frames.
    EXPECT_LT(saved_tick(folder.path() / "f.json"), FRAME_TICKS);
    EXPECT_EQ(run.err.find("simulated"), std::string::npos);
}

TEST(GameProcess, HourOnANewWorld) {
    TempFolder folder;
    const GameRun run = run_game(folder.path(), {"--seed", "5", "--save", "h.json", "--hour", "6", "--quit", "0"});
    EXPECT_EQ(run.code, 0);
    const std::uint64_t tick = saved_tick(folder.path() / "h.json");
    EXPECT_GE(tick, 16380u);
    EXPECT_LT(tick, 16380u + FRAME_TICKS);
}

TEST(GameProcess, ScreenshotAtTheWindowSize) {
    struct {
        std::vector<std::string> size;
        std::pair<std::uint32_t, std::uint32_t> png;
    } cases[] = {
        {{}, {1440, 860}},
        {{"--size", "800x600"}, {800, 600}},
        {{"--size", "0x600"}, {1440, 860}},  // a zero side is the default size
    };
    for (const auto& c : cases) {
        TempFolder folder;
        // There is no --quit here: a screenshot run ends by itself some time after its request.
        std::vector<std::string> args{"--seed", "5", "--shot", "s.png", "--wait", "0"};
        args.insert(args.end(), c.size.begin(), c.size.end());
        const GameRun run = run_game(folder.path(), args);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(png_size(folder.path() / "s.png"), c.png);
    }
}

TEST(GameProcess, BenchmarkLine) {
    TempFolder folder;
    const GameRun run = run_game(folder.path(), {"--seed", "5", "--bench", "2", "--size", "320x200"});
    EXPECT_EQ(run.code, 0);
    const std::regex line(
        "BENCH frames [0-9]+ fps [0-9]+\\.[0-9] median [0-9]+\\.[0-9]{2} ms p95 [0-9]+\\.[0-9]{2} ms "
        "p99 [0-9]+\\.[0-9]{2} ms max [0-9]+\\.[0-9]{2} ms\n");
    // regex_match has to cover the whole output, so any extra line fails. The measured values
    // differ from run to run, so only their form is checked. The pattern needs digits for the
    // rate, which a zero-second run would print as inf.
    EXPECT_TRUE(std::regex_match(run.out, line)) << run.out;
}

TEST(GameProcess, ScriptedPlayDuringWarp) {
    TempFolder folder;
    const GameRun run =
        run_game(folder.path(), {"--seed", "5", "--save", "p.json", "--play", "--warp", "20", "--quit", "0"});
    EXPECT_EQ(run.code, 0);
    const auto factory = nlohmann::json::parse(slurp(folder.path() / "p.json")).at("factory");
    // JSON arrays compare element by element, so the order of the research chain matters too.
    EXPECT_EQ(factory.at("queue"), nlohmann::json::parse(R"(["Carpentry", "Smelting", "Forging", "Mechanics",
                                                             "Engineering", "Steelmaking", "Drilling"])"));
    // The index below is not checked on a const JSON value, so the test has to stop here if
    // nothing was built.
    ASSERT_FALSE(factory.at("buildings").empty());
    const auto& sawmill = factory.at("buildings")[0];
    EXPECT_EQ(sawmill.at("kind"), "Sawmill");
    EXPECT_EQ(sawmill.at("place").at("Ground").at("x"), 15);
}

TEST(GameProcess, ExitCodeIsZeroWhenTheLastSaveFails) {
    TempFolder folder;
    // Nothing to load there, and nothing can be written there either.
    const GameRun run = run_game(folder.path(), {"--seed", "5", "--save", "/proc/korvalde-test/w.json", "--quit", "0"});
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.err.find("saving failed"), std::string::npos) << run.err;
}

// Without a display and without a chosen driver nothing would be seen: the game says so and
// stops before it loads or saves anything.
TEST(GameProcess, NoDisplayStopsWithAClearMessage) {
    TempFolder folder;
    // env -u removes the three variables for the game alone, so the test also works on a machine
    // that has a display.
    const std::string no_display = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
    const GameRun run = run_game(folder.path(), {"--seed", "5", "--quit", "0"}, no_display);
    EXPECT_NE(run.code, 0);
    EXPECT_EQ(run.out, "");
    const std::string first_line =
        "korvalde: no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is set.\n";
    EXPECT_EQ(run.err.rfind(first_line, 0), 0u) << run.err;
    // run_game creates this folder, so finding it empty shows that the game stopped before writing
    // settings or a save.
    EXPECT_TRUE(fs::is_empty(folder.path() / "data"));
    // A mistyped option still only prints the usage text, display or not.
    const GameRun usage = run_game(folder.path(), {"--Seed", "5"}, no_display);
    EXPECT_EQ(usage.code, 0);
    EXPECT_EQ(usage.out, std::string(korvalde::usage_text()) + "\n");
}

TEST(GameProcess, NoConstantsFileAndNothingToSay) {
    TempFolder folder;
    // The working folder has no assets folder, and the missing constants file must not cause a
    // note.
    const GameRun run = run_game(folder.path(), {"--seed", "5", "--quit", "0"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

TEST(GameProcess, NoteOnAnUnreadableConstantsFile) {
    struct Case { std::string bytes, note; };
    const Case cases[] = {
        {"{} x", "assets/config.json: trailing characters at line 1 column 4; using defaults\n"},
        {"{\"walk_speed\": 3\xFF}", "assets/config.json: not valid UTF-8; using defaults\n"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        fs::create_directories(folder.path() / "assets");
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the game starts. Binary mode keeps them as they are.
        std::ofstream(folder.path() / "assets" / "config.json", std::ios::binary) << c.bytes;
        const GameRun run = run_game(folder.path(), {"--seed", "5", "--quit", "0"});
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(run.err.rfind(c.note, 0), 0u) << run.err;
    }
}

}  // namespace
