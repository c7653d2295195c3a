#pragma once
// Writing JSON text into a byte buffer, either compact (no whitespace at all) or pretty
// (one member or element per line, indented by two spaces per level, "key": value, the
// closing bracket on its own line, no line break at the end). Keys are written in the
// order the caller gives them, so a record keeps its declaration order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/value.hpp"

namespace engine::json {

enum class Style : std::uint8_t { Compact, Pretty };

class Writer {
public:
    explicit Writer(std::string& out, Style style = Style::Compact) : out_(out), style_(style) {}

    void begin_object();
    void end_object();
    void begin_array();
    void end_array();
    // The key of the next object member; its value follows with one of the calls below.
    void key(std::string_view k);

    void null();
    void boolean(bool b);
    void u64(std::uint64_t v);
    void i64(std::int64_t v);
    void f32(float v);  // null when not finite
    void f64(double v);
    void string(std::string_view s);
    // A whole tree; object members in the tree's key order.
    void value(const Value& v);

private:
    void before_item();
    void end_container(char bracket, std::string_view misuse);
    void newline_indent(std::size_t depth);

    std::string& out_;
    Style style_;
    std::vector<std::uint8_t> has_items_;  // one entry per open container: 1 once it has an item
    bool after_key_ = false;
};

void write_compact(std::string& out, const Value& v);
void write_pretty(std::string& out, const Value& v);
std::string to_compact(const Value& v);
std::string to_pretty(const Value& v);

}  // namespace engine::json
