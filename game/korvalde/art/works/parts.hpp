#pragma once
// Recurring pieces of the building and machine pictures, painted into a caller's canvas.
// They only write pixels (opaque, clipped to the canvas) and draw no outline.
#include <cstdint>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/ramps.hpp"

namespace korvalde::art::works {

// Seven stacked 8-row logs on rows y .. y+55, columns 18 .. 17+w, with round ends.
void log_wall(Canvas& c, std::int32_t y, std::int32_t w, std::uint32_t seed);
// Vertical boards on the canvas's 7-column grid; `shade` darkens.
void plank_wall(Canvas& c, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t seed,
                float shade);
// A glowing w x h pane at (x, y) with its frame, sill and glazing bars around it.
void lit_window(Canvas& c, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
// A trapezoid of shingles in 6-row courses, with a ridge above and an eave below.
void roof_shingles(Canvas& c, std::int32_t y, std::int32_t h, std::int32_t top_left, std::int32_t top_right,
                   std::int32_t bottom_left, std::int32_t bottom_right, const Ramp& ramp, std::uint32_t seed);
// Flames looping over phase when state bit 0 is set, else a cold bed with embers.
void firebox(Canvas& c, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t state,
             float phase);
void gear_wheel(Canvas& c, float cx, float cy, float r, std::int32_t teeth, float angle, const Ramp& ramp);
// Grey brickwork on the canvas's 8-row courses; `shade` darkens.
void masonry(Canvas& c, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t seed,
             float shade);
void plank(Canvas& c, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t seed,
           bool horizontal);
// (x, y) is the top pixel of the hanger; the lantern is 14 rows tall.
void hanging_lantern(Canvas& c, std::int32_t x, std::int32_t y);

}  // namespace korvalde::art::works
