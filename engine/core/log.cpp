/*
 * Builds each line once, prints it first if asked, then moves it into a bounded list that
 * contains() searches by level and substring.
 */
#include "engine/core/log.hpp"

#include <cstdio>

namespace engine {

std::string_view level_text(Level level) {
    switch (level) {
        case Level::Error: return "ERROR";
        case Level::Warn: return "WARN";
        case Level::Info: return "INFO";
        case Level::Debug: return "DEBUG";
    }
    return "?";
}

void Log::write(Level level, std::string_view target, std::string_view text) {
    std::string line;
    line.reserve(target.size() + 2 + text.size());
    line.append(target).append(": ").append(text);
    if (print) {
        const std::string_view lv = level_text(level);
        std::fprintf(stderr, "%.*s %s\n", static_cast<int>(lv.size()), lv.data(), line.c_str());
    }
    // Also keeps the erase below from running on an empty list.
    if (capacity == 0) return;
    // Leaves capacity - 1 lines so that the append reaches capacity exactly; with 1024 kept and
    // capacity lowered to 1000, this erases 25.
    if (lines.size() >= capacity) lines.erase(lines.begin(), lines.begin() + (lines.size() - capacity + 1));
    lines.emplace_back(level, std::move(line));
}

bool Log::contains(Level level, std::string_view needle) const {
    for (const auto& [lv, text] : lines)
        if (lv == level && text.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace engine
