#pragma once

#include "engine/render/Texture.h"

namespace engine {

/// A texture that cameras and blits draw into. It starts clear; one with a side of 0 takes no drawing.
class RenderTexture final : public Texture {
 public:
  static void Reflect(Class<RenderTexture>& type);

  /// With `depthBits` above 0 it has a depth and stencil texture of its own, which the image effects of a camera that
  /// draws into it can read as "_CameraDepthTexture". A camera draws with depth and stencil in any case.
  RenderTexture(int width, int height, int depthBits = 0);

  /// One from a pool, with any content. Those that lie unused for some frames are freed.
  static Ref<RenderTexture> GetTemporary(int width, int height, int depthBits = 0);
  static void ReleaseTemporary(const Ref<RenderTexture>& texture);

  /// What Texture::ReadPixels reads; none is the screen. A blit makes its destination the active one.
  static Ref<RenderTexture> Active();
  static void SetActive(Ref<RenderTexture> target);

  int DepthBits() const { return depthBits_; }
  /// Frees its memory. It stays usable, and starts clear again.
  void ReleaseMemory() { Discard(); }

 private:
  friend class Device;

  void Discard() override;

  int depthBits_ = 0;
  GpuName framebuffer_{GpuName::kFramebuffer};
  GpuName depthTexture_{GpuName::kTexture};
};

}  // namespace engine
