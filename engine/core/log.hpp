#pragma once
// Levelled log lines with a target (the module path, e.g. "korvalde::save"). A resource,
// so tests can read what was logged; every line is also printed to stderr.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class Level { Error, Warn, Info, Debug };

std::string_view level_text(Level level);  // "ERROR", "WARN", "INFO", "DEBUG"

struct Log {
    // Lines kept for inspection, oldest first, each "target: text". Bounded: the oldest
    // are dropped beyond `capacity`.
    std::vector<std::pair<Level, std::string>> lines;
    std::size_t capacity = 1024;
    bool print = true;  // also write "LEVEL target: text" to stderr

    void write(Level level, std::string_view target, std::string_view text);
    void error(std::string_view target, std::string_view text) { write(Level::Error, target, text); }
    void warn(std::string_view target, std::string_view text) { write(Level::Warn, target, text); }
    void info(std::string_view target, std::string_view text) { write(Level::Info, target, text); }
    void debug(std::string_view target, std::string_view text) { write(Level::Debug, target, text); }

    // Whether any kept line of that level contains `needle`.
    [[nodiscard]] bool contains(Level level, std::string_view needle) const;
};

}  // namespace engine
