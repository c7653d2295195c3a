#pragma once
// Reads SimConfig from JSON text: an object naming any of its fields (the rest keep their
// defaults) or an array of the fields in declaration order.
#include <string_view>

#include "engine/json/error.hpp"
#include "engine/json/reader.hpp"
#include "sim/mine_sim/config/sim_config.hpp"

namespace mine_sim::config {

// More miners than this would stall the first new world for good.
inline constexpr std::uint32_t MAX_STARTING_MINERS = 10000;
// The largest speed (tiles per second) or day length (seconds): a miner's abilities, a few
// times the configured value, and a tick's step stay far inside the float range.
inline constexpr std::uint32_t MAX_FACTOR = 1000000;

// Reads one value at the reader's cursor; the caller checks what follows it. Besides the
// JSON type and range rules, the float fields must be above zero and at most MAX_FACTOR,
// and starting_miners at most MAX_STARTING_MINERS.
engine::json::Result<SimConfig> read_sim_config(engine::json::Reader& reader);
// The whole text as one SimConfig, with only whitespace after it.
engine::json::Result<SimConfig> read_sim_config(std::string_view text);

}  // namespace mine_sim::config
