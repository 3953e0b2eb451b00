/*
 * Keeps the shared list of enabled cameras and turns a camera's settings and pose into pixel
 * rectangles, matrices, point conversions and rays. OnEnable and OnDisable edit the list; AllInto
 * drops dead handles from it and sorts a copy by depth, which All and Main then read. The geometry
 * builds up in steps: the target size gives PixelRect, that gives Aspect, and HalfHeightAt times
 * the aspect gives the extent of the view for the viewport conversions. None of these steps cache
 * anything, so a changed field or pose counts at the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/render/Device.h"
#include "engine/render/Pipeline.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/window/Screen.h"

namespace engine {
namespace {

struct Cameras {
  // Stays in the order of enabling; only the copies handed out are sorted by depth.
  std::vector<Handle<Camera>> enabled;
  Event<> willRender;
};

Cameras& State() { return Singleton<Cameras>(); }

Vector2Int TargetSize(const Camera& camera) {
  if (camera.targetTexture) return {camera.targetTexture->Width(), camera.targetTexture->Height()};
  return Screen::Size();
}

}  // namespace

Handle<Camera> Camera::Main() {
  // All has sorted by depth, so of several tagged cameras the one with the lowest depth wins. Null
  // when none is tagged.
  for (const Handle<Camera>& camera : All()) {
    if (camera->GetSceneObject().tag == "MainCamera") return camera;
  }
  return nullptr;
}

std::vector<Handle<Camera>> Camera::All() {
  std::vector<Handle<Camera>> sorted;
  AllInto(sorted);
  return sorted;
}

void Camera::AllInto(std::vector<Handle<Camera>>& cameras) {
  std::vector<Handle<Camera>>& enabled = State().enabled;
  // Handles whose camera is gone must leave before the sort below, which reads depth through each
  // of them.
  std::erase_if(enabled, [](const Handle<Camera>& camera) { return !camera; });
  cameras.assign(enabled.begin(), enabled.end());
  // An insertion sort keeps equal depths in order and needs no buffer; there are never many cameras.
  for (size_t i = 1; i < cameras.size(); ++i) {
    // The strict comparison stops at an equal depth, so depths 2, 0, 0 become 0, 0, 2 with the two
    // zeros still in the order of enabling.
    for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j) std::swap(cameras[j], cameras[j - 1]);
  }
}

Event<>& Camera::WillRenderOnDemand() { return State().willRender; }

void Camera::OnEnable() { State().enabled.emplace_back(this); }
void Camera::OnDisable() { std::erase(State().enabled, Handle<Camera>(this)); }

void Camera::Render() {
  // Listeners run first, so what they change is still in this picture.
  WillRenderOnDemand()();
  Pipeline::RenderCamera(*this);
}

void Camera::CopyFrom(const Camera& other) {
  clearFlags = other.clearFlags;
  backgroundColor = other.backgroundColor;
  depth = other.depth;
  cullingMask = other.cullingMask;
  orthographic = other.orthographic;
  orthographicSize = other.orthographicSize;
  fieldOfView = other.fieldOfView;
  nearClipPlane = other.nearClipPlane;
  farClipPlane = other.farClipPlane;
  rect = other.rect;
  targetTexture = other.targetTexture;
  depthTexture = other.depthTexture;
  replacementShader = other.replacementShader;
  // Copied raw and not through Aspect(), so that a 0 stays "follow the rectangle" and is not
  // frozen at the other camera's present ratio.
  aspect_ = other.aspect_;
  GetSceneObject().SetLayer(other.GetSceneObject().Layer());
  Transform& pose = GetTransform();
  const Transform& from = other.GetTransform();
  pose.SetPosition(from.Position());
  pose.SetRotation(from.Rotation());
  pose.SetLocalScale(from.LocalScale());
}

// Rounds the edges, not the size, so that neighbouring rectangles meet without a gap or an
// overlap. On a target 101 pixels wide, the halves 0 to 0.5 and 0.5 to 1 become 0 to 51 and 51 to
// 101. Clamping right to at least left keeps the width from going negative.
Rect Camera::PixelRect() const {
  const Vector2Int size = TargetSize(*this);
  const auto width = static_cast<float>(size.x), height = static_cast<float>(size.y);
  const float left = Clamp(std::round(rect.x * width), 0.0f, width);
  const float bottom = Clamp(std::round(rect.y * height), 0.0f, height);
  const float right = Clamp(std::round((rect.x + rect.width) * width), left, width);
  const float top = Clamp(std::round((rect.y + rect.height) * height), bottom, height);
  return {left, bottom, right - left, top - bottom};
}

float Camera::Aspect() const {
  if (aspect_ > 0) return aspect_;
  const Rect pixels = PixelRect();
  // An empty rectangle gives 1, which avoids a division by zero here and keeps the projection
  // finite in width.
  return pixels.width > 0 && pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

Matrix4 Camera::WorldToCamera() const {
  const Transform& pose = GetTransform();
  return Matrix4::TRS(pose.Position(), pose.Rotation(), Vector3::One()).Inverse();
}

Matrix4 Camera::Projection() const {
  const float aspect = Aspect();
  if (orthographic) {
    // With a size of 5 and an aspect of 2 the view box starts at (-10, -5) and is 20 wide and 10
    // high.
    const float halfWidth = orthographicSize * aspect;
    return OrthographicProjection({-halfWidth, -orthographicSize, 2 * halfWidth, 2 * orthographicSize}, nearClipPlane,
                                  farClipPlane);
  }
  return PerspectiveProjection(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

float Camera::HalfHeightAt(float distance) const {
  // At 60 degrees and distance 10 this is 10 * tan(30°), about 5.77. An orthographic view has the
  // same height at every distance.
  return orthographic ? orthographicSize : distance * std::tan(fieldOfView * kDegToRad / 2);
}

// Scales the camera-space point by the half extents at its own depth. At 90 degrees, aspect 1 and
// depth 10 the half width is 10, so a local x of 5 lands at 0.75.
Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
  const Vector3 local = WorldToCamera().MultiplyPoint(point);
  const float halfHeight = HalfHeightAt(local.z);
  const float halfWidth = halfHeight * Aspect();
  // In the plane of a perspective camera there is no extent to divide by, so the point counts as
  // the centre.
  if (halfHeight == 0) return {0.5f, 0.5f, local.z};
  // Dividing by a negative depth mirrors a point behind the camera, as the projection does.
  return {local.x / halfWidth * 0.5f + 0.5f, local.y / halfHeight * 0.5f + 0.5f, local.z};
}

// Undoes WorldToViewportPoint: 0.75 at depth 10 and a half width of 10 gives a local x of 5 again.
// Only position and rotation are applied, to match WorldToCamera, which leaves the scale out.
Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
  const float halfHeight = HalfHeightAt(point.z);
  const float halfWidth = halfHeight * Aspect();
  const Vector3 local{(point.x * 2 - 1) * halfWidth, (point.y * 2 - 1) * halfHeight, point.z};
  const Transform& pose = GetTransform();
  return pose.Position() + pose.Rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 point) const {
  const Rect pixels = PixelRect();
  // An axis without pixels gives 0 in place of a division by zero.
  return {pixels.width > 0 ? (point.x - pixels.x) / pixels.width : 0,
          pixels.height > 0 ? (point.y - pixels.y) / pixels.height : 0, point.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 point) const {
  const Rect pixels = PixelRect();
  return {pixels.x + point.x * pixels.width, pixels.y + point.y * pixels.height, point.z};
}

Ray Camera::ViewportPointToRay(Vector2 point) const {
  const Vector3 start = ViewportToWorldPoint(ToVector3(point, nearClipPlane));
  // Orthographic rays are all parallel to the view; perspective rays fan out from the camera's
  // position through the point on the near plane.
  if (orthographic) return {start, GetTransform().Forward()};
  return {start, (start - GetTransform().Position()).Normalized()};
}

void Camera::Reflect(Class<Camera>& type) {
  // The strings are the reflected names and differ from the C++ ones in places, such as
  // "depthTextureMode" for depthTexture, so renaming a member must leave its string alone.
  type.StaticProperty("main", &Camera::Main)
      .StaticProperty("allCameras", &Camera::All)
      .StaticProperty("allCamerasCount", [] { return static_cast<int>(Camera::All().size()); })
      .Method("Render", &Camera::Render)
      .Method("CopyFrom", &Camera::CopyFrom)
      .Property("pixelRect", &Camera::PixelRect)
      .Property("pixelWidth", &Camera::PixelWidth)
      .Property("pixelHeight", &Camera::PixelHeight)
      .Property("aspect", &Camera::Aspect, &Camera::SetAspect)
      .Method("ResetAspect", &Camera::ResetAspect)
      .Property("worldToCameraMatrix", &Camera::WorldToCamera)
      .Property("projectionMatrix", &Camera::Projection)
      .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
      .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
      .Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint)
      .Method("ViewportToScreenPoint", &Camera::ViewportToScreenPoint)
      .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
      .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
      .Method("ViewportPointToRay", &Camera::ViewportPointToRay)
      .Method("ScreenPointToRay", &Camera::ScreenPointToRay)
      .Method("SetReplacementShader", [](Camera& camera, Ref<Shader> shader) { camera.replacementShader = shader; })
      .Method("ResetReplacementShader", [](Camera& camera) { camera.replacementShader = nullptr; })
      .Method("TestBounds", [](const Camera& camera, const Bounds& box) { return camera.GetFrustum().Intersects(box); })
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("rect", &Camera::rect)
      .Field("targetTexture", &Camera::targetTexture)
      .Field("depthTextureMode", &Camera::depthTexture)
      .Field("replacementShader", &Camera::replacementShader)
      .Transient();
}

}  // namespace engine
