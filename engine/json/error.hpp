#pragma once
// The reader's error: a message and, when it came from text, the place where reading
// stopped. Errors from the value tree have no place, since the tree keeps none.
#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/result.hpp"

namespace engine::json {

// 1-based line; column of the byte (1-based, 0 on an empty line at end of text).
struct Position {
    std::size_t line = 1;
    std::size_t column = 0;
    bool operator==(const Position&) const = default;
};

struct Error {
    std::string message;
    std::optional<Position> at;

    // The message, followed by " at line L column C" when the place is known.
    std::string text() const;
    bool operator==(const Error&) const = default;
};

// A value or the error that stopped reading it.
template <class T>
using Result = engine::Result<T, Error>;

}  // namespace engine::json
