#include "sim/mine_sim/miner/movement.hpp"

#include <algorithm>

#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/world/surface.hpp"

namespace mine_sim::miner {

namespace {

constexpr float SURFACE_POINT_X = 1.0f;
// Rows the feet follow the ground per tick (4 rows per second).
constexpr float GROUND_FOLLOW = 0.13333334f;
// Below this depth a miner is in the mine, not in a dip of the surface.
constexpr float MINE_DEPTH = 3.0f;

// Never snapped: the sum is kept as the floats give it.
float toward(float v, float t, float d) { return v + std::min(d, std::max(-d, t - v)); }

// A speed below zero or not a number (only a hand-edited save holds one) leaves the miner
// standing rather than carrying a NaN position into the save, which could not be read back.
float step_of(float speed) {
    const float d = speed * TICK_SECONDS;
    return d >= 0.0f ? d : 0.0f;
}

void turn_toward(Body& body, float v, float t) {
    const float diff = t - v;
    if (diff > 0.0f) body.facing = 1.0f;
    if (diff < 0.0f) body.facing = -1.0f;
}

}  // namespace

bool walk_step(Body& body, const world::Terrain& terrain, const Miner& miner, float tx) {
    if (body.y <= 0.0f && body.lift != 0.0f) {
        climb_step(body, terrain, miner, SURFACE_POINT_X, 0.0f, 0.0f);
        return false;
    }
    if (body.y > 0.0f && (body.y >= MINE_DEPTH || body.x == SURFACE_POINT_X || body.lift != 0.0f)) {
        climb_step(body, terrain, miner, SURFACE_POINT_X, 0.0f, 0.0f);
        return false;
    }
    body.climbing = false;
    if (body.x != tx) {
        turn_toward(body, body.x, tx);
        body.x = toward(body.x, tx, step_of(miner.walk));
    }
    // toward() gives the same for a target of +0 and -0, so the cheaper height serves.
    body.y = toward(body.y, world::walking_height(terrain, body.x), GROUND_FOLLOW);
    return body.x == tx;
}

bool climb_step(Body& body, const world::Terrain& terrain, const Miner& miner, float tx, float ty, float tl) {
    if (ty > 0.0f && body.y < MINE_DEPTH && body.x != SURFACE_POINT_X) {
        walk_step(body, terrain, miner, SURFACE_POINT_X);
        return false;
    }
    const float climb = step_of(miner.climb);
    const float walk = step_of(miner.walk);
    if (body.y != ty) {
        if (body.lift != 0.0f) {
            body.lift = toward(body.lift, 0.0f, climb);
            return false;
        }
        body.climbing = false;
        if (body.x != SURFACE_POINT_X) {
            turn_toward(body, body.x, SURFACE_POINT_X);
            body.x = toward(body.x, SURFACE_POINT_X, walk);
            return false;
        }
        body.climbing = true;
        body.y = toward(body.y, ty, climb);
        return false;
    }
    if (body.lift != 0.0f && body.x != tx) {
        body.lift = toward(body.lift, 0.0f, climb);
        return false;
    }
    body.climbing = false;
    if (body.x != tx) {
        turn_toward(body, body.x, tx);
        body.x = toward(body.x, tx, walk);
        return false;
    }
    body.lift = toward(body.lift, tl, climb);
    return body.lift == tl;
}

}  // namespace mine_sim::miner
