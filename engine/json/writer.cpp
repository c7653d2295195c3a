#include "engine/json/writer.hpp"

#include "engine/core/fail.hpp"
#include "engine/json/text.hpp"

namespace engine::json {

void Writer::newline_indent(std::size_t depth) {
    out_ += '\n';
    out_.append(depth * 2, ' ');
}

void Writer::before_item() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (has_items_.empty()) return;
    if (has_items_.back()) out_ += ',';
    has_items_.back() = true;
    if (style_ == Style::Pretty) newline_indent(has_items_.size());
}

void Writer::begin_object() {
    before_item();
    out_ += '{';
    has_items_.push_back(false);
}

void Writer::begin_array() {
    before_item();
    out_ += '[';
    has_items_.push_back(false);
}

void Writer::end_container(char bracket, std::string_view misuse) {
    if (has_items_.empty() || after_key_) engine::fail(misuse);
    const bool items = has_items_.back();
    has_items_.pop_back();
    if (items && style_ == Style::Pretty) newline_indent(has_items_.size());
    out_ += bracket;
}

void Writer::end_object() { end_container('}', "json writer: end_object without an open object"); }

void Writer::end_array() { end_container(']', "json writer: end_array without an open array"); }

void Writer::key(std::string_view k) {
    if (after_key_) engine::fail("json writer: two keys in a row");
    before_item();
    write_string(out_, k);
    out_ += style_ == Style::Pretty ? ": " : ":";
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

void Writer::value(const Value& v) {
    switch (v.kind()) {
        case Kind::Null: null(); break;
        case Kind::Bool: boolean(*v.as_bool()); break;
        case Kind::Unsigned: u64(*v.as_unsigned()); break;
        case Kind::Negative: i64(*v.as_negative()); break;
        case Kind::Float: f64(*v.as_float()); break;
        case Kind::String: string(*v.as_string()); break;
        case Kind::Array:
            begin_array();
            for (const Value& item : *v.as_array()) value(item);
            end_array();
            break;
        case Kind::Object:
            begin_object();
            for (const Member& m : *v.as_object()) {
                key(m.key);
                value(m.value);
            }
            end_object();
            break;
    }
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
