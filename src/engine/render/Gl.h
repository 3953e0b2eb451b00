#pragma once

// GL ES 3.0 and nothing later, so that what runs here runs on every phone that the client supports.
#include <GLES3/gl3.h>

#include <cstddef>

namespace engine {

/// Turns on a vertex attribute of the bound array, read from the bound buffer at `offset` within each vertex.
inline void VertexAttribute(GLuint location, GLint count, GLenum type, bool normalized, GLsizei stride, size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, count, type, normalized ? GL_TRUE : GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset));
}

}  // namespace engine
