/*
 * Walks the bytes one sequence at a time, using the core helpers for length and value.
 */
#include "engine/ui/utf8.hpp"

#include "engine/core/utf8.hpp"

namespace engine::ui {

std::vector<char32_t> decode_utf8(std::string_view text) {
    constexpr char32_t replacement = 0xFFFD;
    std::vector<char32_t> out;
    // Each pass takes at least one byte, so this capacity suffices.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = utf8_length(text, i);
        if (length == 0) {
            out.push_back(replacement);
            ++i;
            continue;
        }
        out.push_back(utf8_code_point(text, i, length));
        i += length;
    }
    return out;
}

}  // namespace engine::ui
