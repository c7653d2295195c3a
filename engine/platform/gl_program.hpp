#pragma once
// Compiling and linking GLSL programs; failures stop the program with the driver's log.
#include <epoxy/gl.h>

#include <string>

namespace engine::platform {

// Links a program from vertex and fragment sources (each without a #version line).
GLuint link_program(const std::string& vertex_source, const std::string& fragment_source, const std::string& name);

}  // namespace engine::platform
