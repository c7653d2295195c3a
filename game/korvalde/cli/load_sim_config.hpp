#pragma once
// The optional constants file. A missing or unreadable file means the defaults; a file
// that is not UTF-8 or does not read as constants gets a note on the error stream and the
// defaults.
#include <filesystem>
#include <ostream>

#include "sim/mine_sim/config/sim_config.hpp"

namespace korvalde::cli {

inline constexpr const char* CONFIG_PATH = "assets/config.json";

// Reads CONFIG_PATH relative to the working folder; notes go to standard error.
mine_sim::config::SimConfig load_sim_config();
// The note names `file` as given.
mine_sim::config::SimConfig load_sim_config(const std::filesystem::path& file, std::ostream& notes);

}  // namespace korvalde::cli
