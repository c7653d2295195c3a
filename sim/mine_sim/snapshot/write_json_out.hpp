#pragma once
// Small appenders shared by the save writers.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/json/text.hpp"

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

}  // namespace mine_sim::snapshot::out
