/*
 * Draws child views away from the page and saves the picture as a PNG file. The children hang
 * under a private canvas drawn by a private camera, and these parts are active only while a
 * capture runs. The capture command starts a page routine that activates them, waits a frame,
 * renders into a temporary target, copies the laid-out rectangle into a texture and writes it out.
 * A count of running captures decides when the parts are switched off. SetLayout must have set a
 * rectangle that is not empty before a capture can succeed.
 */
#include "reacthost/views/widgets/ReactViewShot.h"

#include <fmt/format.h>

#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Registry.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Application.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "reacthost/runtime/Common.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/runtime/ZevHost.h"
#include "reacthost/views/HostUtils.h"
#include "reacthost/views/widgets/WidgetEvents.h"

namespace reacthost {
namespace {

// Goes through the axes as pairs of key and member pointer, so that one body reads all three. A
// missing or non-numeric axis fails with its key, before the caller has touched the camera. With
// whole set, the fraction is dropped: 45.9 becomes 45.
engine::Vector3 VectorOf(const engine::ValueMap& map, bool whole) {
  engine::Vector3 vector;
  for (auto [key, axis] : {std::pair{"x", &engine::Vector3::x}, std::pair{"y", &engine::Vector3::y},
                           std::pair{"z", &engine::Vector3::z}}) {
    const engine::Value* value = map.Find(key);
    if (!value || !value->IsNumber()) engine::Fail("\"{}\" is wanted, a number", key);
    vector.*axis = whole ? static_cast<float>(engine::TruncateToInt(value->AsFloat())) : value->AsFloat();
  }
  return vector;
}

// Classes are compared by address, so only the exact class matches, not one derived from it.
// RefersToObject is asked before GetClass is called.
bool IsClass(const engine::Parameter& parameter, const engine::ClassInfo& type) {
  return parameter.type->RefersToObject() && &parameter.type->GetClass() == &type;
}

bool IsInt32(const engine::Parameter& parameter) {
  return parameter.type->kind == engine::TypeKind::Integer && parameter.type->isSigned && parameter.type->size == 4;
}

}  // namespace

ReactViewShot::ReactViewShot(const std::string& name)
    : realGameObject(engine::SceneObject::Create(name)),
      rootObject(engine::SceneObject::Create(name + "Shot")),
      cameraObject(engine::SceneObject::Create(name + "Camera")) {
  rootObject->AddComponent<engine::RectTransform>();
  // The content is created as a child of the canvas object, while the view's own object stays
  // outside that tree; this is what keeps the children off the page.
  rootViewObject = &engine::SceneObject::Create(name + "ShotView", rootObject->GetTransform());
  rootViewObject->AddComponent<engine::RectTransform>();
  engine::Camera& camera = cameraObject->AddComponent<engine::Camera>();
  camera.depth = -99;
  camera.clearFlags = engine::ClearFlags::SolidColor;
  camera.orthographic = true;
  cam = &camera;
  engine::Canvas& canvas = rootObject->AddComponent<engine::Canvas>();
  canvas.SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas.worldCamera = cam;
  // Comes last, when all the parts exist, so that they stay inactive until a capture asks for
  // them.
  SetPartsActive(false);
}

engine::SceneObject& ReactViewShot::GetGameObject() {
  if (!realGameObject) engine::Fail("view {} has been destroyed", id);
  return *realGameObject;
}

engine::SceneObject& ReactViewShot::GetContentObject() {
  if (!rootViewObject) engine::Fail("view {} has been destroyed", id);
  return *rootViewObject;
}

void ReactViewShot::Destroy() {
  if (realGameObject) engine::Destroy(realGameObject);
  // The content object is a child of the canvas object and may already have gone with it, hence
  // the test for each part. The emptied handles are also how a capture still waiting for its frame
  // learns that the view was destroyed.
  for (engine::Handle<engine::SceneObject>* part : {&rootObject, &cameraObject, &rootViewObject}) {
    if (*part) engine::Destroy(*part);
    *part = nullptr;
  }
  cam = nullptr;
}

void ReactViewShot::SetLayout(int32_t, int32_t, int32_t width, int32_t height) {
  engine::RectTransform& rect = GetContentObject().GetOrAddComponent<engine::RectTransform>();
  rect.SetPivot({0.5f, 0.5f});
  // With both anchors in one corner the offsets alone give the size. A layout of 200 by 100 has
  // offsets (0, 0) and (200, 100), and shotRect must describe the same area, {0, 0, 200, 100}.
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({0, 0});
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({static_cast<float>(width), static_cast<float>(height)});
  shotRect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void ReactViewShot::SetCameraDepth(float depth) {
  if (cam) cam->depth = depth;
}

void ReactViewShot::SetCameraPosition(const engine::ValueMap& position) {
  // The map is read before the camera is tested, so a bad value fails even when the camera is
  // gone.
  const engine::Vector3 at = VectorOf(position, false);
  if (cameraObject) cameraObject->GetTransform().SetPosition(at);
}

void ReactViewShot::SetCameraRotation(const engine::ValueMap& rotation) {
  // Angles are cut to whole numbers, whereas a position keeps its fractions.
  const engine::Vector3 angles = VectorOf(rotation, true);
  if (cameraObject) cameraObject->GetTransform().SetEulerAngles(angles);
}

// Missing parts are skipped, so a capture that outlives the view can still call EndCapture.
void ReactViewShot::SetPartsActive(bool active) {
  for (const engine::Handle<engine::SceneObject>& part : {rootObject, cameraObject, rootViewObject}) {
    if (part) part->SetActive(active);
  }
}

// Finds the method by name through reflection, so nothing here depends on it at build time.
// Without the class, or without a static overload that takes exactly a camera, a render texture
// and two 32-bit integers, the capture goes on without the set-up. The first overload that fits is
// called, and the search ends.
void ReactViewShot::CallCardSetup(engine::Camera& camera, engine::RenderTexture& target, int width, int height) {
  const engine::ClassInfo* helper = engine::Registry::Find("LuaHelper");
  if (!helper) helper = engine::Registry::FindLoosely("LuaHelper");
  if (!helper) return;
  const engine::ClassInfo& cameraType = engine::ClassOf<engine::Camera>();
  const engine::ClassInfo& textureType = engine::ClassOf<engine::RenderTexture>();
  for (const engine::MethodInfo* method : helper->FindMethods("AddUICardSetup")) {
    const auto parameters = method->signature->parameters;
    // The count is tested before the parameters are indexed; the short-circuit keeps a shorter
    // list from being read past its end.
    if (!method->isStatic || parameters.size() != 4 || !IsClass(parameters[0], cameraType) ||
        !IsClass(parameters[1], textureType) || !IsInt32(parameters[2]) || !IsInt32(parameters[3])) {
      continue;
    }
    const engine::Value arguments[] = {engine::Value(engine::Ref<engine::Object>(&camera)),
                                       engine::Value(engine::Ref<engine::Object>(&target)), width, height};
    // The method is static, so the receiver is an empty value.
    method->Call(engine::Value(), arguments);
    return;
  }
}

// With two captures running, the first to end takes the count from 2 to 1 and leaves the parts on;
// the second reaches 0 and switches them off.
void ReactViewShot::EndCapture() {
  if (--capturesRunning <= 0) {
    capturesRunning = 0;
    SetPartsActive(false);
  }
}

engine::Routine ReactViewShot::CaptureCamera(engine::Ref<ReactViewShot> self, engine::Ref<Promise> promise) {
  // Counted before the wait, so that another capture ending in the meantime does not switch the
  // parts off under this one.
  ++self->capturesRunning;
  self->SetPartsActive(true);
  // The canvas may have been inactive until now; its size is read only after a frame has passed
  // with it active.
  co_await engine::NextFrame();
  if (!self->rootObject || !self->cam) {
    self->EndCapture();
    co_return;
  }
  engine::Camera& cam = *self->cam;
  const engine::Rect shotRect = self->shotRect;
  // Declared outside the try block so that whatever was made before a failure can still be
  // destroyed after it.
  engine::Ref<engine::RenderTexture> target;
  engine::Ref<engine::Texture> shot;
  std::string path;
  std::string failure;
  try {
    const engine::Rect canvasRect = self->rootObject->GetComponent<engine::RectTransform>()->GetRect();
    const int width = engine::TruncateToInt(canvasRect.width), height = engine::TruncateToInt(canvasRect.height);
    target = engine::New<engine::RenderTexture>(width, height, 0);
    CallCardSetup(cam, *target, width, height);
    cam.targetTexture = target;
    cam.Render();
    // ReadPixels below takes its pixels from the active render target, so this has to come first.
    engine::RenderTexture::SetActive(target);
    // Only what lies inside the target is read.
    const float left = std::max(shotRect.x, 0.0f), bottom = std::max(shotRect.y, 0.0f);
    const float right = std::min(shotRect.x + shotRect.width, static_cast<float>(width));
    const float top = std::min(shotRect.y + shotRect.height, static_cast<float>(height));
    const int shotWidth = engine::TruncateToInt(shotRect.width), shotHeight = engine::TruncateToInt(shotRect.height);
    if (shotWidth <= 0 || shotHeight <= 0) engine::Fail("there is nothing to capture: {} by {}", shotWidth, shotHeight);
    shot = engine::New<engine::Texture>(shotWidth, shotHeight, engine::TextureFormat::RGBA32, false);
    // The picture keeps the full size of shotRect even when the target is smaller. For a 400 by
    // 100 rectangle and a 300 by 200 target, a 300 by 100 region is copied and the last 100
    // columns get no pixels. Without any overlap the copy is skipped.
    if (right > left && top > bottom) {
      shot->ReadPixels({left, bottom, right - left, top - bottom}, engine::TruncateToInt(left - shotRect.x),
                       engine::TruncateToInt(bottom - shotRect.y));
    }
    shot->Apply();
    const std::string bytes = HostUtils::ConvertTex2DToByte(*shot);
    path = engine::Application::PersistentFolder() + "/" + ScreenNameGenerate();
    engine::WriteFile(path, bytes);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // The camera and the canvas are put away on every way out.
  if (self->cam) self->cam->targetTexture = nullptr;
  // The target is released by the camera and as the active one before it is destroyed, so neither
  // is left pointing at it.
  engine::RenderTexture::SetActive(nullptr);
  if (target) engine::Destroy(target.Get());
  if (shot) engine::Destroy(shot.Get());
  // A second capture asked for in the same frame draws next: the canvas stays out for it.
  self->EndCapture();
  // The path is already set when writing the file fails, so the failure text, not the path,
  // decides the outcome.
  if (!failure.empty()) {
    ZevHost::LogIfAny(fmt::format("view shot capture failed: {}", failure));
    engine::Log::Warning(fmt::format("ReactHost: view shot capture failed: {}", failure));
    co_return;
  }
  promise->Resolve(path);
}

std::string ReactViewShot::ScreenNameGenerate() { return Common::ScreenNameGenerate("png"); }

// ReactViewShotManager

namespace {

ReactViewShot& AsShot(BaseView& view) { return ViewAs<ReactViewShot>(view, ReactViewShotManager::ReactViewName); }

}  // namespace

void ReactViewShotManager::Reflect(engine::Class<ReactViewShotManager>& type) {
  using M = ReactViewShotManager;
  type.NotConstructible();
  DeclareProp(type, "cameraDepth", &M::setCameraDepth);
  DeclareProp(type, "cameraPosition", &M::setCameraPosition);
  DeclareProp(type, "cameraRotation", &M::setCameraRotation);
}

ReactViewShotManager::ReactViewShotManager() {
  DeclareCommand("capture", [this](BaseView& view, const engine::ValueList& args, engine::Ref<Promise> promise) {
    if (!args.empty() || !promise) engine::Fail("capture takes a promise and nothing else");
    capture(view, std::move(promise));
  });
}

void ReactViewShotManager::setCameraDepth(BaseView& view, float depth) { AsShot(view).SetCameraDepth(depth); }
void ReactViewShotManager::setCameraPosition(BaseView& view, const engine::ValueMap& position) {
  AsShot(view).SetCameraPosition(position);
}
void ReactViewShotManager::setCameraRotation(BaseView& view, const engine::ValueMap& rotation) {
  AsShot(view).SetCameraRotation(rotation);
}

void ReactViewShotManager::capture(BaseView& view, engine::Ref<Promise> promise) {
  ZevHost* host = ZevHost::Current();
  // The routine receives a counted reference, which keeps the view object in memory over the frame
  // it waits.
  if (host) host->StartPageRoutine(ReactViewShot::CaptureCamera(&AsShot(view), std::move(promise)));
}

engine::Ref<BaseView> ReactViewShotManager::createViewInstance() { return engine::New<ReactViewShot>(ReactViewName); }

}  // namespace reacthost
