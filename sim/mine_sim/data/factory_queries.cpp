/*
 * Answers from the factory's state whether a tech requirement is met and which order a process
 * has, without storing the default when no order exists.
 */
#include "sim/mine_sim/data/factory_queries.hpp"

#include "sim/mine_sim/data/process_table.hpp"

namespace mine_sim::data {

bool is_known(const factory::Factory& factory, std::optional<Tech> tech) {
    return !tech || factory.known.contains(*tech);
}

factory::Order order_for(const factory::Factory& factory, Process process) {
    if (const auto it = factory.orders.find(process); it != factory.orders.end()) return it->second;
    return factory::Order{default_target(process), Priority::Normal};
}

}  // namespace mine_sim::data
