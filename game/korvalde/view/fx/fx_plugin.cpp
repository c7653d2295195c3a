/*
 * Registers the dice, the simulation's event message and the chained particle systems. The event
 * memory and the emitter clocks live inside the lambdas, so each registered system carries its own
 * state from frame to frame.
 */
#include "game/korvalde/view/fx/fx_plugin.hpp"

#include "game/korvalde/view/fx/dice.hpp"
#include "game/korvalde/view/fx/fx_systems.hpp"
#include "game/korvalde/view/ordering.hpp"
#include "sim/mine_sim/events.hpp"

namespace korvalde::view::fx {

void FxPlugin::build(engine::App& app) {
    app.insert_resource(Dice{});
    app.add_message<mine_sim::SimEvent>();
    // Chained, so the dice's rolls never interleave and new particles age in their first frame.
    auto systems = engine::chain(
        {engine::system("spawn_event_particles",
                        [memory = EventMemory{}](engine::World& w) mutable { spawn_event_particles(w, memory); }),
         engine::system("emit_particles",
                        [timers = EmitterTimers{}](engine::World& w) mutable { emit_particles(w, timers); }),
         engine::system("age_particles", age_particles)});
    // The chain orders the systems only among themselves, so their place after PLACE_MINERS is
    // stated separately.
    for (auto& s : systems) s.after(PLACE_MINERS);
    app.add_systems(engine::Update, std::move(systems));
}

}  // namespace korvalde::view::fx
