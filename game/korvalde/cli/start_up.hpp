#pragma once
// The pieces of the program's start, in the order main uses them.
#include "engine/core/app.hpp"
#include "engine/platform/window.hpp"
#include "game/korvalde/cli/launch_options.hpp"
#include "sim/mine_sim/config/sim_config.hpp"

namespace korvalde::cli {

inline constexpr std::uint32_t DEFAULT_WIDTH = 1440;
inline constexpr std::uint32_t DEFAULT_HEIGHT = 860;

// "Korvalde" at --size or the default size, scale 1, vsync unless benchmarking.
engine::platform::Window primary_window(const LaunchOptions& options);

// The engine's window, drawing and interface, and closing the window ends the run.
void add_default_plugins(engine::App& app, const engine::platform::Window& window);

// The clear colour, the 1/30 s fixed step, the constants, persistence's load request and
// the options, in this order, before any game plugin, so that plugins that initialise
// them keep these values.
void insert_start_resources(engine::App& app, mine_sim::config::SimConfig config, LaunchOptions options);

// Simulation, persistence, view, interface, automation; each exactly once.
void add_game_plugins(engine::App& app);

// Fixed step, exclusive: one simulation tick.
void run_sim_tick(engine::World& world);

}  // namespace korvalde::cli
