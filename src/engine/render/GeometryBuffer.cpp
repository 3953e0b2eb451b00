/*
 * Uploads vertices and indices into GL buffers tied together by one vertex array. Every upload
 * records or checks counts first and then goes through Bind, which sets the array up on first use
 * and gives up without a device.
 */
#include "engine/render/GeometryBuffer.h"

#include "engine/base/Error.h"
#include "engine/render/Device.h"
#include "engine/render/Gl.h"

namespace engine {
namespace {

// Writes the layout of DrawVertex into the bound vertex array, reading from the bound array
// buffer. Colour bytes are normalized, so 255 reaches the shader as 1.
void Describe() {
  constexpr auto kStride = static_cast<GLsizei>(sizeof(DrawVertex));
  VertexAttribute(0, 3, GL_FLOAT, false, kStride, offsetof(DrawVertex, position));
  VertexAttribute(1, 4, GL_UNSIGNED_BYTE, true, kStride, offsetof(DrawVertex, color));
  VertexAttribute(2, 2, GL_FLOAT, false, kStride, offsetof(DrawVertex, uv0));
  VertexAttribute(3, 2, GL_FLOAT, false, kStride, offsetof(DrawVertex, uv1));
}

}  // namespace

bool GeometryBuffer::Bind() {
  if (!Device::Get()) return false;
  const bool fresh = !array_;
  glBindVertexArray(array_.Get());
  if (fresh) {
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
    Describe();
    // The vertex array remembers this binding, so the index uploads need only Bind. It does not
    // remember GL_ARRAY_BUFFER, which the vertex uploads therefore bind themselves.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Get());
  }
  return true;
}

void GeometryBuffer::SetVertices(std::span<const DrawVertex> vertices) {
  vertexCount_ = vertices.size();
  if (!Bind()) return;
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_DYNAMIC_DRAW);
}

void GeometryBuffer::SetIndices(std::span<const uint32_t> indices) {
  indexCount_ = indices.size();
  if (!Bind()) return;
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), GL_DYNAMIC_DRAW);
}

void GeometryBuffer::UpdateVertices(size_t first, std::span<const DrawVertex> vertices) {
  // Comparing first beforehand keeps the subtraction from wrapping. With 10 vertices, 8 from
  // position 3 fail because only 7 remain.
  if (first > vertexCount_ || vertices.size() > vertexCount_ - first)
    Fail("vertices {} to {} lie outside the {} that there are", first, first + vertices.size(), vertexCount_);
  if (vertices.empty() || !Bind()) return;
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(DrawVertex)),
                  static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data());
}

void GeometryBuffer::UpdateIndices(size_t first, std::span<const uint32_t> indices) {
  if (first > indexCount_ || indices.size() > indexCount_ - first)
    Fail("indices {} to {} lie outside the {} that there are", first, first + indices.size(), indexCount_);
  if (indices.empty() || !Bind()) return;
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(uint32_t)),
                  static_cast<GLsizeiptr>(indices.size_bytes()), indices.data());
}

}  // namespace engine
