#pragma once
// The per-frame layout of every UI node: shapes changed texts, runs the flex layout on the
// viewport and writes each node's ComputedNode (only where it changed).
#include <cstdint>

#include "engine/core/world.hpp"

namespace engine::ui {

// Order of the UI roots: the order in which they were first laid out, which is spawn order.
struct UiSpawnStamp {
    std::uint64_t value = 0;
};

struct UiStampCounter {
    std::uint64_t next = 0;
};

void layout_ui(World& world);

}  // namespace engine::ui
