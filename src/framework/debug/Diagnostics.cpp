/*
 * Holds separate debugging aids: line drawings, a scale for gizmos, two frame-rate displays, a log
 * of UI elements queued for rebuilding and a camera capture to PNG. The components work from their
 * Awake, Start and Update callbacks, while the drawing and scale helpers are static and keep
 * nothing between calls. Most reach into engine-wide state, such as the main camera, the canvas
 * queues or the active render texture, and Capture puts the last of these back when it has read
 * its pixels.
 */
#include "framework/debug/Diagnostics.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Clock.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Input.h"

namespace pz::framework {

using engine::Vector3;

void DebugEx::DebugDrawRect(Vector3 position, engine::Rect rect, engine::Color color, float duration) {
  // The rectangle is an offset from the position, in the plane of constant z. Position (10, 5)
  // with the rectangle {-1, -1, 2, 2} spans 9 to 11 across and 4 to 6 upwards.
  const float left = rect.x + position.x, bottom = rect.y + position.y;
  const float right = left + rect.width, top = bottom + rect.height, z = position.z;
  engine::DebugLines::Draw({left, bottom, z}, {right, bottom, z}, color, duration);
  engine::DebugLines::Draw({left, bottom, z}, {left, top, z}, color, duration);
  engine::DebugLines::Draw({right, bottom, z}, {right, top, z}, color, duration);
  engine::DebugLines::Draw({left, top, z}, {right, top, z}, color, duration);
}

void DebugEx::DebugDrawDot(Vector3 position, float size, engine::Color color, float duration) {
  // Shifting by half the size centres the square on the position: size 4 reaches from -2 to +2 on
  // both axes.
  DebugDrawRect(position, {-size / 2, -size / 2, size, size}, color, duration);
}

float GizmoUtils::GetGizmoSize(Vector3 position) {
  const engine::Handle<engine::Camera> camera = engine::Camera::Main();
  if (!camera) return 20;
  const engine::Transform& eye = camera->GetTransform();
  // Depth along the view direction rather than straight distance, so points in one plane facing
  // the camera get the same size.
  const float depth = engine::Dot(position - eye.Position(), eye.Forward());
  // Projects two points one unit apart on the camera's own x axis at that depth; their distance on
  // screen is the number of pixels per unit there.
  const Vector3 a = camera->WorldToScreenPoint(eye.TransformPoint({0, 0, depth}));
  const Vector3 b = camera->WorldToScreenPoint(eye.TransformPoint({1, 0, depth}));
  const float pixels = std::hypot(a.x - b.x, a.y - b.y);
  // At 50 pixels per unit the result is kPixels / 50. The lower bound avoids a division by zero
  // when both points fall on the same pixel position.
  return kPixels / std::max(0.0001f, pixels);
}

void FPSSetting::Update() {
  ++frameCount;
  passedTime += engine::Time::DeltaTime();
  if (passedTime < fpsByDeltatime) return;
  // An average over the whole interval: 45 frames in 1.5 seconds give 30. An fpsByDeltatime above
  // zero keeps the divisor above zero.
  realTimeFps = static_cast<float>(frameCount) / passedTime;
  if (showText) showText->SetText(fmt::format("FPS:{}", LimitNum(realTimeFps, 1)));
  passedTime = 0;
  frameCount = 0;
}

void FPSSetting::SetFPS() { engine::Application::targetFrameRate = 60; }

float FPSSetting::LimitNum(float number, int digits) {
  const double scale = std::pow(10.0, digits);
  // Cuts towards zero instead of rounding: 59.97 with one digit becomes 599.7, then 599, then
  // 59.9, and -1.25 becomes -1.2.
  return static_cast<float>(std::trunc(static_cast<double>(number) * scale) / scale);
}

void FrameUI::Awake() { m_frameText = GetComponent<engine::Text>(); }

void FrameUI::Update() {
  if (!m_frameText) return;
  if (curFrameTime <= 0) {
    curFrameTime = refreshFrameTime;
    const float smooth = engine::Time::SmoothDeltaTime();
    // A smoothed time of zero would make the quotient infinite, which has no valid conversion to
    // int. A time of 0.016 gives 62.5, shown as 62.
    const int rate = smooth > 0 ? static_cast<int>(1 / smooth) : 0;
    m_frameText->SetText("F : " + std::to_string(rate));
  }
  // Also runs in the frame that has just reset the countdown, so that frame's time counts towards
  // the next interval.
  if (curFrameTime >= 0) curFrameTime -= engine::Time::DeltaTime();
}

void CheckBatchMesh::Update() {
  for (const engine::Handle<engine::RectTransform>& rect : engine::CanvasUpdateRegistry::LayoutQueue())
    if (rect) engine::Log::Error(fmt::format("{0}引起网格重建", rect->GetSceneObject().name));
  for (const engine::Handle<engine::Graphic>& graphic : engine::CanvasUpdateRegistry::GraphicQueue()) {
    // The message names the canvas as well, so a graphic that is gone or has no canvas is skipped.
    const engine::Handle<engine::Canvas> canvas = graphic ? graphic->GetCanvas() : nullptr;
    if (canvas)
      engine::Log::Error(
          fmt::format("{0}引起{1}网格重建", graphic->GetSceneObject().name, canvas->GetSceneObject().name));
  }
}

void CropPicture::Start() {
  // Both textures take their size here, while Capture reads an area of the current TexSize, so
  // TexSize has to be settled before Start.
  renderTexture = engine::New<engine::RenderTexture>(TexSize.x, TexSize.y, 32);
  texture2D = engine::New<engine::Texture>(TexSize.x, TexSize.y, engine::TextureFormat::RGBA32, false);
  if (cropCamera) cropCamera->targetTexture = renderTexture;
}

void CropPicture::Update() {
  if (engine::Input::GetKeyDown(engine::Key::Space)) Capture();
}

std::string CropPicture::Capture() {
  // Before Start has run there is nothing to read from, and the caller gets an empty path.
  if (!renderTexture || !texture2D) return {};
  // The active render texture is shared by the whole engine, so it is remembered here and restored
  // straight after the read.
  const engine::Ref<engine::RenderTexture> previous = engine::RenderTexture::Active();
  engine::RenderTexture::SetActive(renderTexture);
  texture2D->ReadPixels({0, 0, static_cast<float>(TexSize.x), static_cast<float>(TexSize.y)});
  engine::RenderTexture::SetActive(previous);
  texture2D->Apply();
  const std::string folder = engine::Application::DataFolder() + "//" + kArtFolder;
  engine::CreateFolder(folder);
  // The time in milliseconds is the file name, which keeps pictures taken at different moments
  // apart. A double holds such whole numbers exactly.
  const std::string path = fmt::format("{}//{}.png", folder, static_cast<double>(engine::Clock::UnixMilliseconds()));
  engine::WriteFile(path, texture2D->EncodeToPNG());
  engine::Log::Info("截图完成!");
  return path;
}

void CropPicture::Reflect(engine::Class<CropPicture>& type) {
  type.Field("cropCamera", &CropPicture::cropCamera).Method("Capture", &CropPicture::Capture);
}

void DebugEx::Reflect(engine::Class<DebugEx>& type) {
  type.Static("DebugDrawRect", &DebugEx::DebugDrawRect).Static("DebugDrawDot", &DebugEx::DebugDrawDot);
}

void GizmoUtils::Reflect(engine::Class<GizmoUtils>& type) { type.Static("GetGizmoSize", &GizmoUtils::GetGizmoSize); }

void FPSSetting::Reflect(engine::Class<FPSSetting>& type) {
  type.Field("showText", &FPSSetting::showText)
      .Field("fpsByDeltatime", &FPSSetting::fpsByDeltatime)
      .Field("realTimeFps", &FPSSetting::realTimeFps)
      .Method("SetFPS", &FPSSetting::SetFPS)
      .Static("LimitNum", &FPSSetting::LimitNum);
}

void FrameUI::Reflect(engine::Class<FrameUI>& type) {
  type.Field("refreshFrameTime", &FrameUI::refreshFrameTime).Field("curFrameTime", &FrameUI::curFrameTime);
}

void HierarchyViewText::Reflect(engine::Class<HierarchyViewText>& type) {
  type.Field("txt", &HierarchyViewText::txt).Field("color", &HierarchyViewText::color);
}

void CheckBatchMesh::Reflect(engine::Class<CheckBatchMesh>& /*type*/) {}

}  // namespace pz::framework
