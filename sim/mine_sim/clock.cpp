#include "sim/mine_sim/clock.hpp"

#include "engine/core/world.hpp"
#include "sim/mine_sim/store.hpp"

namespace mine_sim {

void tick_clock(engine::World& world) {
    Clock& clock = world.resource_mut<Clock>();
    clock.tick = advance_tick(clock.tick, 1);
    const std::uint64_t cutoff = clock.tick >= RECENT_WINDOW_TICKS ? clock.tick - RECENT_WINDOW_TICKS : 0;
    // Only touch the store mutably when something expires, so its change tick stays meaningful.
    const auto expired = [&](const Store& s) { return !s.recent.empty() && s.recent.front().tick < cutoff; };
    if (!expired(world.resource<Store>())) return;
    Store& store = world.resource_mut<Store>();
    while (expired(store)) store.recent.pop_front();
}

}  // namespace mine_sim
