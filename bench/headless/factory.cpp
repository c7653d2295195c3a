// Factory timings: one factory tick with a working set of buildings, and the placement
// check that the build tool runs every frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "sim/mine_sim/factory/placement.hpp"
#include "sim/mine_sim/factory/step.hpp"
#include "sim/mine_sim/mine/generate.hpp"

namespace {

using namespace mine_sim;
using namespace mine_sim::factory;

// Makes a building that is already in the Ready stage, skipping construction; fields not set here
// keep their defaults.
Building ready(std::uint32_t id, data::Kind kind, Place place, ItemCounts input) {
    Building b;
    b.id = id;
    b.kind = kind;
    b.place = place;
    b.stage = Stage{Stage::Ready{}};
    b.input = input;
    return b;
}

Factory busy_factory() {
    Factory f;
    // Everything but Carpentry is known, so the lab has a round to study.
    f.known = {data::Tech::Smelting, data::Tech::Forging, data::Tech::Mechanics, data::Tech::Steelmaking,
               data::Tech::Engineering, data::Tech::Drilling};
    f.queue = {data::Tech::Carpentry};
    // Each listed item starts at 1 and is scaled to 1,000,000, so the buildings have input for a
    // very long run of ticks.
    const ItemCounts plenty = scale_counts(counts_from({{Item::Wood, 1}, {Item::Iron, 1}, {Item::Copper, 1},
                                                        {Item::Coal, 1}, {Item::IronBar, 1}, {Item::CopperBar, 1},
                                                        {Item::Plank, 1}}),
                                           1000000);
    // Six buildings on the ground, each with plenty of input, and a drill in a gallery that starts
    // with none. The ids are distinct, 1 to 7.
    f.buildings = {
        ready(1, data::Kind::Sawmill, Place{Place::Ground{20, 0}}, plenty),
        ready(2, data::Kind::Sawmill, Place{Place::Ground{28, 0}}, plenty),
        ready(3, data::Kind::Smelter, Place{Place::Ground{36, 0}}, plenty),
        ready(4, data::Kind::Forge, Place{Place::Ground{43, 0}}, plenty),
        ready(5, data::Kind::Workshop, Place{Place::Ground{50, 0}}, plenty),
        ready(6, data::Kind::Lab, Place{Place::Ground{-20, 0}}, plenty),
        ready(7, data::Kind::Drill, Place{Place::Gallery{0, 1, 10.0f}}, {}),
    };
    return f;
}

// The factory, store, terrain and mine are set up once and carried from one iteration to the next,
// so the benchmark times consecutive ticks of one running factory, not the first tick over and
// over.
void BM_FactoryTick(benchmark::State& state) {
    Factory factory = busy_factory();
    Store store;
    world::Terrain terrain = world::new_terrain(42);
    mine::Mine mine = mine::generate_mine(terrain);
    std::vector<SimEvent> events;
    std::uint64_t tick = 0;
    for (auto _ : state) {
        tick += 1;
        // The events of the last tick are dropped here; otherwise the vector would grow for the
        // whole run and its reallocations would show up in the timing.
        events.clear();
        step_factory(FactoryState{factory, store, terrain, mine}, tick, ItemCounts{}, events);
        // Miners would carry the products away; keep every building working.
        if (tick % 64 == 0) {
            // This reset runs inside the timed loop, but only on one tick in 64, so its share of
            // the average is small.
            for (Building& b : factory.buildings) b.output = ItemCounts{};
        }
        benchmark::DoNotOptimize(events.data());
    }
}
BENCHMARK(BM_FactoryTick);

void BM_CheckSite(benchmark::State& state) {
    Factory factory = busy_factory();
    world::Terrain terrain = world::new_terrain(42);
    const mine::Mine mine = mine::generate_mine(terrain);
    // The site moves one step per iteration from 15 to 124 and then back to 15, 110 positions in
    // all. The sweep passes the ground buildings placed from 20 to 50 and the stretch beyond them,
    // so the time averages over different surroundings instead of one repeated answer.
    std::int32_t x = 15;
    for (auto _ : state) {
        const SiteCheck check = check_site(factory, terrain, mine, data::Kind::Sawmill, Place{Place::Ground{x, 0}});
        benchmark::DoNotOptimize(check.place);
        x = x >= 124 ? 15 : x + 1;
    }
}
BENCHMARK(BM_CheckSite);

}  // namespace

BENCHMARK_MAIN();
