#pragma once
// The JSON text reader: byte-oriented, whitespace is SP TAB LF CR only, at most 127
// arrays and objects nested in one another. Errors carry the line and column where
// reading stopped: the offending byte, or the last byte at the end of the text.
//
// `parse` reads a whole document into the value tree. The Reader's steps let a record
// reader stream over the text instead, so the first problem in text order is reported.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/error.hpp"
#include "engine/json/value.hpp"

namespace engine::json {

// Nesting deeper than this is refused with "recursion limit exceeded".
inline constexpr int MAX_DEPTH = 127;

// After a call returns an error the reader is spent: it stays where reading stopped.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // Reads one value at the cursor, leading whitespace skipped.
    Result<Value> value();
    // Only whitespace may remain ("trailing characters" at the first other byte).
    std::optional<Error> finish();

    // --- steps for streaming readers ---
    // Skips whitespace; the next byte, or -1 at the end of the text.
    int peek();
    // Consumes the byte that peek() returned.
    void bump() { ++pos_; }
    // Reads a string; the cursor is on its opening quote.
    Result<std::string> string();
    // Counts one level of nesting for an array or object whose opening byte is next;
    // refuses the 128th level. leave() undoes it.
    std::optional<Error> enter();
    void leave() { ++remaining_depth_; }
    // After an element (`close` is ']') or a member ('}'): consumes a comma and sets
    // `more`, or consumes the closing byte and clears it. Refuses any other byte, a
    // trailing comma and the end of the text.
    std::optional<Error> separator(char close, bool& more);
    // Consumes the colon after an object key.
    std::optional<Error> colon();

    // An error at the next byte (or at the end), and at the last byte consumed.
    Error error_at_next(std::string message) const;
    Error error_at_last(std::string message) const;
    // An error at the end of the text ("EOF while parsing ...").
    Error error_at_end(std::string message) const;

    std::size_t offset() const { return pos_; }
    Position position_after(std::size_t consumed) const;

private:
    bool parse_value(Value& out);
    bool parse_scalar(int c, Value& out);
    bool parse_array(Value& out);
    bool parse_object(Value& out);
    bool parse_string(std::string& out);
    bool parse_number(Value& out);
    bool parse_ident(std::string_view rest, const Value& v, Value& out);
    bool fail(Error e);
    void skip_ws();

    std::string_view text_;
    std::size_t pos_ = 0;
    int remaining_depth_ = MAX_DEPTH + 1;
    std::optional<Error> error_;
    // Scratch stacks for the elements and members of the containers being read.
    std::vector<Value> items_;
    std::vector<Member> members_;
};

// The whole text as one value; after it only whitespace.
Result<Value> parse(std::string_view text);

}  // namespace engine::json
