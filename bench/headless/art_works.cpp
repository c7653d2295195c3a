// Painting the works art: everything the works and scenery start-up paints once per run.
#include <benchmark/benchmark.h>

#include "game/korvalde/art/ramps.hpp"
#include "game/korvalde/art/works/building.hpp"
#include "game/korvalde/art/works/heap.hpp"
#include "game/korvalde/art/works/item_icons.hpp"
#include "game/korvalde/art/works/kind_images.hpp"
#include "game/korvalde/art/works/kind_size.hpp"
#include "game/korvalde/art/works/props.hpp"
#include "game/korvalde/art/works/shed.hpp"
#include "game/korvalde/art/works/wheel.hpp"

namespace {

using namespace korvalde::art;
using namespace korvalde::art::works;

void paint_strips() {
    // DoNotOptimize makes each painted result count as used, so the compiler can't drop the
    // painting as dead work.
    for (const std::uint8_t kind : ALL_KINDS) benchmark::DoNotOptimize(strip_of_kind(kind));
}

void paint_construction() {
    for (const std::uint8_t kind : ALL_KINDS) {
        benchmark::DoNotOptimize(railing_of_kind(kind));
        benchmark::DoNotOptimize(scaffold_of_kind(kind));
        benchmark::DoNotOptimize(pile_of_kind(kind));
    }
}

void paint_icons() {
    for (const std::uint8_t kind : ALL_KINDS) benchmark::DoNotOptimize(icon_of_kind(kind));
    for (std::uint8_t item = 0; item < ITEM_COUNT; ++item) benchmark::DoNotOptimize(paint_item(item));
}

// One heap per item, coloured by that item's ramp, then the wheel, four props and the shed for
// arguments 0 and 1. Where hstack wraps a call, its cost is timed along with the painting.
void paint_scenery() {
    for (std::uint8_t item = 0; item < ITEM_COUNT; ++item) benchmark::DoNotOptimize(hstack(paint_heap(item_ramp_at(item))));
    benchmark::DoNotOptimize(hstack(paint_wheel()));
    for (const Prop prop : {Prop::Boxes, Prop::Barrels, Prop::LampPost, Prop::OreCart}) {
        benchmark::DoNotOptimize(paint_prop(prop));
    }
    benchmark::DoNotOptimize(paint_shed(0));
    benchmark::DoNotOptimize(paint_shed(1));
}

// Runs all four groups in one iteration. BM_BuildingStrips, BM_ConstructionImages and
// BM_IconsAndScenery split the same work between them, so their times should add up to roughly
// this one; a group added here needs a place there too.
void BM_AllWorksArt(benchmark::State& state) {
    for (auto _ : state) {
        paint_strips();
        paint_construction();
        paint_icons();
        paint_scenery();
    }
}
BENCHMARK(BM_AllWorksArt)->Unit(benchmark::kMillisecond);

void BM_BuildingStrips(benchmark::State& state) {
    for (auto _ : state) paint_strips();
}
BENCHMARK(BM_BuildingStrips)->Unit(benchmark::kMillisecond);

// Times a single paint_building call. The last two arguments stay fixed, so differences between
// the reported rows come from the kind alone.
void BM_BuildingFrame(benchmark::State& state) {
    const auto kind = static_cast<std::uint8_t>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(paint_building(kind, 1, 0.5f));
}
// DenseRange includes both ends, so the last argument is KIND_COUNT - 1 and every kind value gets
// a row of its own.
BENCHMARK(BM_BuildingFrame)->DenseRange(0, KIND_COUNT - 1)->Unit(benchmark::kMillisecond);

void BM_ConstructionImages(benchmark::State& state) {
    for (auto _ : state) paint_construction();
}
BENCHMARK(BM_ConstructionImages)->Unit(benchmark::kMillisecond);

void BM_IconsAndScenery(benchmark::State& state) {
    for (auto _ : state) {
        paint_icons();
        paint_scenery();
    }
}
BENCHMARK(BM_IconsAndScenery)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
