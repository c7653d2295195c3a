#pragma once
// Texts and trees shared by the JSON tests.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>

#include "engine/json/reader.hpp"
#include "engine/json/value.hpp"

namespace json_test {

// `depth` empty arrays nested in one another: "[[]]" for 2.
inline std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

// The tree of a text that must parse; a refusal fails the test and gives null.
inline engine::json::Value parsed(const std::string& text) {
    auto r = engine::json::parse(text);
    EXPECT_TRUE(r.ok()) << text << ": " << (r.ok() ? "" : r.error().text());
    return r.ok() ? std::move(r).value() : engine::json::Value();
}

}  // namespace json_test
