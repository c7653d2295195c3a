/*
 * Builds the number and amount strings shown in the interface. whole_text and one_decimal_text
 * both print through fixed_text, which does not depend on the locale, while group_digits and
 * format_amounts work on integers.
 */
#include "game/korvalde/ui/format.hpp"

#include <array>
#include <charconv>
#include <string_view>

#include "game/korvalde/ui/names.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::ui {
namespace {

constexpr std::string_view TIMES = "\u00D7 ";
constexpr std::string_view NO_BREAK_SPACE = "\u00A0";

std::string fixed_text(double value, int decimals) {
    // Room for the longest case: the largest double has 309 digits before the point, plus a sign,
    // the point and the decimals.
    std::array<char, 400> buffer{};
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return "?";
    return std::string(buffer.data(), end);
}

}  // namespace

std::vector<std::string> format_amounts(const mine_sim::ItemCounts& counts) {
    std::vector<std::string> out;
    for (const mine_sim::Item item : mine_sim::ALL_ITEMS) {
        const std::uint32_t n = counts[item];
        if (n == 0) continue;
        std::string line = std::to_string(n);
        line.append(TIMES).append(item_label(item));
        out.push_back(std::move(line));
    }
    return out;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out.append(separator);
        out.append(parts[i]);
    }
    return out;
}

std::string group_digits(std::uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string out;
    // The no-break space takes two bytes in UTF-8: 1234567 needs 7 + 2 * 2 = 11.
    out.reserve(digits.size() + digits.size() / 3 * NO_BREAK_SPACE.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For 1234567 a space goes in at i = 1 with six digits left and at i = 4 with three; i > 0
        // keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.append(NO_BREAK_SPACE);
        out.push_back(digits[i]);
    }
    return out;
}

std::string whole_text(float value) {
    const float rounded = mine_sim::num::round_away(value);
    // A value such as -0.3 can round to negative zero, which would print as "-0"; the comparison
    // holds for both zeros and substitutes the plain one.
    return fixed_text(rounded == 0.0f ? 0.0 : static_cast<double>(rounded), 0);
}

std::string one_decimal_text(float value) { return fixed_text(static_cast<double>(value), 1); }

}  // namespace korvalde::ui
