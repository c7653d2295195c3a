// The constants reader: a file it accepts gives a new world that plays a few ticks and
// saves loadably.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.hpp"
#include "sim/mine_sim/config/read_sim_config.hpp"

namespace {

constexpr std::uint64_t SEED = 42;
constexpr int TICKS = 20;
// Every miner is made from the constants alike, so a larger crew finds nothing a small one
// does not; the reader's largest crew would take minutes per input under the sanitizers.
constexpr std::uint32_t MAX_CREW = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = mine_sim::config::read_sim_config(fuzz::text_of(data, size));
    if (!read.ok()) return 0;
    mine_sim::config::SimConfig config = read.value();
    config.starting_miners = std::min(config.starting_miners, MAX_CREW);
    fuzz::expect_loadable_after(mine_sim::snapshot::new_snapshot(SEED, config), config, TICKS);
    return 0;
}
