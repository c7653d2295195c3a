/*
 * Prints a length-bounded message, since a string_view need not end in a zero, flushes it and
 * aborts.
 */
#include "engine/core/fail.hpp"

#include <cstdio>
#include <cstdlib>

namespace engine {

void fail(std::string_view text) {
    std::fprintf(stderr, "fatal: %.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
