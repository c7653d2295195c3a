#pragma once
// The texts of refused values, shared by every record reader: what was found, and the
// "invalid type", "invalid value", "invalid length", "missing field", "duplicate field"
// and "unknown variant" errors built from it. They carry no place; a text reader adds it.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/json/error.hpp"
#include "engine/json/value.hpp"

namespace engine::json {

// What was found, as the messages word it: "null", "boolean `true`", "integer `-1`",
// "floating point `12.0`", "string \"x\"", "sequence", "map".
std::string describe(const Value& v);
std::string describe_bool(bool b);
std::string describe_integer(std::uint64_t v);
std::string describe_integer(std::int64_t v);
std::string describe_float(double v);
std::string describe_string(std::string_view s);
inline constexpr std::string_view DESCRIBED_NULL = "null";
inline constexpr std::string_view DESCRIBED_SEQUENCE = "sequence";
inline constexpr std::string_view DESCRIBED_MAP = "map";
// A variant that needs data, named by a bare string.
inline constexpr std::string_view DESCRIBED_UNIT_VARIANT = "unit variant";

// "invalid type: <found>, expected <expected>"; `found` is a description or a node.
Error invalid_type(std::string_view found, std::string_view expected);
// "invalid value: <found>, expected <expected>"
Error invalid_value(std::string_view found, std::string_view expected);
// The node forms take only a Value itself, so that a text never converts to a node.
template <std::same_as<Value> V>
Error invalid_type(const V& found, std::string_view expected) {
    return invalid_type(std::string_view(describe(found)), expected);
}
template <std::same_as<Value> V>
Error invalid_value(const V& found, std::string_view expected) {
    return invalid_value(std::string_view(describe(found)), expected);
}
// "invalid length <n>, expected <expected>"
Error invalid_length(std::size_t n, std::string_view expected);
// "missing field `<name>`"
Error missing_field(std::string_view name);
// "duplicate field `<name>`"
Error duplicate_field(std::string_view name);
// "unknown variant `<name>`, expected `A`", "... `A` or `B`", "... one of `A`, `B`, `C`"
Error unknown_variant(std::string_view name, std::span<const std::string_view> variants);
Error unknown_variant(std::string_view name, std::initializer_list<std::string_view> variants);
// A map key that should hold a decimal number but does not.
Error key_not_a_number();

// Expectation texts of records read from arrays and objects.
std::string struct_expected(std::string_view record);                      // "struct Clock"
std::string struct_with_elements(std::string_view record, std::size_t n);  // "struct Clock with 1 element"
std::string tuple_of_size(std::size_t n);                                  // "a tuple of size 2"
std::string array_of_length(std::size_t n);                                // "an array of length 2"
inline constexpr std::string_view EXPECTED_FEWER_ELEMENTS = "fewer elements in array";
inline constexpr std::string_view EXPECTED_SEQUENCE = "a sequence";
inline constexpr std::string_view EXPECTED_MAP = "a map";
inline constexpr std::string_view EXPECTED_STRING = "a string";
inline constexpr std::string_view EXPECTED_BOOLEAN = "a boolean";
inline constexpr std::string_view EXPECTED_STRING_OR_MAP = "string or map";
inline constexpr std::string_view EXPECTED_SINGLE_KEY_MAP = "map with a single key";
inline constexpr std::string_view EXPECTED_UNIT = "unit";
inline constexpr std::string_view EXPECTED_NEWTYPE_VARIANT = "newtype variant";
inline constexpr std::string_view EXPECTED_STRUCT_VARIANT = "struct variant";

}  // namespace engine::json
