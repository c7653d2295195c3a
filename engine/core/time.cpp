#include "engine/core/time.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/fail.hpp"
#include "engine/core/world.hpp"

namespace engine {

bool FixedTime::expend() {
    if (!(timestep > 0.0f)) fail("the fixed timestep must be positive");
    const auto step = static_cast<double>(timestep);
    if (overstep < step) return false;
    const double left = overstep - step;
    // A step too small to dent the backlog would repeat forever.
    if (!(left < overstep)) fail("the fixed timestep is too small for the time to spend");
    overstep = left;
    return true;
}

double ClockSource::steady_seconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

void advance_time(World& world, std::optional<double>& previous) {
    const double now = world.resource<ClockSource>().now_seconds();
    // A clock that goes backwards must not make time run backwards.
    const double real_delta = previous ? std::max(0.0, now - *previous) : 0.0;
    previous = now;

    RealTime& real = world.resource_mut<RealTime>();
    real.delta = static_cast<float>(real_delta);
    real.elapsed += real_delta;

    VirtualTime& virt = world.resource_mut<VirtualTime>();
    // A negative, NaN or infinite speed stands still rather than running time backwards
    // or piling up endless fixed steps.
    virt.delta = virt.paused ? 0.0f : std::max(0.0f, std::min(real.delta, virt.max_delta) * virt.relative_speed);
    if (!std::isfinite(virt.delta)) virt.delta = 0.0f;
    virt.elapsed += static_cast<double>(virt.delta);

    world.resource_mut<FixedTime>().overstep += static_cast<double>(virt.delta);
}

}  // namespace engine
