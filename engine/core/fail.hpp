#pragma once
// The one way to stop on a broken invariant: a message on stderr, then abort.
#include <string_view>

namespace engine {

// Prints "fatal: <text>" to stderr and aborts.
[[noreturn]] void fail(std::string_view text);

}  // namespace engine
