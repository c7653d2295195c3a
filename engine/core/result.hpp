#pragma once
// Errors as values: a value, or the error that stopped its making. Every function that
// returns an error instead of stopping returns one of these (or, with no value to give,
// an optional error), so a caller cannot drop it unseen.
#include <utility>
#include <variant>

namespace engine {

template <class T, class E>
class [[nodiscard]] Result {
public:
    Result(T value) : data_(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : data_(std::in_place_index<1>, std::move(error)) {}

    [[nodiscard]] bool ok() const { return data_.index() == 0; }
    explicit operator bool() const { return ok(); }

    [[nodiscard]] T& value() & { return std::get<0>(data_); }
    [[nodiscard]] const T& value() const& { return std::get<0>(data_); }
    [[nodiscard]] T&& value() && { return std::get<0>(std::move(data_)); }
    [[nodiscard]] const E& error() const { return std::get<1>(data_); }
    [[nodiscard]] E&& take_error() && { return std::get<1>(std::move(data_)); }

private:
    std::variant<T, E> data_;
};

}  // namespace engine
