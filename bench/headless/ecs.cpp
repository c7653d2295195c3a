// The ECS on a world of 10,000 entities with two or three components each.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/world.hpp"

namespace {

struct Position {
    float x = 0.0f;
    float y = 0.0f;
};
struct Velocity {
    float dx = 0.0f;
    float dy = 0.0f;
};
struct Health {
    int value = 100;
};

constexpr int ENTITIES = 10'000;

// Every entity has a position and a velocity; every third also has health.
void populate(engine::World& w) {
    // The values follow from i alone, so every run builds the same world. dy cycles through 0 to
    // 6, and health goes to i = 0, 3, ..., 9999, which makes 3,334 entities.
    for (int i = 0; i < ENTITIES; ++i) {
        const engine::Entity e =
            w.spawn_with(Position{static_cast<float>(i), 0.0f}, Velocity{1.0f, static_cast<float>(i % 7)});
        if (i % 3 == 0) w.insert(e, Health{});
    }
}

void BM_Spawn(benchmark::State& state) {
    for (auto _ : state) {
        // The world lives inside the loop, so building and destroying it are timed along with the
        // spawns.
        engine::World w;
        populate(w);
        benchmark::DoNotOptimize(w.count<Position>());
    }
    state.SetItemsProcessed(state.iterations() * ENTITIES);
}
BENCHMARK(BM_Spawn)->Unit(benchmark::kMicrosecond);

void BM_QueryTwo(benchmark::State& state) {
    engine::World w;
    populate(w);
    for (auto _ : state) {
        for (auto [e, p, v] : w.query<Position, const Velocity>()) {
            p.x += v.dx;
            p.y += v.dy;
        }
        // Forces the position writes to count as visible in memory, so the loop above can't be
        // optimised away.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * ENTITIES);
}
BENCHMARK(BM_QueryTwo)->Unit(benchmark::kMicrosecond);

// Three components: the health set is the smallest and drives the walk.
void BM_QueryThree(benchmark::State& state) {
    engine::World w;
    populate(w);
    for (auto _ : state) {
        int total = 0;
        for (auto [e, p, v, h] : w.query<const Position, const Velocity, Health>()) {
            h.value -= 1;
            total += h.value + static_cast<int>(p.x + v.dx);
        }
        benchmark::DoNotOptimize(total);
    }
    // Counts only the entities the query yields: (10,000 + 2) / 3 = 3,334 per iteration, the
    // number that populate gave health.
    state.SetItemsProcessed(state.iterations() * (ENTITIES + 2) / 3);
}
BENCHMARK(BM_QueryThree)->Unit(benchmark::kMicrosecond);

void BM_DespawnHalfAndRespawn(benchmark::State& state) {
    engine::World w;
    populate(w);
    std::vector<engine::Entity> es;
    // The handles are collected up front, so the timed loop never changes the world while a query
    // is walking it.
    for (auto [e, p] : w.query<const Position>()) es.push_back(e);
    for (auto _ : state) {
        for (std::size_t i = 0; i < es.size(); i += 2) {
            w.despawn(es[i]);
            // The new handle must replace the dead one, because the next iteration despawns the
            // same 5,000 vector positions again. Replacements get no Health, so after the first
            // iteration every despawned entity has just two components.
            es[i] = w.spawn_with(Position{}, Velocity{});
        }
        benchmark::DoNotOptimize(w.count<Position>());
    }
    state.SetItemsProcessed(state.iterations() * ENTITIES / 2);
}
BENCHMARK(BM_DespawnHalfAndRespawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
