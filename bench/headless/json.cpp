// JSON throughput on a save-like document of about 1 MB: parsing into the value tree,
// writing the tree back, and writing the same document straight from records; the tree
// cases side by side with nlohmann-json on the same text.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <random>
#include <string>

#include "engine/json/reader.hpp"
#include "engine/json/writer.hpp"

namespace {

using engine::json::Writer;

// Writes a world-like document: edited chunks of packed tiles, miners with floats and
// names, a factory with buildings. Grows the edits until the text reaches `target` bytes.
std::string save_like_document(std::size_t target) {
    // The fixed seed makes every call with the same target produce the same text, so the parse,
    // tree and streaming cases all work on one document.
    std::mt19937 rng(5);
    std::string out;
    // The writer appends to out as it goes, which the edits loop relies on when it reads
    // out.size() in the middle of the document.
    Writer w(out);
    w.begin_object();
    w.key("version");
    w.u64(2);
    w.key("seed");
    w.u64(0x9e3779b97f4a7c15ull);
    w.key("clock");
    w.begin_object();
    w.key("tick");
    w.u64(1234567);
    w.end_object();
    w.key("factory");
    w.begin_object();
    w.key("buildings");
    w.begin_array();
    for (int b = 0; b < 40; ++b) {
        w.begin_object();
        w.key("id");
        w.u64(static_cast<std::uint64_t>(b));
        w.key("kind");
        w.string("Sawmill");
        w.key("place");
        w.begin_object();
        w.key("Ground");
        w.begin_object();
        w.key("x");
        // Runs from -100 for b = 0 to 173 for b = 39, so both negative and positive integers
        // occur.
        w.i64(b * 7 - 100);
        w.key("y");
        w.i64(0);
        w.end_object();
        w.end_object();
        w.key("stage");
        w.string("Ready");
        w.key("cost");
        w.begin_object();
        w.key("Stone");
        w.u64(6);
        w.key("Wood");
        w.u64(10);
        w.end_object();
        w.key("job");
        w.begin_array();
        w.begin_object();
        w.key("Make");
        w.string("SawPlanks");
        w.end_object();
        w.f32(static_cast<float>(rng() % 1000) / 1000.0f);
        w.end_array();
        w.end_object();
    }
    w.end_array();
    w.end_object();
    w.key("miners");
    w.begin_array();
    for (int m = 0; m < 60; ++m) {
        w.begin_array();
        w.begin_object();
        w.key("id");
        w.u64(static_cast<std::uint64_t>(m));
        w.key("name");
        // Odd miners get a name with a non-ASCII letter, so the string paths also meet multi-byte
        // UTF-8.
        w.string(m % 2 ? "Ľubomír" : "Jozef");
        w.key("walk");
        w.f32(2.1f);
        w.key("climb");
        w.f32(1.7f);
        w.end_object();
        w.begin_object();
        w.key("x");
        // rng() gives up to 4,294,967,295, so x falls between 0 and about 429.5 and usually has
        // many digits to print and parse.
        w.f32(static_cast<float>(rng()) / 1e7f);
        w.key("y");
        w.f32(static_cast<float>(rng() % 300) + 0.25f);
        w.key("phase");
        w.string("Idle");
        w.end_object();
        w.begin_object();
        w.end_object();
        w.end_array();
    }
    w.end_array();
    w.key("edits");
    w.begin_array();
    // The size is tested only between chunks, so the text ends past the target by up to one chunk
    // plus the closing brackets.
    for (int chunk = 0; out.size() < target; ++chunk) {
        w.begin_array();
        // Chunks fill rows of 64, from -32 to 31: chunk 70 gives 70 % 64 - 32 = -26 here and row
        // 70 / 64 = 1 on the next line.
        w.i64(chunk % 64 - 32);
        w.i64(chunk / 64);
        w.begin_array();
        // Steps of 1 to 3 keep the tile indices rising without duplicates and leave gaps; at an
        // average step of about 2, a chunk gets around 128 of its 256 tiles.
        for (int t = 0; t < 256; t += 1 + static_cast<int>(rng() % 3)) {
            w.begin_array();
            w.u64(static_cast<std::uint64_t>(t));
            w.u64(rng() % 65536);
            w.end_array();
        }
        w.end_array();
        w.end_array();
    }
    w.end_array();
    w.end_object();
    return out;
}

// Built on the first call and shared afterwards. The benchmarks call it before their loops, so
// generating the text is not timed.
const std::string& document() {
    static const std::string doc = save_like_document(1 << 20);
    return doc;
}

void BM_JsonParse(benchmark::State& state) {
    const std::string& doc = document();
    for (auto _ : state) {
        auto v = engine::json::parse(doc);
        // Marks the run as failed, so a time for a broken parse is not reported as a valid result.
        if (!v) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);

// The parse alone: releasing the tree (and the allocator handing pages back to the
// system, which the loop above pays every time) is left out of the timing.
void BM_JsonParseTreeKept(benchmark::State& state) {
    const std::string& doc = document();
    for (auto _ : state) {
        auto v = engine::json::parse(doc);
        if (!v) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(v);
        // With the clock stopped, the tree is moved into a scoped local and freed there; only the
        // moved-from v is left to destroy once timing resumes.
        state.PauseTiming();
        { auto released = std::move(v); }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_JsonParseTreeKept)->Unit(benchmark::kMillisecond);

void BM_JsonWriteTree(benchmark::State& state) {
    const std::string& doc = document();
    const auto tree = engine::json::parse(doc).value();
    std::string out;
    for (auto _ : state) {
        // Clearing normally keeps the string's capacity, so after the first iteration the writer
        // fills a buffer that is already large enough.
        out.clear();
        engine::json::write_compact(out, tree);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_JsonWriteTree)->Unit(benchmark::kMillisecond);

// As the save writer works: straight from the records into one buffer.
void BM_JsonWriteStreaming(benchmark::State& state) {
    // Kept outside the loop because each document dies with its iteration. Unlike
    // BM_JsonWriteTree, every pass here starts with an empty string, so growing it is timed, as
    // are the random numbers behind the records.
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string doc = save_like_document(1 << 20);
        bytes = doc.size();
        benchmark::DoNotOptimize(doc.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_JsonWriteStreaming)->Unit(benchmark::kMillisecond);

// The counterpart of BM_JsonParse, not of BM_JsonParseTreeKept: the tree is freed inside the timed
// loop. There is no error check because nlohmann's parse throws on bad input by default.
void BM_NlohmannParse(benchmark::State& state) {
    const std::string& doc = document();
    for (auto _ : state) {
        auto v = nlohmann::json::parse(doc);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);

void BM_NlohmannWriteTree(benchmark::State& state) {
    const auto tree = nlohmann::json::parse(document());
    std::string out;
    for (auto _ : state) {
        // dump() returns a new string each time, so its allocation is part of the cost, whereas
        // BM_JsonWriteTree reuses one buffer.
        out = tree.dump();
        benchmark::DoNotOptimize(out.data());
    }
    // Counts the bytes this writer produced, not the size of the parsed document, since the two
    // libraries may format numbers differently.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_NlohmannWriteTree)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
