#pragma once

#include <cstdint>

namespace engine {

/// Owns one GL object, made on first use. It may outlive the device, and end on any thread.
class GpuName {
 public:
  enum Kind : uint8_t { kTexture, kBuffer, kVertexArray, kFramebuffer, kProgram };

  explicit GpuName(Kind kind) : kind_(kind) {}
  GpuName(const GpuName&) = delete;
  ~GpuName() { Reset(); }

  explicit operator bool() const { return name_ != 0; }
  /// Needs the device.
  uint32_t Get() { return name_ ? name_ : Create(); }
  void Reset();

 private:
  uint32_t Create();

  uint32_t name_ = 0;
  /// The device that made it; names of an earlier one went with their context.
  uint32_t generation_ = 0;
  Kind kind_;
};

}  // namespace engine
