#pragma once
// The particle systems, chained in this order after the miners are placed.
#include <cstdint>
#include <unordered_map>

#include "engine/core/message.hpp"
#include "sim/mine_sim/data/process.hpp"
#include "sim/mine_sim/events.hpp"

namespace engine {
class World;
}

namespace korvalde::view::fx {

// What spawn_event_particles keeps between frames.
struct EventMemory {
    engine::MessageCursor<mine_sim::SimEvent> events;
    // The process of each building's latest Make job seen at the end of a frame. Entries
    // are overwritten, never removed.
    std::unordered_map<std::uint32_t, mine_sim::data::Process> last_process;
};

// The four ambient emitters' clocks, seconds since each last fired.
struct EmitterTimers {
    float chimney = 0.0f;
    float smoke = 0.0f;
    float fireflies = 0.0f;
    float dust = 0.0f;
};

// Turns the simulation's events since the last run into bursts of particles.
void spawn_event_particles(engine::World& world, EventMemory& memory);
// Chimney and works smoke, fireflies at night and dust near the miners underground.
void emit_particles(engine::World& world, EmitterTimers& timers);
// Moves, fades and ends every particle on the virtual clock.
void age_particles(engine::World& world);

}  // namespace korvalde::view::fx
