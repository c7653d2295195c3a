/*
 * Keeps the research queue in an order where a tech stands behind its missing prerequisites, and
 * works out how many rounds of the front tech are still free for labs. Cancelling relies on the
 * order that queueing sets up.
 */
#include "sim/mine_sim/factory/research.hpp"

#include <algorithm>
#include <set>

#include "sim/mine_sim/data/tech_table.hpp"

namespace mine_sim::factory {

void queue_research(Factory& factory, data::Tech tech) {
    if (factory.known.contains(tech)) return;
    if (std::find(factory.queue.begin(), factory.queue.end(), tech) != factory.queue.end()) return;
    // Known or already queued prerequisites return at once, so a shared one enters only once. The
    // recursion ends only if the prerequisites form no cycle.
    for (const data::Tech pre : data::prerequisites(tech)) queue_research(factory, pre);
    factory.queue.push_back(tech);
}

void unqueue_tech(std::deque<data::Tech>& queue, data::Tech tech) {
    queue.erase(std::remove(queue.begin(), queue.end(), tech), queue.end());
}

void cancel_research(Factory& factory, data::Tech tech) {
    // One pass is enough because dependents stand behind their prerequisites: if the second tech
    // needs the first and the third needs the second, cancelling the first adds the other two to
    // gone in turn.
    std::set<data::Tech> gone{tech};
    std::deque<data::Tech> kept;
    for (const data::Tech t : factory.queue) {
        if (gone.contains(t)) continue;
        const auto pre = data::prerequisites(t);
        if (std::any_of(pre.begin(), pre.end(), [&](data::Tech p) { return gone.contains(p); })) {
            gone.insert(t);
            continue;
        }
        kept.push_back(t);
    }
    factory.queue = std::move(kept);
}

void drop_known_front(Factory& factory) {
    while (!factory.queue.empty() && factory.known.contains(factory.queue.front())) factory.queue.pop_front();
}

std::uint32_t labs_studying(const Factory& factory, data::Tech tech) {
    std::uint32_t n = 0;
    for (const Building& b : factory.buildings) {
        if (!b.job) continue;
        const auto* study = std::get_if<Job::Study>(&b.job->job.value);
        if (study != nullptr && study->tech == tech) n += 1;
    }
    return n;
}

CurrentResearch current_research(const Factory& factory) {
    if (factory.queue.empty()) return {};
    const data::Tech tech = factory.queue.front();
    const auto it = factory.rounds.find(tech);
    const std::uint64_t done = it == factory.rounds.end() ? 0 : it->second;
    const std::uint64_t taken = done + labs_studying(factory, tech);
    const std::uint64_t needed = data::rounds_needed(tech);
    // Of 10 rounds with 6 done and 2 labs at work, 2 remain. The comparison keeps the unsigned
    // subtraction from wrapping when more are taken than needed.
    return {tech, needed > taken ? static_cast<std::uint32_t>(needed - taken) : 0};
}

}  // namespace mine_sim::factory
