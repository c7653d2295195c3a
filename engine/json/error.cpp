/*
 * Renders an error as text, adding line and column only when known.
 */
#include "engine/json/error.hpp"

namespace engine::json {

std::string Error::text() const {
    if (!at) return message;
    return message + " at line " + std::to_string(at->line) + " column " + std::to_string(at->column);
}

}  // namespace engine::json
