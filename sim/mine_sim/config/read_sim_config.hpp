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

// Reads one value at the reader's cursor; the caller checks what follows it. Besides the
// JSON type and range rules, the float fields must be finite and above zero, and
// starting_miners at most MAX_STARTING_MINERS.
engine::json::Result<SimConfig> read_sim_config(engine::json::Reader& reader);
// The whole text as one SimConfig, with only whitespace after it.
engine::json::Result<SimConfig> read_sim_config(std::string_view text);

}  // namespace mine_sim::config
