/*
 * Converts parsed JSON values to fixed-width integers, floats, booleans and strings, returning an
 * error instead of a wrapped or truncated integer. The integer readers share read_integer, and
 * read_i32_key parses an object key as JSON before passing it to read_i32.
 */
#include "engine/json/convert.hpp"

#include <cmath>
#include <limits>

#include "engine/json/messages.hpp"
#include "engine/json/reader.hpp"

namespace engine::json {

namespace {

// A number that does not fit gives invalid_value, such as 300 for u8 (maximum 255); anything not
// held as an integer gives invalid_type.
template <class T>
Result<T> read_integer(const Value& v, std::string_view type_name) {
    using limits = std::numeric_limits<T>;
    if (const auto* u = v.as_unsigned()) {
        if (*u > static_cast<std::uint64_t>(limits::max())) return invalid_value(v, type_name);
        return static_cast<T>(*u);
    }
    if (const auto* n = v.as_negative()) {
        // Unsigned targets have no room for a negative number, so for them this check is compiled
        // out and the error follows.
        if constexpr (limits::is_signed) {
            if (*n >= static_cast<std::int64_t>(limits::min())) return static_cast<T>(*n);
        }
        return invalid_value(v, type_name);
    }
    return invalid_type(v, type_name);
}

}  // namespace

float nearest_f32(double d) {
    // Halfway between the largest float and 2^128 and beyond rounds to infinity; the
    // cast itself would be undefined there.
    constexpr double overflow = 0x1.ffffffp127;
    if (d >= overflow) return std::numeric_limits<float>::infinity();
    if (d <= -overflow) return -std::numeric_limits<float>::infinity();
    // NaN fails both comparisons above and stays NaN through the cast.
    return static_cast<float>(d);
}

Result<std::uint8_t> read_u8(const Value& v) { return read_integer<std::uint8_t>(v, "u8"); }
Result<std::uint16_t> read_u16(const Value& v) { return read_integer<std::uint16_t>(v, "u16"); }
Result<std::uint32_t> read_u32(const Value& v) { return read_integer<std::uint32_t>(v, "u32"); }
Result<std::uint64_t> read_u64(const Value& v) { return read_integer<std::uint64_t>(v, "u64"); }
Result<std::uint64_t> read_usize(const Value& v) { return read_integer<std::uint64_t>(v, "usize"); }
Result<std::int32_t> read_i32(const Value& v) { return read_integer<std::int32_t>(v, "i32"); }
Result<std::int64_t> read_i64(const Value& v) { return read_integer<std::int64_t>(v, "i64"); }

Result<float> read_f32(const Value& v) {
    // Integers go straight to float, rounding once; a detour through double could round large ones
    // twice. Even the largest 64-bit value is within float range.
    if (const auto* u = v.as_unsigned()) return static_cast<float>(*u);
    if (const auto* n = v.as_negative()) return static_cast<float>(*n);
    if (const auto* d = v.as_float()) return nearest_f32(*d);
    return invalid_type(v, "f32");
}

Result<bool> read_bool(const Value& v) {
    if (const auto* b = v.as_bool()) return *b;
    return invalid_type(v, EXPECTED_BOOLEAN);
}

Result<std::string> read_string(const Value& v) {
    if (const auto* s = v.as_string()) return *s;
    return invalid_type(v, EXPECTED_STRING);
}

Result<std::int32_t> read_i32_key(std::string_view key) {
    // Without this check the reader would also be handed keys that start like other JSON values,
    // such as true.
    if (key.empty() || !(key[0] == '-' || (key[0] >= '0' && key[0] <= '9'))) return key_not_a_number();
    Reader reader(key);
    auto number = reader.value();
    if (!number) return Error{number.error().message, std::nullopt};
    if (reader.offset() != key.size()) return key_not_a_number();
    // The range still applies here: the key 3000000000 is a number but exceeds the i32 maximum of
    // 2147483647.
    return read_i32(number.value());
}

}  // namespace engine::json
