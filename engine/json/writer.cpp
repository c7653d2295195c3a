/*
 * Produces JSON text, compact or pretty, by two routes that give the same bytes. Calls on Writer
 * append piece by piece: has_items_ holds one flag per open container, after_key_ marks a key
 * still waiting for its value, and before_item uses both to place commas and line breaks.
 * Writer::value instead sends a whole tree through the recursive write_tree into a BlockOut,
 * starting at the current depth so that the text fits its surroundings. The free functions wrap
 * that second route.
 */
#include "engine/json/writer.hpp"

#include <cstring>

#include "engine/core/fail.hpp"
#include "engine/json/text.hpp"

namespace engine::json {

void Writer::newline_indent(std::size_t depth) {
    out_ += '\n';
    out_.append(depth * 2, ' ');
}

void Writer::before_item() {
    // A value after its key needs no separator, because the comma and indent were written before
    // the key.
    if (after_key_) {
        after_key_ = false;
        return;
    }
    // At the top level there is no container, hence no comma or indent.
    if (has_items_.empty()) return;
    if (has_items_.back()) out_ += ',';
    // Set after the comma test, so the first item gets no comma and the later ones do.
    has_items_.back() = 1;
    if (style_ == Style::Pretty) newline_indent(has_items_.size());
}

void Writer::begin_object() {
    before_item();
    out_ += '{';
    // Pushed after before_item, because the container is itself an item of its parent and must be
    // separated at the parent's level.
    has_items_.push_back(0);
}

void Writer::begin_array() {
    before_item();
    out_ += '[';
    has_items_.push_back(0);
}

void Writer::end_container(char bracket, std::string_view misuse) {
    // A set after_key_ means the container would close on a key that has no value.
    if (has_items_.empty() || after_key_) engine::fail(misuse);
    const bool items = has_items_.back() != 0;
    has_items_.pop_back();
    // The pop comes first so that the bracket lines up with the parent's indent. A container
    // without items skips the break and stays as [] or {}.
    if (items && style_ == Style::Pretty) newline_indent(has_items_.size());
    out_ += bracket;
}

void Writer::end_object() { end_container('}', "json writer: end_object without an open object"); }

void Writer::end_array() { end_container(']', "json writer: end_array without an open array"); }

void Writer::key(std::string_view k) {
    if (after_key_) engine::fail("json writer: two keys in a row");
    before_item();
    write_string(out_, k);
    if (style_ == Style::Pretty)
        out_.append(": ", 2);
    else
        out_ += ':';
    // Set only after before_item has run for the key, which needs its own comma and indent; the
    // next value then clears it.
    after_key_ = true;
}

void Writer::null() {
    before_item();
    write_null(out_);
}

void Writer::boolean(bool b) {
    before_item();
    write_bool(out_, b);
}

void Writer::u64(std::uint64_t v) {
    before_item();
    write_u64(out_, v);
}

void Writer::i64(std::int64_t v) {
    before_item();
    write_i64(out_, v);
}

void Writer::f32(float v) {
    before_item();
    write_f32(out_, v);
}

void Writer::f64(double v) {
    before_item();
    write_f64(out_, v);
}

void Writer::string(std::string_view s) {
    before_item();
    write_string(out_, s);
}

namespace {

// Bytes gathered in a block of our own and handed to the string in large appends: a tree
// is many tiny pieces, and each append to a std::string costs far more than its bytes.
class BlockOut {
public:
    explicit BlockOut(std::string& out) : out_(out) {}
    // Bytes still in the block reach the string only here, so the string is incomplete while a
    // BlockOut is in use.
    ~BlockOut() { flush(); }
    // A copy would append the pending bytes a second time, and its at_ would point into the other
    // object's block.
    BlockOut(const BlockOut&) = delete;
    BlockOut& operator=(const BlockOut&) = delete;

