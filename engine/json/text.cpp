/*
 * Turns scalars into JSON text. The format functions write into bytes the caller supplies and
 * return the new end; the number writers run them on a stack buffer and append the result, so both
 * give the same text. A finite nonzero float goes through to_chars in scientific form, and
 * put_notation then lays those digits out in plain or exponent notation.
 */
#include "engine/json/text.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace engine::json {

namespace {

char* put(char* at, const char* text, std::size_t n) {
    std::memcpy(at, text, n);
    return at + n;
}

char* put_zeros(char* at, int n) {
    for (; n > 0; --n) *at++ = '0';
    return at;
}

// `sci` is the shortest scientific form from to_chars: "d[.ddd]e[+-]XX", unsigned.
char* put_notation(char* at, const char* sci, const char* sci_end) {
    // The shortest form of a 64-bit float has at most 17 significant digits, so they fit.
    char digits[24];
    int n = 0;
    const char* p = sci;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits[n++] = *p;
    while (n > 1 && digits[n - 1] == '0') --n;  // to_chars gives none, but be sure
    ++p;
    // from_chars accepts no leading plus, so the sign is read by hand and applied after the
    // number.
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    int exponent = 0;
    std::from_chars(p, sci_end, exponent);
    if (negative) exponent = -exponent;

    if (exponent >= -6 && exponent <= 12) {
        // Whole number: 1.5e+03 gives digits 15, n 2 and exponent 3, so 3 - 2 + 1 = 2 zeros
        // follow, making 1500.0.
        if (exponent >= n - 1) {
            at = put(at, digits, static_cast<std::size_t>(n));
            at = put_zeros(at, exponent - n + 1);
            return put(at, ".0", 2);
        }
        // The point falls inside the digits: 1.25e+01 becomes 12.5. Since exponent < n - 1 here,
        // at least one digit follows it.
        if (exponent >= 0) {
            at = put(at, digits, static_cast<std::size_t>(exponent + 1));
            *at++ = '.';
            return put(at, digits + exponent + 1, static_cast<std::size_t>(n - exponent - 1));
        }
        at = put(at, "0.", 2);
        // 1.5e-03 needs 3 - 1 = 2 zeros after the point, giving 0.0015.
        at = put_zeros(at, -exponent - 1);
        return put(at, digits, static_cast<std::size_t>(n));
    }
    *at++ = digits[0];
    if (n > 1) {
        *at++ = '.';
        at = put(at, digits + 1, static_cast<std::size_t>(n - 1));
    }
    at = put(at, exponent < 0 ? "e-" : "e+", 2);
    // Written afresh, the exponent loses the padding zero of to_chars: 1e-07 becomes 1e-7.
    return std::to_chars(at, at + 8, exponent < 0 ? -exponent : exponent).ptr;
}

template <class F>
char* format_float(char* at, F v) {
    // Must come first: to_chars would give inf or nan, which have no 'e' to end the digit loop in
    // put_notation.
    if (!std::isfinite(v)) return put(at, "null", 4);
    // signbit also catches -0.0, which a test for v < 0 would miss.
    if (std::signbit(v)) *at++ = '-';
    if (v == F(0)) return put(at, "0.0", 3);
    char sci[32];
    const auto r = std::to_chars(sci, sci + sizeof sci, std::fabs(v), std::chars_format::scientific);
    return put_notation(at, sci, r.ptr);
}

template <class T>
void append_number(std::string& out, T v, char* (*format)(char*, T)) {
    char buf[NUMBER_ROOM];
    out.append(buf, static_cast<std::size_t>(format(buf, v) - buf));
}

}  // namespace

char* format_u64(char* at, std::uint64_t v) { return std::to_chars(at, at + NUMBER_ROOM, v).ptr; }

char* format_i64(char* at, std::int64_t v) { return std::to_chars(at, at + NUMBER_ROOM, v).ptr; }

char* format_f32(char* at, float v) { return format_float(at, v); }

char* format_f64(char* at, double v) { return format_float(at, v); }

void write_null(std::string& out) { out.append("null", 4); }

void write_bool(std::string& out, bool b) {
    if (b)
        out.append("true", 4);
    else
        out.append("false", 5);
}

void write_u64(std::string& out, std::uint64_t v) { append_number(out, v, format_u64); }

void write_i64(std::string& out, std::int64_t v) { append_number(out, v, format_i64); }

void write_f32(std::string& out, float v) { append_number(out, v, format_f32); }

void write_f64(std::string& out, double v) { append_number(out, v, format_f64); }

void write_string(std::string& out, std::string_view s) { write_string_to(out, s); }

std::string f32_text(float v) {
    std::string out;
    write_f32(out, v);
    return out;
}

std::string f64_text(double v) {
    std::string out;
    write_f64(out, v);
    return out;
}

}  // namespace engine::json
