#pragma once
// The camera's arithmetic, apart from the systems that read input and write the world.
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/geometry.hpp"

namespace korvalde::view::camera {

// The camera works on real time, but a long frame moves it no further than this.
inline constexpr float MAX_FRAME_SECONDS = 0.1f;
// The view's target stays this close to the middle of the world in x; far beyond it the
// floats of the view and its chunk ranges lose whole pixels and overflow.
inline constexpr float TARGET_X_LIMIT = 1048576.0f;
inline constexpr float TARGET_Y_TOP = 420.0f;          // world units above ground level
inline constexpr std::int32_t ROWS_BELOW_SHAFT = 60;   // how far below the shaft bottom
inline constexpr engine::Vec2 HOME{8.0f, 40.0f};

// min(real delta, MAX_FRAME_SECONDS); a negative or NaN delta counts as 0.
float frame_seconds(float real_delta);

// The zoom for a window's physical height before anything set it: one step per 720 rows.
float base_zoom(std::uint32_t physical_height);

// The next zoom step above (step > 0) or below (step < 0) `zoom`, kept at the ends. A zoom
// beyond the largest step starts over from the smallest.
float zoom_after_step(float zoom, int step);

// What the view divides by: zoom_now, but never less than the smallest step (a zoom of 0
// would make the view endless).
float shown_zoom(float zoom_now);

// The miner to follow after `current` among `ids` (any order): the smallest id first,
// then the next larger one, then none.
std::optional<std::uint32_t> next_follow(std::span<const std::uint32_t> ids, std::optional<std::uint32_t> current);

// The target kept within the world: y from 60 rows below the shaft bottom up to 420
// (the upper bound wins when the shaft lies so high that the two cross), x within
// TARGET_X_LIMIT. Non-numbers land on a bound.
engine::Vec2 clamp_target(engine::Vec2 target, std::int32_t shaft_row);

// The camera's translation on one axis: `position` on whole physical pixels of a window
// `size` pixels across (half a pixel off for an odd size, so pixel centres line up).
float snap_to_pixels(float position, float zoom, std::uint32_t size);

}  // namespace korvalde::view::camera
