#pragma once
// The components by which the interface finds the HUD's nodes, and the HUD's start-up.
#include <cstdint>

#include "engine/core/world.hpp"

namespace korvalde::ui {

// A text that refresh_facts rewrites.
enum class Fact : std::uint8_t {
    Miners,
    Depth,
    Rate,
    TimeOfDay,
    Seed,
    SaveNote,
    DebugText,
    Fps,
    Scale,
    ScreenMode,
    Restart,
};

// A speed button and the speed it selects: 0, 1, 2 or 4.
struct Speed {
    float value = 0.0f;
};

struct StockPanel {};
// A row of the stock panel and the amount text in it, by item index.
struct StockRow {
    std::uint8_t item = 0;
};
struct StockText {
    std::uint8_t item = 0;
};
struct SettingsPanel {};
struct DebugPanel {};
struct GearButton {};

// The new-world button's confirmation: armed while the real elapsed seconds are below
// the deadline; 0 = not armed.
struct Confirm {
    float deadline = 0.0f;
};

// Startup: loads the fonts (UiFonts) and spawns the HUD's three trees.
void build(engine::World& world);

}  // namespace korvalde::ui
