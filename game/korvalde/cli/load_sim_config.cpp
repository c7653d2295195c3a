#include "game/korvalde/cli/load_sim_config.hpp"

#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>
#include <variant>

#include "game/korvalde/save/files.hpp"
#include "sim/mine_sim/config/read_sim_config.hpp"

namespace korvalde::cli {
namespace {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool valid_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            extra = 1, cp = b & 0x1Fu;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2, cp = b & 0x0Fu;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3, cp = b & 0x07u;
        } else {
            return false;
        }
        if (i + extra >= text.size()) return false;  // cut short
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0u) != 0x80u) return false;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

mine_sim::config::SimConfig load_sim_config(const std::filesystem::path& file, std::ostream& notes) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return {};
    const auto bytes = save::read_file(file);
    const std::string* text = std::get_if<std::string>(&bytes);
    if (text == nullptr) return {};
    if (!valid_utf8(*text)) {
        notes << file.generic_string() << ": not valid UTF-8; using defaults\n";
        return {};
    }
    auto read = mine_sim::config::read_sim_config(*text);
    if (read) return std::move(read).value();
    notes << file.generic_string() << ": " << read.error().text() << "; using defaults\n";
    return {};
}

mine_sim::config::SimConfig load_sim_config() { return load_sim_config(CONFIG_PATH, std::cerr); }

}  // namespace korvalde::cli
