#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ClearFlags { SolidColor, Depth, Nothing };

/// A component beside a camera that reworks its picture. Enabled ones run in the order of the components.
class ImageEffect {
 public:
  /// Must fill `destination`, usually with Graphics::Blit.
  virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;

 protected:
  ~ImageEffect() = default;
};

/// Draws what lies along its object's z axis. Enabled cameras draw in every frame, by rising `depth`.
///
/// A screen point is in pixels of the target, a viewport point in fractions of the camera's rectangle; the z of both
/// is the distance along the view, negative behind the camera. The conversions work without a device too.
class Camera final : public Component {
 public:
  static void Reflect(Class<Camera>& type);

  /// The first enabled camera whose object has the tag "MainCamera".
  static Handle<Camera> Main();
  /// The enabled ones, by rising depth.
  static std::vector<Handle<Camera>> All();
  /// The same into `cameras`, which allocates nothing once it has grown.
  static void AllInto(std::vector<Handle<Camera>>& cameras);
  /// Raised before Render draws, so that canvases can catch up outside the frame's layout phase.
  static Event<>& WillRenderOnDemand();

  /// Draws now, enabled or not.
  void Render();
  /// Takes all the settings, the layer and the pose.
  void CopyFrom(const Camera& other);

  /// `rect` in whole pixels of the target, cut to it.
  Rect PixelRect() const;
  int PixelWidth() const { return static_cast<int>(PixelRect().width); }
  int PixelHeight() const { return static_cast<int>(PixelRect().height); }
  /// Width by height of the rectangle, unless one was set.
  float Aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0; }

  /// The object's scale does not count.
  Matrix4 WorldToCamera() const;
  Matrix4 Projection() const;
  Frustum GetFrustum() const { return Frustum(Projection() * WorldToCamera()); }
  /// Half the height of the view at that distance.
  float HalfHeightAt(float distance) const;

  Vector3 WorldToViewportPoint(Vector3 point) const;
  Vector3 ViewportToWorldPoint(Vector3 point) const;
  Vector3 ScreenToViewportPoint(Vector3 point) const;
  Vector3 ViewportToScreenPoint(Vector3 point) const;
  Vector3 WorldToScreenPoint(Vector3 point) const { return ViewportToScreenPoint(WorldToViewportPoint(point)); }
  Vector3 ScreenToWorldPoint(Vector3 point) const { return ViewportToWorldPoint(ScreenToViewportPoint(point)); }
  /// Rays start on the near plane.
  Ray ViewportPointToRay(Vector2 point) const;
  Ray ScreenPointToRay(Vector2 point) const { return ViewportPointToRay(ScreenToViewportPoint(ToVector3(point)).XY()); }

  ClearFlags clearFlags = ClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
  float depth = 0;
  int32_t cullingMask = -1;
  bool orthographic = false;
  /// Half the height of the view.
  float orthographicSize = 5;
  /// Vertical, in degrees.
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  /// The part of the target to draw into, in fractions.
  Rect rect{0, 0, 1, 1};
  /// None is the screen.
  Ref<RenderTexture> targetTexture;
  /// Lets the shaders of its image effects read "_CameraDepthTexture".
  bool depthTexture = false;
  /// Draws everything with this shader in place of its own.
  Ref<Shader> replacementShader;

 private:
  void OnEnable() override;
  void OnDisable() override;

  float aspect_ = 0;
};

}  // namespace engine
