#pragma once
// Record fields read by the save's own readers, and lists of them.
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/messages.hpp"
#include "engine/json/record.hpp"
#include "engine/json/tree_record.hpp"
#include "sim/mine_sim/snapshot/from_tree.hpp"

namespace mine_sim::snapshot::fields {

namespace json = engine::json;

template <class T>
json::Field of(std::string_view name, T& target) {
    return json::Field{name, "", [&target](const Value& v) -> Refusal { return from_tree(v, target); }};
}

inline json::Field usize(std::string_view name, std::size_t& target) {
    return json::Field{name, "usize", [&target](const Value& v) -> Refusal { return usize_from_tree(v, target); }};
}

// A list whose elements are appended to `out` one by one.
template <class Container>
Refusal list(const Value& node, Container& out) {
    return json::read_sequence(node, [&out](const Value& v) -> Refusal {
        typename Container::value_type item{};
        if (auto e = from_tree(v, item)) return e;
        out.push_back(std::move(item));
        return std::nullopt;
    });
}

template <class Container>
json::Field list_of(std::string_view name, Container& target) {
    return json::Field{name, "", [&target](const Value& v) -> Refusal {
                           target.clear();
                           return list(v, target);
                       }};
}

// A pair [a, b] with the given expectation text.
template <class A, class B>
Refusal pair(const Value& node, A& a, B& b, std::string_view expected) {
    return json::read_tuple(node, 2, expected, [&](std::size_t i, const Value& v) -> Refusal {
        return i == 0 ? from_tree(v, a) : from_tree(v, b);
    });
}

}  // namespace mine_sim::snapshot::fields
