/*
 * Turns JSON text into a value tree in one forward pass, with a single cursor that does not go
 * back. value() and string() clear the stored error and run the recursive parse functions, which
 * return false after fail() has kept the first error. The stepwise calls share the same cursor and
 * depth count, so a caller may mix enter(), separator() and colon() with whole values. Each
 * enter() that succeeds needs a leave() once its container is closed.
 */
#include "engine/json/reader.hpp"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/utf8.hpp"

namespace engine::json {

namespace {

bool is_ws(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

int hex_value(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Puts six bits in each continuation byte and the rest in the lead byte: 0xE9 becomes 0xC3 0xA9.
// Surrogates are not checked for here; parse_string has refused or joined them before calling.
void append_utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

Position Reader::position_after(std::size_t consumed) const {
    Position p;
    std::size_t line_start = 0;  // index just after the last line feed
    const char* data = text_.data();
    for (std::size_t i = 0; i < consumed; ++i) {
        if (data[i] == '\n') {
            ++p.line;
            line_start = i + 1;
        }
    }
    p.column = consumed - line_start;
    return p;
}

Error Reader::error_at_next(std::string message) const {
    // Counting the offending byte itself makes the column 1-based: in "[1 2]" the cursor stops at
    // index 3, on the 2, and the error says column 4.
    return Error{std::move(message), position_after(pos_ < text_.size() ? pos_ + 1 : text_.size())};
}

Error Reader::error_at_last(std::string message) const { return Error{std::move(message), position_after(pos_)}; }

Error Reader::error_at_end(std::string message) const {
    return Error{std::move(message), position_after(text_.size())};
}

bool Reader::fail(Error e) {
    if (!error_) error_ = std::move(e);
    return false;
}

void Reader::skip_ws() {
    while (pos_ < text_.size() && is_ws(static_cast<unsigned char>(text_[pos_]))) ++pos_;
}

int Reader::peek() {
    // Fast path: a byte above the space is never whitespace, so skip_ws is not called. Control
    // bytes other than whitespace come out of the slow path as they are, for the caller to refuse.
    if (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) > ' ') return static_cast<unsigned char>(text_[pos_]);
    skip_ws();
    return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : -1;
}

std::optional<Error> Reader::enter() {
    // The counter starts at 128, so the 127th open level leaves 1 and the next would reach 0. That
    // level is given back before refusing, which leaves the count as if enter() had not been
    // called.
    if (--remaining_depth_ == 0) {
        ++remaining_depth_;
        return error_at_next("recursion limit exceeded");
    }
    return std::nullopt;
}

// parse_array and parse_object repeat these checks and texts inline, so a change here belongs
// there too.
std::optional<Error> Reader::separator(char close, bool& more) {
    const bool list = close == ']';
    more = false;
    int c = peek();
    if (c == close) {
        bump();
        return std::nullopt;
    }
    if (c == -1) return error_at_end(list ? "EOF while parsing a list" : "EOF while parsing an object");
    if (c != ',') return error_at_next(list ? "expected `,` or `]`" : "expected `,` or `}`");
    bump();
    // Looks past the comma so that a trailing one is reported at the closing byte. When more is
    // set, the cursor already stands on the first byte of the next element or member.
    c = peek();
    if (c == close) return error_at_next("trailing comma");
    if (c == -1) return error_at_end("EOF while parsing a value");
    more = true;
    return std::nullopt;
}

std::optional<Error> Reader::colon() {
    const int c = peek();
    if (c == -1) return error_at_end("EOF while parsing an object");
    if (c != ':') return error_at_next("expected `:`");
    bump();
    return std::nullopt;
}

Result<Value> Reader::value() {
    // An error left from an earlier call would otherwise win, as fail() does not overwrite one.
    // Each false return from the parse functions has gone through fail(), so error_ can be
    // dereferenced below.
    error_.reset();
    Value v;
    if (!parse_value(v)) return std::move(*error_);
    return v;
}

Result<std::string> Reader::string() {
    error_.reset();
    std::string s;
    if (!parse_string(s)) return std::move(*error_);
    return s;
}

std::optional<Error> Reader::finish() {
    if (peek() >= 0) return error_at_next("trailing characters");
    return std::nullopt;
}

bool Reader::parse_value(Value& out) {
    const int c = peek();
    if (c == '[') return parse_array(out);
    if (c == '{') return parse_object(out);
    return parse_scalar(c, out);
}

bool Reader::parse_scalar(int c, Value& out) {
    switch (c) {
        case -1: return fail(error_at_end("EOF while parsing a value"));
        case 'n': return parse_ident("null", Value(nullptr), out);
        case 't': return parse_ident("true", Value(true), out);
        case 'f': return parse_ident("false", Value(false), out);
        case '"': {
            out = Value(std::string());
            return parse_string(*out.as_string());
        }
        case '-':
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9': return parse_number(out);
        default: return fail(error_at_next("expected value"));
    }
}

// Compares byte by byte so the error falls on the first wrong byte: "nulx" fails at column 4,
// "nul" at the end of the text. What follows the word is not looked at; in "nullx" the x is left
// for the caller's next check.
bool Reader::parse_ident(std::string_view word, const Value& v, Value& out) {
    for (const char c : word) {
        if (pos_ >= text_.size()) return fail(error_at_end("EOF while parsing a value"));
        if (text_[pos_] != c) return fail(error_at_next("expected ident"));
        ++pos_;
    }
    out = v;
    return true;
}

// The parser checks its separators inline rather than through separator() and colon():
// those calls sit in its hottest loops and cost several percent of the parse time.
bool Reader::parse_array(Value& out) {
    if (auto e = enter()) return fail(std::move(*e));
    bump();
    // Elements gather on a stack shared by all levels, so each array is allocated once
    // at its final size.
    const std::size_t base = items_.size();
    int c = peek();
    if (c == ']') {
        bump();
    } else {
        for (;;) {
            if (c == -1) return fail(error_at_end("EOF while parsing a list"));
            if (c == '[' || c == '{') {
                // A nested container may grow the stack, so it is read aside first.
                Value item;
                if (!(c == '[' ? parse_array(item) : parse_object(item))) return false;
                items_.push_back(std::move(item));
            } else {
                // A scalar can be parsed in place: parse_scalar does not touch items_, so the
                // reference to the last slot stays valid.
                items_.emplace_back();
                if (!parse_scalar(c, items_.back())) return false;
            }
            c = peek();
            if (c == ']') {
                bump();
                break;
            }
            if (c == -1) return fail(error_at_end("EOF while parsing a list"));
            if (c != ',') return fail(error_at_next("expected `,` or `]`"));
            bump();
            c = peek();
            if (c == ']') return fail(error_at_next("trailing comma"));
            if (c == -1) return fail(error_at_end("EOF while parsing a value"));
        }
    }
    leave();
    // Everything from base up belongs to this array, since nested arrays have already removed
    // their own items. In [1,[2,3],4] the inner array starts at base 1, takes its two items off
    // and is pushed back as one, leaving three for the outer array.
    const auto first = items_.begin() + static_cast<std::ptrdiff_t>(base);
    out = Value(Array(std::make_move_iterator(first), std::make_move_iterator(items_.end())));
    items_.erase(first, items_.end());
    return true;
}

bool Reader::parse_object(Value& out) {
    if (auto e = enter()) return fail(std::move(*e));
    bump();
    const std::size_t base = members_.size();
    int c = peek();
    if (c == '}') {
        bump();
    } else {
        if (c == -1) return fail(error_at_end("EOF while parsing an object"));
        for (;;) {
            if (c != '"') return fail(error_at_next("key must be a string"));
            members_.emplace_back();
            // The slot is addressed by index, not by a kept reference, because a nested object
            // pushes onto members_ and may move its storage. The inner object trims the stack back
            // to its own base, so the index still names this member afterwards.
            const std::size_t at = members_.size() - 1;
            if (!parse_string(members_[at].key)) return false;
            c = peek();
            if (c == -1) return fail(error_at_end("EOF while parsing an object"));
            if (c != ':') return fail(error_at_next("expected `:`"));
            bump();
            c = peek();
            if (c == '[' || c == '{') {
                Value item;
                if (!(c == '[' ? parse_array(item) : parse_object(item))) return false;
                members_[at].value = std::move(item);
            } else if (!parse_scalar(c, members_[at].value)) {
                return false;
            }
            c = peek();
            if (c == '}') {
                bump();
                break;
            }
            if (c == -1) return fail(error_at_end("EOF while parsing an object"));
            if (c != ',') return fail(error_at_next("expected `,` or `}`"));
            bump();
            c = peek();
            if (c == '}') return fail(error_at_next("trailing comma"));
            if (c == -1) return fail(error_at_end("EOF while parsing a value"));
        }
    }
    leave();
    const auto first = members_.begin() + static_cast<std::ptrdiff_t>(base);
    out = Value(Object::from_members(
        std::vector<Member>(std::make_move_iterator(first), std::make_move_iterator(members_.end()))));
    members_.erase(first, members_.end());
    return true;
}

// Expects the cursor on the opening quote and appends to the output without clearing it. Each turn
// of the loop copies a run of plain ASCII in one go, then deals with the byte that ended it: the
// closing quote, a multi-byte character, a control byte or an escape.
bool Reader::parse_string(std::string& out) {
    bump();  // the opening quote
    const auto* data = reinterpret_cast<const unsigned char*>(text_.data());
    const std::size_t size = text_.size();
    for (;;) {
        // Copy the run of plain bytes up to the next quote, escape or special byte.
        std::size_t run = pos_;
        while (run < size && data[run] >= 0x20 && data[run] < 0x80 && data[run] != '"' && data[run] != '\\')
            ++run;
        out.append(text_.data() + pos_, run - pos_);
        pos_ = run;
        if (pos_ >= size) return fail(error_at_end("EOF while parsing a string"));
        const unsigned char c = data[pos_];
        if (c == '"') {
            ++pos_;
            return true;
        }
        if (c >= 0x80) {
            const std::size_t len = utf8_length(text_, pos_);
            if (len == 0) return fail(error_at_next("invalid unicode code point"));
            out.append(text_.data() + pos_, len);
            pos_ += len;
            continue;
        }
        if (c < 0x20) return fail(error_at_next("control character (\\u0000-\\u001F) found while parsing a string"));
        // A backslash.
        ++pos_;
        if (pos_ >= size) return fail(error_at_end("EOF while parsing a string"));
        const char e = text_[pos_];
        switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                // Enters with the cursor on the u and steps before each read, so it ends on the
                // fourth digit and the shared increment after the switch moves past it.
                const auto read_hex4 = [&](std::uint32_t& cp) {
                    cp = 0;
                    for (int i = 0; i < 4; ++i) {
                        ++pos_;
                        if (pos_ >= size) return fail(error_at_end("EOF while parsing a string"));
                        const int h = hex_value(data[pos_]);
                        if (h < 0) return fail(error_at_next("invalid escape"));
                        cp = cp * 16 + static_cast<std::uint32_t>(h);
                    }
                    return true;
                };
                std::uint32_t cp;
                if (!read_hex4(cp)) return false;
                if (cp >= 0xDC00 && cp <= 0xDFFF) return fail(error_at_next("lone trailing surrogate in hex escape"));
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    // Only a low surrogate's escape may follow.
                    for (const char want : {'\\', 'u'}) {
                        ++pos_;
                        if (pos_ >= size) return fail(error_at_end("EOF while parsing a string"));
                        if (text_[pos_] != want) return fail(error_at_next("lone leading surrogate in hex escape"));
                    }
                    std::uint32_t low;
                    if (!read_hex4(low)) return false;
                    if (low < 0xDC00 || low > 0xDFFF) return fail(error_at_next("lone leading surrogate in hex escape"));
                    // Joins the two halves, ten bits each: D83D followed by DE00 gives 0x10000 +
                    // 0xF400 + 0x200 = 0x1F600.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                append_utf8(out, cp);
                break;
            }
            default: return fail(error_at_next("invalid escape"));
        }
        ++pos_;
    }
}

// Checks the grammar by hand while gathering the integer value, because from_chars alone would
// accept forms JSON refuses, such as a leading zero. Integers that fit in 64 bits stay exact; a
// point, an exponent or an overflow makes the number a float.
bool Reader::parse_number(Value& out) {
    const auto* data = reinterpret_cast<const unsigned char*>(text_.data());
    const std::size_t size = text_.size();
    const std::size_t start = pos_;
    const bool negative = data[pos_] == '-';
    if (negative) ++pos_;
    if (pos_ >= size) return fail(error_at_end("EOF while parsing a value"));

    std::uint64_t magnitude = 0;
    bool overflow = false;
    int int_digits = 0;  // significant digits before the point
    if (data[pos_] == '0') {
        ++pos_;
        if (pos_ < size && is_digit(data[pos_])) return fail(error_at_next("invalid number"));
    } else if (is_digit(data[pos_])) {
        while (pos_ < size && is_digit(data[pos_])) {
            const std::uint64_t d = data[pos_] - '0';
            // Tests before multiplying, as unsigned arithmetic would wrap silently. For
            // 18446744073709551615 the last step compares 1844674407370955161 with an equal limit
            // and passes; with a final 6 the limit is one lower and overflow is set. The wrapped
            // magnitude is then unused, since from_chars reads the digits again from the text.
            if (magnitude > (UINT64_MAX - d) / 10) overflow = true;
            magnitude = magnitude * 10 + d;
            ++int_digits;
            ++pos_;
        }
    } else {
        return fail(error_at_next("invalid number"));
    }

    bool is_float = overflow;
    int leading_frac_zeros = 0;  // zeros after the point before the first other digit
    bool frac_nonzero = false;
    if (pos_ < size && data[pos_] == '.') {
        is_float = true;
        ++pos_;
        if (pos_ >= size) return fail(error_at_end("EOF while parsing a value"));
        if (!is_digit(data[pos_])) return fail(error_at_next("invalid number"));
        while (pos_ < size && is_digit(data[pos_])) {
            if (data[pos_] != '0') frac_nonzero = true;
            if (!frac_nonzero) ++leading_frac_zeros;
            ++pos_;
        }
    }
    long exponent = 0;
    if (pos_ < size && (data[pos_] == 'e' || data[pos_] == 'E')) {
        is_float = true;
        ++pos_;
        bool exp_negative = false;
        if (pos_ < size && (data[pos_] == '+' || data[pos_] == '-')) {
            exp_negative = data[pos_] == '-';
            ++pos_;
        }
        if (pos_ >= size) return fail(error_at_end("EOF while parsing a value"));
        if (!is_digit(data[pos_])) return fail(error_at_next("invalid number"));
        while (pos_ < size && is_digit(data[pos_])) {
            if (exponent < 1000000000L) exponent = exponent * 10 + (data[pos_] - '0');
            ++pos_;
        }
        if (exp_negative) exponent = -exponent;
    }

    if (!is_float) {
        // Zero is stored as unsigned even when written -0, so the signed branch holds strictly
        // negative numbers.
        if (!negative || magnitude == 0) {
            out = Value(magnitude);
            return true;
        }
        if (magnitude <= (std::uint64_t{1} << 63)) {
            // Negating in unsigned arithmetic also covers 2^63, which has no positive signed form:
            // 0 - 2^63 is 2^63 again, and converts to the smallest 64-bit integer.
            out = Value(static_cast<std::int64_t>(0 - magnitude));
            return true;
        }
        // Below the negative 64-bit range: kept as a float, as is any integer too large.
    }

    double d = 0.0;
    const auto r = std::from_chars(text_.data() + start, text_.data() + pos_, d);
    if (r.ec == std::errc::result_out_of_range) {
        // Either too large for a 64-bit float, or so small that it rounds to zero.
        const long magnitude_exp = int_digits > 0 ? int_digits - 1 + exponent : -(leading_frac_zeros + 1) + exponent;
        const bool any_digit = int_digits > 0 || frac_nonzero;
        if (any_digit && magnitude_exp > 0) return fail(error_at_last("number out of range"));
        d = negative ? -0.0 : 0.0;
    } else if (r.ec != std::errc() || r.ptr != text_.data() + pos_) {
        return fail(error_at_last("invalid number"));
    }
    out = Value(d);
    return true;
}

Result<Value> parse(std::string_view text) {
    Reader reader(text);
    auto v = reader.value();
    if (!v) return v;
    if (auto e = reader.finish()) return std::move(*e);
    return v;
}

}  // namespace engine::json
