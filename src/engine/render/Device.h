#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/DrawCall.h"
#include "engine/render/GpuName.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderDefinition.h"

namespace engine {

class Camera;
class Material;
class GeometryBuffer;
class Shader;

/// What the shaders of one view are given besides the material.
struct ViewState {
  Matrix4 view;
  Matrix4 projection;
  Vector3 eye;
  const Camera* camera = nullptr;
  /// Draws every material with this shader.
  const Shader* replacement = nullptr;
  /// Off in the overlay pass, which has no depth.
  bool depth = true;
  /// What "_CameraDepthTexture" reads: a target with a depth texture, or none.
  RenderTexture* depthSource = nullptr;
  float near = 0.3f;
  float far = 1000;
  bool orthographic = false;
};

/// The GL ES context as the renderer uses it: state, programs, targets and the picture. There is one while the
/// window has a context; everything else works without. Main thread only.
class Device {
 public:
  /// The bits of a shader pass's program variant: skinning, and clipping (the clip rectangle and the alpha clip).
  static constexpr int kSkinned = 1, kClipping = 2, kVariants = 4;

  /// Null without a graphics device.
  static Device* Get();
  /// Opens the device when the window has a context.
  static void Install();
  /// Changes with every device, so that GL names of an earlier one are known as stale.
  static uint32_t Generation();
  /// Deletes a name of the current device now, or once the main thread can.
  static void Forget(GpuName::Kind kind, uint32_t name, uint32_t generation);

  Device();
  Device(const Device&) = delete;
  ~Device();

  const std::string& Name() const { return name_; }
  const std::string& Vendor() const { return vendor_; }
  const std::string& Version() const { return version_; }
  /// The dedicated video memory in MiB, where the driver tells it through a memory-info extension; 0 otherwise.
  int MemoryMegabytes() const { return memoryMegabytes_; }
  int DrawCalls() const { return drawCalls_; }

  /// The picture of the frame, of Screen's size.
  RenderTexture& Screen();
  /// Makes the target, or the picture, the one to draw into, and sets the viewport to all of it.
  void UseTarget(RenderTexture* target);
  Vector2Int TargetSize() const { return targetSize_; }
  void SetViewport(Rect pixels);
  /// Clears the part of the target in the viewport.
  void Clear(bool color, bool depth, Color background);

  void SetView(const ViewState& view) { view_ = view; }
  const ViewState& View() const { return view_; }

  /// Draws indices of the bound vertex array: every pass of the material, or one. Bones deform skinned vertices.
  void Draw(const DrawCall& call, uint32_t first, uint32_t count, std::span<const Matrix4> bones = {},
            int onlyPass = -1);

  /// Draws all of a geometry buffer, as Draw does.
  void Draw(GeometryBuffer& geometry, const DrawCall& call, int onlyPass = -1);

  /// Compiles every pass; false when one fails.
  bool Prepare(ShaderDefinition& definition);

  /// Brings the texture to the GPU and binds it to a unit.
  void BindTexture(int unit, Texture& texture);
  /// Reads a texture's pixels back from the GPU, as RGBA.
  void ReadTexture(Texture& texture, uint8_t* rgba);
  /// Reads pixels of the target's framebuffer, the bottom row first.
  void ReadPixels(RenderTexture* target, int x, int y, int width, int height, uint8_t* rgba);
  /// The framebuffer of a render target, made on first use.
  uint32_t Framebuffer(RenderTexture& target);

  /// Start and end of the frame's drawing.
  void BeginFrame();
  /// Shows the picture in the window.
  void Present();

 private:
  struct DepthBuffer {
    Vector2Int size;
    uint32_t name;
  };

  ShaderProgram* ProgramFor(ShaderDefinition& definition, ShaderPass& pass, int variant);
  ShaderProgram* Placeholder(int variant);
  void ApplyPass(const ShaderPass& pass, const DrawCall& call);
  void SetUniforms(ShaderProgram& program, const ShaderDefinition& definition, const Material* material,
                   const DrawCall& call, std::span<const Matrix4> bones);
  uint32_t SharedDepth(Vector2Int size);
  /// The placeholder for a texture that was destroyed, which is logged once.
  Texture& Missing(const Object& texture);
  void DeleteGarbage();

  std::string name_, vendor_, version_;
  int memoryMegabytes_ = 0;
  int drawCalls_ = 0;
  Ref<RenderTexture> screen_;
  uint32_t currentFramebuffer_ = 0;
  Vector2Int targetSize_;
  ViewState view_;
  std::vector<DepthBuffer> depthBuffers_;
  uint32_t readFramebuffer_ = 0;
  ShaderProgram placeholder_[kVariants];
  std::unordered_set<int64_t> reportedMissing_;
};

}  // namespace engine
