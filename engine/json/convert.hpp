#pragma once
// Reading scalars out of value-tree nodes, with the refusals every record reader shares.
// Integers must have been written as integers: a number with a fraction or an exponent
// is an "invalid type", an integer outside the type's range an "invalid value". A float
// takes any number, rounded to the nearest 32-bit value (beyond its range: infinity).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/json/error.hpp"
#include "engine/json/value.hpp"

namespace engine::json {

Result<std::uint8_t> read_u8(const Value& v);
Result<std::uint16_t> read_u16(const Value& v);
Result<std::uint32_t> read_u32(const Value& v);
Result<std::uint64_t> read_u64(const Value& v);
// An index: 64 bits, named "usize" in the messages.
Result<std::uint64_t> read_usize(const Value& v);
Result<std::int32_t> read_i32(const Value& v);
Result<std::int64_t> read_i64(const Value& v);
Result<float> read_f32(const Value& v);
Result<bool> read_bool(const Value& v);
Result<std::string> read_string(const Value& v);

// A map key holding a signed 32-bit decimal integer ("-12"). A key that does not start
// like a number, or holds more after it, is refused as not a number in quotes; one that
// starts like a number but is no i32 gets the reader's refusal for that number.
Result<std::int32_t> read_i32_key(std::string_view key);

// The nearest 32-bit float; values beyond its range become infinities of their sign.
float nearest_f32(double d);

}  // namespace engine::json