    void push_back(char c) {
        if (at_ == end()) flush();
        *at_++ = c;
    }
    void append(const char* text, std::size_t n) {
        // Flushing before a direct append keeps the bytes in order. A 10000-byte text goes
        // straight to the string, while one of exactly 8192 fits the emptied block.
        if (n > static_cast<std::size_t>(end() - at_)) {
            flush();
            if (n > sizeof block_) {
                out_.append(text, n);
                return;
            }
        }
        std::memcpy(at_, text, n);
        at_ += n;
    }
    template <class T>
    void number(T v, char* (*format)(char*, T)) {
        // The formatter is not told where the block ends, so the full NUMBER_ROOM must be free
        // before it runs.
        if (static_cast<std::size_t>(end() - at_) < NUMBER_ROOM) flush();
        at_ = format(at_, v);
    }
    void newline_indent(std::size_t depth) {
        push_back('\n');
        for (std::size_t i = 0; i < depth; ++i) append("  ", 2);
    }

private:
    char* end() { return block_ + sizeof block_; }
    void flush() {
        out_.append(block_, static_cast<std::size_t>(at_ - block_));
        at_ = block_;
    }

    std::string& out_;
    // Next free byte; everything from block_ up to it is waiting to be flushed.
    char* at_ = block_;
    char block_[8192];  // last, so that an overrun would leave the object
};

// The same bytes as the Writer's calls would give, without their bookkeeping: the tree's
// shape already says where commas and line breaks go. `depth` counts the containers open
// around `v`.
void write_tree(BlockOut& out, const Value& v, std::size_t depth, bool pretty) {
    switch (v.kind()) {
        case Kind::Null: out.append("null", 4); break;
        case Kind::Bool:
            if (*v.as_bool())
                out.append("true", 4);
            else
                out.append("false", 5);
            break;
        case Kind::Unsigned: out.number(*v.as_unsigned(), format_u64); break;
        case Kind::Negative: out.number(*v.as_negative(), format_i64); break;
        case Kind::Float: out.number(*v.as_float(), format_f64); break;
        case Kind::String: write_string_to(out, *v.as_string()); break;
        case Kind::Array: {
            const Array& items = *v.as_array();
            out.push_back('[');
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (i > 0) out.push_back(',');
                // Elements sit one level deeper than their brackets: at depth 0, [1] becomes a
                // bracket, a line with two spaces and 1, then a bracket at the margin.
                if (pretty) out.newline_indent(depth + 1);
                write_tree(out, items[i], depth + 1, pretty);
            }
            if (pretty && !items.empty()) out.newline_indent(depth);
            out.push_back(']');
            break;
        }
        case Kind::Object: {
            const Object& members = *v.as_object();
            out.push_back('{');
            bool first = true;
            // Iteration follows the object's ascending key order, so equal trees give members in
            // the same order.
            for (const Member& m : members) {
                if (!first) out.push_back(',');
                first = false;
                if (pretty) out.newline_indent(depth + 1);
                write_string_to(out, m.key);
                if (pretty)
                    out.append(": ", 2);
                else
                    out.push_back(':');
                write_tree(out, m.value, depth + 1, pretty);
            }
            if (pretty && !members.empty()) out.newline_indent(depth);
            out.push_back('}');
            break;
        }
    }
}

}  // namespace

void Writer::value(const Value& v) {
    // Appends to out_ directly, so it must run before the block hands over any bytes.
    before_item();
    BlockOut out(out_);
    // The open containers give the starting depth: inside two of them, the elements of `v` are
    // indented by (2 + 1) * 2 = 6 spaces.
    write_tree(out, v, has_items_.size(), style_ == Style::Pretty);
}

void write_compact(std::string& out, const Value& v) { Writer(out, Style::Compact).value(v); }

void write_pretty(std::string& out, const Value& v) { Writer(out, Style::Pretty).value(v); }

std::string to_compact(const Value& v) {
    std::string out;
    write_compact(out, v);
    return out;
}

std::string to_pretty(const Value& v) {
    std::string out;
    write_pretty(out, v);
    return out;
}

}  // namespace engine::json
