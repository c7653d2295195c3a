#pragma once
// The reader's error: a message and, when it came from text, the place where reading
// stopped. Errors from the value tree have no place, since the tree keeps none.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>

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
class Result {
public:
    Result(T value) : data_(std::move(value)) {}
    Result(Error error) : data_(std::move(error)) {}

    bool ok() const { return data_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(data_); }
    const T& value() const& { return std::get<0>(data_); }
    T&& value() && { return std::get<0>(std::move(data_)); }
    const Error& error() const { return std::get<1>(data_); }
    Error&& take_error() && { return std::get<1>(std::move(data_)); }

private:
    std::variant<T, Error> data_;
};

}  // namespace engine::json
