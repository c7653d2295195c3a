#pragma once
// UTF-8 decoding for text layout. Malformed bytes decode as U+FFFD one byte at a time,
// so a broken string still lays out and never reads past its end.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::ui {

std::vector<char32_t> decode_utf8(std::string_view text);

}  // namespace engine::ui
