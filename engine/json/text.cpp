#include "engine/json/text.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace engine::json {

namespace {

// `sci` is the shortest scientific form from to_chars: "d[.ddd]e[+-]XX", unsigned.
void append_notation(std::string& out, std::string_view sci) {
    const std::size_t e_at = sci.find('e');
    const std::string_view mantissa = sci.substr(0, e_at);
    int exponent = 0;
    std::from_chars(sci.data() + e_at + 1 + (sci[e_at + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);

    char digits[24];
    int n = 0;
    for (const char c : mantissa)
        if (c != '.') digits[n++] = c;
    while (n > 1 && digits[n - 1] == '0') --n;  // to_chars gives none, but be sure

    if (exponent >= -6 && exponent <= 12) {
        if (exponent >= n - 1) {
            out.append(digits, static_cast<std::size_t>(n));
            out.append(static_cast<std::size_t>(exponent - n + 1), '0');
            out += ".0";
        } else if (exponent >= 0) {
            out.append(digits, static_cast<std::size_t>(exponent + 1));
            out += '.';
            out.append(digits + exponent + 1, static_cast<std::size_t>(n - exponent - 1));
        } else {
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out.append(digits, static_cast<std::size_t>(n));
        }
        return;
    }
    out += digits[0];
    if (n > 1) {
        out += '.';
        out.append(digits + 1, static_cast<std::size_t>(n - 1));
    }
    out += exponent < 0 ? "e-" : "e+";
    char buf[8];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::abs(exponent));
    out.append(buf, r.ptr);
}

template <class F>
void write_float(std::string& out, F v) {
    if (!std::isfinite(v)) {
        write_null(out);
        return;
    }
    if (std::signbit(v)) out += '-';
    if (v == F(0)) {
        out += "0.0";
        return;
    }
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    append_notation(out, std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

template <class I>
void write_integer(std::string& out, I v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

constexpr char HEX_DIGITS[] = "0123456789abcdef";

}  // namespace

void write_null(std::string& out) { out += "null"; }

void write_bool(std::string& out, bool b) { out += b ? "true" : "false"; }

void write_u64(std::string& out, std::uint64_t v) { write_integer(out, v); }

void write_i64(std::string& out, std::int64_t v) { write_integer(out, v); }

void write_f32(std::string& out, float v) { write_float(out, v); }

void write_f64(std::string& out, double v) { write_float(out, v); }

void write_string(std::string& out, std::string_view s) {
    out += '"';
    std::size_t run = 0;  // start of the bytes copied unchanged
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(s.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            default:
                out += "\\u00";
                out += HEX_DIGITS[c >> 4];
                out += HEX_DIGITS[c & 15];
        }
    }
    out.append(s.data() + run, s.size() - run);
    out += '"';
}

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
