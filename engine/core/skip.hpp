#pragma once
// A system that cannot do its work this frame (the one entity it works on is missing or
// doubled, or a resource it reads is absent) reports why and does nothing. Each system
// reports each reason once per run, so a lasting problem does not flood the log.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/type_name.hpp"
#include "engine/core/world.hpp"

namespace engine {

// What has been reported so far: system and reason.
struct SkippedSystems {
    std::set<std::pair<std::string, std::string>> reported;
};

// Logs "skipped: <reason>" as an error with the system's name as the target, the first
// time this system gives this reason.
void report_skip(World& world, std::string_view system, std::string_view reason);

// The only entity with C; otherwise reports "No matching entities" or "Multiple matching
// entities" (with the component's name) and gives none.
template <class C>
std::optional<Entity> single_or_skip(World& world, std::string_view system) {
    const std::size_t n = world.count<C>();
    if (n == 1) {
        for (auto [e, c] : world.query<const C>()) return e;
    }
    report_skip(world, system, (n == 0 ? "No matching entities with " : "Multiple matching entities with ") +
                                   type_name<C>());
    return std::nullopt;
}

// The resource, read only; otherwise reports it missing and gives null.
template <class R>
const R* resource_or_skip(World& world, std::string_view system) {
    const R* r = world.try_resource<R>();
    if (r == nullptr) report_skip(world, system, "missing resource " + type_name<R>());
    return r;
}

}  // namespace engine
