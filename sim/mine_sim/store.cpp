/*
 * Scales the summed recent unloads to a minute, without checking their age.
 */
#include "sim/mine_sim/store.hpp"

#include <algorithm>

#include "sim/mine_sim/clock.hpp"

namespace mine_sim {

float store_rate(const Store& store, std::uint64_t tick) {
    std::uint32_t sum = 0;
    for (const Unload& u : store.recent) sum += u.amount;
    const float seconds = static_cast<float>(ticks_to_seconds(tick));
    // At 10 s, 20 items count over 30 s: 40 per minute.
    const float window = std::min(180.0f, std::max(30.0f, seconds));
    return static_cast<float>(sum) * 60.0f / window;
}

}  // namespace mine_sim
