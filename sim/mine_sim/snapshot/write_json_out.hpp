#pragma once
// Small appenders shared by the save writers.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/json/text.hpp"
#include "sim/mine_sim/num.hpp"

namespace mine_sim::snapshot::out {

// '"key":', preceded by ',' unless it is the object's first key.
inline void key(std::string& out, std::string_view k, bool first = false) {
    if (!first) out += ',';
    out += '"';
    out += k;
    out += "\":";
}
inline void name(std::string& out, std::string_view n) {
    out += '"';
    out += n;
    out += '"';
}
// '{"Name":' opening a variant with data; the caller closes it with '}'.
inline void open_variant(std::string& out, std::string_view n) {
    out += "{\"";
    out += n;
    out += "\":";
}

// A float as a number the readers take back: the save never holds a null where a float
// belongs, so a world gone non-finite still loads, saturated.
inline void f32(std::string& out, float v) { engine::json::write_f32(out, num::sat_finite(v)); }

}  // namespace mine_sim::snapshot::out
