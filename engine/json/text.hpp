#pragma once
// Scalar JSON text, appended to a byte buffer: integers, floats and strings.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::json {

void write_null(std::string& out);
void write_bool(std::string& out, bool b);
void write_u64(std::string& out, std::uint64_t v);
void write_i64(std::string& out, std::int64_t v);

// The shortest digits that read back to the same float, in plain notation for decimal
// exponents -6..12 (whole numbers keep ".0") and as 1e-7 / 1.5e+13 otherwise; -0.0 keeps
// its sign. A value that is not finite is written null.
void write_f32(std::string& out, float v);
// The same rules with the shortest digits of a 64-bit float.
void write_f64(std::string& out, double v);

// A quoted string: \" \\ \b \t \n \f \r, other bytes below 32 as \u00xx, the rest raw.
void write_string(std::string& out, std::string_view s);

// Convenience forms returning the text.
std::string f32_text(float v);
std::string f64_text(double v);

}  // namespace engine::json
