/*
 * Reads the simulation constants from a file and falls back to a default-constructed SimConfig at
 * the first step that fails.
 */
#include "game/korvalde/cli/load_sim_config.hpp"

#include <iostream>
#include <string>
#include <string_view>

#include "engine/core/utf8.hpp"
#include "game/korvalde/save/files.hpp"
#include "sim/mine_sim/config/read_sim_config.hpp"

namespace korvalde::cli {

mine_sim::config::SimConfig load_sim_config(const std::filesystem::path& file, std::ostream& notes) {
    std::error_code ec;
    // A folder at that path is treated like a missing file, without a note. The error_code
    // overload keeps a failed lookup from throwing.
    if (std::filesystem::is_directory(file, ec)) return {};
    const auto text = save::read_file(file);
    if (!text) return {};
    // Checked before parsing so that bad encoding gets its own message.
    if (!engine::valid_utf8(text.value())) {
        notes << file.generic_string() << ": not valid UTF-8; using defaults\n";
        return {};
    }
    auto read = mine_sim::config::read_sim_config(text.value());
    if (read) return std::move(read).value();
    notes << file.generic_string() << ": " << read.error().text() << "; using defaults\n";
    return {};
}

mine_sim::config::SimConfig load_sim_config() { return load_sim_config(CONFIG_PATH, std::cerr); }

}  // namespace korvalde::cli
