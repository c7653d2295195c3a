#pragma once
// Scalar JSON text, appended to a byte buffer: integers, floats and strings.
#include <cstddef>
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

// --- the same texts for writers that keep their own buffer ---
// Any number's text fits in this many bytes.
inline constexpr std::size_t NUMBER_ROOM = 40;
// Each writes at `at`, which has NUMBER_ROOM bytes of room, and returns the end.
char* format_u64(char* at, std::uint64_t v);
char* format_i64(char* at, std::int64_t v);
char* format_f32(char* at, float v);
char* format_f64(char* at, double v);

// write_string's text into any sink with append(const char*, std::size_t) and push_back(char).
template <class Out>
void write_string_to(Out& out, std::string_view s) {
    constexpr char HEX_DIGITS[] = "0123456789abcdef";
    out.push_back('"');
    const char* run = s.data();  // start of the bytes copied unchanged
    const char* const end = s.data() + s.size();
    for (const char* p = run; p != end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(run, static_cast<std::size_t>(p - run));
        run = p + 1;
        char escaped = 0;
        switch (c) {
            case '"': escaped = '"'; break;
            case '\\': escaped = '\\'; break;
            case '\b': escaped = 'b'; break;
            case '\t': escaped = 't'; break;
            case '\n': escaped = 'n'; break;
            case '\f': escaped = 'f'; break;
            case '\r': escaped = 'r'; break;
            default: {
                const char u[6] = {'\\', 'u', '0', '0', HEX_DIGITS[c >> 4], HEX_DIGITS[c & 15]};
                out.append(u, sizeof u);
                continue;
            }
        }
        const char pair[2] = {'\\', escaped};
        out.append(pair, sizeof pair);
    }
    out.append(run, static_cast<std::size_t>(end - run));
    out.push_back('"');
}

}  // namespace engine::json
