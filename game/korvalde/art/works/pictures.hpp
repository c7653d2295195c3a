#pragma once
// The pictures of the building kinds, each painted into the canvas that paint_building
// created (already the kind's size). They draw no outline: the caller owns the canvas.
#include <cstdint>

#include "game/korvalde/art/canvas.hpp"

namespace korvalde::art::works {

void paint_sawmill(Canvas& canvas, std::uint32_t state, float phase);
void paint_smelter(Canvas& canvas, std::uint32_t state, float phase);
void paint_forge(Canvas& canvas, std::uint32_t state, float phase);
void paint_workshop(Canvas& canvas, std::uint32_t state, float phase);
void paint_assembly(Canvas& canvas, std::uint32_t state, float phase);
void paint_lab(Canvas& canvas, std::uint32_t state, float phase);

}  // namespace korvalde::art::works
