// The save decoder: an accepted save is written back as text that decodes and is written
// the same again, and the world it describes still saves loadably after a few ticks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.hpp"

namespace {

namespace snapshot = mine_sim::snapshot;

// Enough for every miner to step, plan and the factory to run; few enough to stay fast.
constexpr int TICKS = 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto decoded = snapshot::decode_snapshot(fuzz::text_of(data, size));
    if (!decoded.ok()) return 0;

    const std::string written = snapshot::snapshot_text(decoded.value());
    const auto again = snapshot::decode_snapshot(written);
    if (!again.ok())
        fuzz::expect(false, "an accepted save written back does not decode: " + again.error().text, written);
    fuzz::expect(snapshot::snapshot_text(again.value()) == written,
                 "an accepted save written back is not written the same again", written);

    fuzz::expect_loadable_after(std::move(decoded).value(), mine_sim::config::SimConfig{}, TICKS);
    return 0;
}
