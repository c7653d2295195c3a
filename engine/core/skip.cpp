/*
 * Lets one set insertion decide whether to log: a pair of system and reason already present ends
 * the call.
 */
#include "engine/core/skip.hpp"

namespace engine {

void report_skip(World& world, std::string_view system, std::string_view reason) {
    auto& skipped = world.init_resource<SkippedSystems>();
    if (!skipped.reported.emplace(std::string(system), std::string(reason)).second) return;
    world.resource_mut<Log>().error(system, "skipped: " + std::string(reason));
}

}  // namespace engine
