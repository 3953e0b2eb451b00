#include "reacthost/views/widgets/ReactImage.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/reflect/Class.h"
#include "engine/render/Material.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Application.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/runtime/ZevHost.h"
#include "reacthost/views/HostUtils.h"
#include "reacthost/views/IPointerEvent.h"

namespace reacthost {
namespace {

using engine::Value;

ReactImage& AsImage(BaseView& view) {
  auto* image = dynamic_cast<ReactImage*>(&view);
  if (!image) engine::Fail("view {} is not a {}", view.GetId(), ReactImageManager::ReactImageName);
  return *image;
}

}  // namespace

void LoadScript::Reflect(engine::Class<LoadScript>& type) { (void)type; }

// ImageResizeMode

engine::Rect ImageResizeMode::UVRectFor(const std::string& mode, engine::Vector2 size, engine::Vector2 textureSize) {
  const float rx = size.x / textureSize.x, ry = size.y / textureSize.y;
  const engine::Rect whole{0, 0, 1, 1};
  if (rx == ry || !std::isfinite(rx) || !std::isfinite(ry) || rx <= 0 || ry <= 0) return whole;
  if (mode == RESIZE_MODE_COVER) {
    if (rx > ry) return {0, (1 - ry / rx) / 2, 1, ry / rx};
    return {(1 - rx / ry) / 2, 0, rx / ry, 1};
  }
  if (mode == RESIZE_MODE_CONTAIN || mode == RESIZE_MODE_CENTER) {
    if (rx > ry) return {(1 - rx / ry) / 2, 0, rx / ry, 1};
    return {0, (1 - ry / rx) / 2, 1, ry / rx};
  }
  if (mode == RESIZE_MODE_REPEAT) {
    if (rx > ry) return {0, 0, rx / ry, 1};
    const float k = ry / rx;
    return {0, std::ceil(k) - k, 1, k};
  }
  return whole;
}

void ImageResizeMode::AdjustUVRect(const std::string& mode, engine::RawImage& image) {
  const engine::Ref<engine::Texture> texture = image.GetTexture();
  if (!texture) return;
  texture->wrapMode = mode == RESIZE_MODE_REPEAT ? engine::WrapMode::Repeat : engine::WrapMode::Clamp;
  const engine::Vector2 size = image.GetSceneObject().GetComponent<engine::RectTransform>()->GetRect().Size();
  image.SetUvRect(UVRectFor(mode, size, {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}));
  image.SetTexture(texture);
}

// ReactImage

ReactImage::ReactImage(const std::string& name) : realGameObject(engine::SceneObject::Create(name)) {
  realGameObject->AddComponent<engine::RectTransform>();
  engine::RawImage& image = realGameObject->AddComponent<engine::RawImage>();
  image.raycastTarget = false;
  image.SetColor({0, 0, 0, 0});
  realGameObject->AddComponent<LoadScript>();
  rawImage = &image;
}

engine::SceneObject& ReactImage::GetGameObject() {
  if (!realGameObject) engine::Fail("view {} has been destroyed", id);
  return *realGameObject;
}

void ReactImage::Destroy() {
  DestroyTexture();
  // The object goes at the end of the frame; a load that arrives before then must find the image gone already.
  rawImage = nullptr;
  if (realGameObject) engine::Destroy(realGameObject);
}

void ReactImage::SetLayout(int32_t x, int32_t y, int32_t width, int32_t height) {
  SimpleBaseView::SetLayout(x, y, width, height);
  if (imageResizeMode && rawImage && rawImage->GetTexture()) ImageResizeMode::AdjustUVRect(*imageResizeMode, *rawImage);
}

void ReactImage::Send(const std::string& eventName, Value payload) {
  ZevHost* host = ZevHost::Current();
  if (!host) return;
  const int32_t tag = id;
  const auto call = [tag, eventName, payload] {
    if (ZevHost* current = ZevHost::Current())
      current->CallJSFunction("RCTEventEmitter", "receiveEvent", {tag, eventName, payload});
  };
  host->AfterOneFrame(call);
}

void ReactImage::SetNetworkUri(const std::string& source) {
  if (source.empty()) return;
  if (!rawImage) return ZevHost::LogIfAny("rawImage is null, return");
  ZevHost* host = ZevHost::Current();
  if (!host) return;
  if (isListenOnLoadStart) Send(sOnLoadStartEventName, Value::Map());
  const engine::Handle<ReactImage> self(this);
  const auto alive = [self] { return self && self->rawImage; };
  engine::Action<float> progress;
  if (isListenOnProgress) {
    progress = [self, alive](float fraction) {
      if (!alive() || !self->isListenOnProgress) return;
      const Value payload = Value::Map();
      payload.Set("loaded", fraction);
      payload.Set("total", 1);
      self->Send(sOnProgressEventName, payload);
    };
  }
  host->LoadViewTexture(
      source,
      [self, alive, source](engine::Ref<engine::Texture> texture) {
        if (alive()) self->OnLoaded(source, std::move(texture));
      },
      [self, alive](const std::string& text) {
        if (!alive()) return;
        if (self->isListenOnError) {
          const Value payload = Value::Map();
          payload.Set("error", text);
          self->Send(sOnErrorEventName, payload);
        }
        if (self->isListenOnLoadEnd) self->Send(sOnLoadEndEventName, Value::Map());
      },
      std::move(progress));
}

void ReactImage::OnLoaded(const std::string& source, engine::Ref<engine::Texture> texture) {
  DestroyTexture();
  if (!texture) {
    // The loader said yes but had no texture: there is no size to report, so the page hears of an error.
    if (isListenOnError) {
      const Value payload = Value::Map();
      payload.Set("error", fmt::format("no texture for {}", source));
      Send(sOnErrorEventName, payload);
    }
    if (isListenOnLoadEnd) Send(sOnLoadEndEventName, Value::Map());
    return;
  }
  if (isInitTransparent) {
    rawImage->SetColor(engine::Color::White());
    isInitTransparent = false;
  }
  rawImage->SetTexture(texture);
  if (imageResizeMode) ImageResizeMode::AdjustUVRect(*imageResizeMode, *rawImage);
  preUrl = source;
  if (isListenOnLoad) {
    const Value payload = Value::Map();
    payload.Set("width", texture->Width());
    payload.Set("height", texture->Height());
    payload.Set("uri", source);
    Send(sOnLoadEventName, payload);
  }
  if (isListenOnLoadEnd) Send(sOnLoadEndEventName, Value::Map());
}

void ReactImage::DestroyTexture() {
  if (!realGameObject || !rawImage) return;
  const engine::Ref<engine::Texture> texture = rawImage->GetTexture();
  if (!texture) return;
  rawImage->SetTexture(nullptr);
  if (ZevHost* host = ZevHost::Current()) host->ReleaseViewTexture(preUrl, texture);
}

void ReactImage::setResizeMode(const std::string& mode) {
  imageResizeMode = mode;
  if (!rawImage) return ZevHost::LogIfAny("rawImage is null, setResizeMode failed, return");
  if (!rawImage->GetTexture()) return ZevHost::LogIfAny("rawImage has no texture, setResizeMode");
  ImageResizeMode::AdjustUVRect(mode, *rawImage);
}

std::string ReactImage::SaveImage(const std::string& name) {
  if (!rawImage) return "";
  const engine::Ref<engine::Texture> texture = rawImage->GetTexture();
  if (!texture) {
    ZevHost::LogIfAny("saveImage: the image shows no texture");
    return "";
  }
  // The name comes from the page: it must stay inside the persistent folder.
  const std::optional<std::string> path = engine::Confine(engine::Application::PersistentFolder(), name);
  if (!path) {
    ZevHost::LogIfAny(fmt::format("saveImage: \"{}\" leaves the persistent folder, nothing written", name));
    return "";
  }
  // A picture that cannot be encoded or written answers "" like one that is not there, so that the page hears back.
  try {
    engine::WriteFile(*path, HostUtils::ConvertTex2DToByte(*texture));
  } catch (const engine::Error& error) {
    ZevHost::LogIfAny(fmt::format("saveImage: {}", error.what()));
    return "";
  }
  return *path;
}

void ReactImage::SetLongPressTime(float seconds) {
  GetGameObject().GetOrAddComponent<IPointerEvent>().SetLongPressTime(seconds);
}

void ReactImage::SetDoubleClickTime(float seconds) {
  GetGameObject().GetOrAddComponent<IPointerEvent>().SetDoubleClickTime(seconds);
}

// ReactImageManager

void ReactImageManager::Reflect(engine::Class<ReactImageManager>& type) {
  using M = ReactImageManager;
  type.NotConstructible();
  DeclareProp(type, "source", &M::setSource);
  DeclareProp(type, "resizeMode", &M::setResizeMode, ImageResizeMode::RESIZE_MODE_STRETCH);
  DeclareProp(type, "listenOnLoad", &M::setListenOnLoad);
  DeclareProp(type, "listenOnLoadEnd", &M::setListenOnLoadEnd);
  DeclareProp(type, "listenOnProgress", &M::setListenOnProgress);
  DeclareProp(type, "listenOnError", &M::setListenOnError);
  DeclareProp(type, "listenOnLoadStart", &M::setListenOnLoadStart);
  DeclareProp(type, "delayLongPress", &M::setDelayLongPress);
  DeclareProp(type, "doubleClickTime", &M::setDoubleClickTime);
}

ReactImageManager::ReactImageManager() {
  DeclareCommand("saveImage", [this](BaseView& view, const engine::ValueList& args, engine::Ref<Promise> promise) {
    if (args.size() != 1 || !args[0].IsText() || !promise) engine::Fail("saveImage takes a name and a promise");
    saveImage(view, args[0].AsText(), std::move(promise));
  });
}

engine::Value ReactImageManager::GetExportedCustomDirectEventTypeConstants() const {
  const Value events = Value::Map();
  for (const char* name :
       {sPressInEventname, sPressUpEventname, sLongPressEventname, sPressEventname, sDoubleClickEventname,
        ReactImage::sOnLoadStartEventName, ReactImage::sOnProgressEventName, ReactImage::sOnLoadEndEventName,
        ReactImage::sOnLoadEventName, ReactImage::sOnErrorEventName}) {
    const Value registration = Value::Map();
    registration.Set(sRegistration, name);
    events.Set(name, registration);
  }
  return events;
}

void ReactImageManager::setMaterial(BaseView& view, const std::string& name) {
  const engine::Handle<engine::RawImage> raw = AsImage(view).GetRawImage();
  if (!raw) return ZevHost::LogIfAny("rawImage is null, setMaterial failed, return");
  ZevHost* host = ZevHost::Current();
  raw->SetMaterial(host ? host->LoadMaterial(name) : nullptr);
}

void ReactImageManager::setMaterialInspector(BaseView& view, const engine::ValueMap& properties) {
  const engine::Handle<engine::RawImage> raw = AsImage(view).GetRawImage();
  if (!raw) return ZevHost::LogIfAny("rawImage is null, setMaterial failed, return");
  const Value* name = properties.Find("name");
  const Value* only = properties.Find("only");
  if (!name || !only) engine::Fail("materialInspector needs \"name\" and \"only\"");
  if (!name->IsText()) engine::Fail("materialInspector's name must be a string, not {}", name->KindName());
  const std::string& materialName = name->AsText();
  if (!raw->GetMaterial() || raw->GetMaterial()->name != materialName) {
    ZevHost* host = ZevHost::Current();
    engine::Ref<engine::Material> material = host ? host->LoadMaterial(materialName) : nullptr;
    if (material && only->AsBool()) {
      material = material->Clone();
      material->name = materialName;
    }
    raw->SetMaterial(material);
  }
  if (!raw->GetMaterial()) return;
  for (const auto& [key, value] : properties) {
    if (key == "name" || key == "only") continue;
    raw->GetMaterial()->SetFloat(key, value.AsFloat());
  }
  raw->SetMaterialDirty();
}

void ReactImageManager::setSource(BaseView& view, const std::string& source) { AsImage(view).SetNetworkUri(source); }
void ReactImageManager::setResizeMode(BaseView& view, const std::string& mode) { AsImage(view).setResizeMode(mode); }
void ReactImageManager::setListenOnLoad(BaseView& view, bool on) { AsImage(view).isListenOnLoad = on; }
void ReactImageManager::setListenOnLoadEnd(BaseView& view, bool on) { AsImage(view).isListenOnLoadEnd = on; }
void ReactImageManager::setListenOnProgress(BaseView& view, bool on) { AsImage(view).isListenOnProgress = on; }
void ReactImageManager::setListenOnError(BaseView& view, bool on) { AsImage(view).isListenOnError = on; }
void ReactImageManager::setListenOnLoadStart(BaseView& view, bool on) { AsImage(view).isListenOnLoadStart = on; }
void ReactImageManager::setDelayLongPress(BaseView& view, float seconds) { AsImage(view).SetLongPressTime(seconds); }
void ReactImageManager::setDoubleClickTime(BaseView& view, float seconds) { AsImage(view).SetDoubleClickTime(seconds); }

void ReactImageManager::saveImage(BaseView& view, const std::string& name, engine::Ref<Promise> promise) {
  ZevHost* host = ZevHost::Current();
  if (!host) return;
  const engine::Handle<ReactImage> image(&AsImage(view));
  host->AfterOneFrame([image, name, promise] { promise->Resolve(image ? image->SaveImage(name) : std::string()); });
}

engine::Ref<BaseView> ReactImageManager::createViewInstance() { return engine::New<ReactImage>(ReactImageName); }

// The screenshot view

ReactImageSreenShot::ReactImageSreenShot(const std::string& name) : realGameObject(engine::SceneObject::Create(name)) {
  realGameObject->AddComponent<engine::RectTransform>();
  engine::RawImage& image = realGameObject->AddComponent<engine::RawImage>();
  image.raycastTarget = true;
  rawImage = &image;
  realGameObject->SetActive(false);
  ZevHost* host = ZevHost::Current();
  if (!host) return;
  const engine::Handle<ReactImageSreenShot> self(this);
  host->StartPageRoutine([](engine::Handle<ReactImageSreenShot> view) -> engine::Routine {
    co_await engine::EndOfFrame();
    if (!view || !view->rawImage) co_return;
    view->captured = engine::ScreenCapture::ToTexture();
    view->rawImage->SetTexture(view->captured);
    view->realGameObject->SetActive(true);
  }(self));
}

engine::SceneObject& ReactImageSreenShot::GetGameObject() {
  if (!realGameObject) engine::Fail("view {} has been destroyed", id);
  return *realGameObject;
}

void ReactImageSreenShot::Destroy() {
  if (realGameObject) engine::Destroy(realGameObject);
  if (captured) engine::Destroy(captured.Get());
  captured = nullptr;
}

void ReactImageScreenShotManager::Reflect(engine::Class<ReactImageScreenShotManager>& type) { type.NotConstructible(); }

engine::Ref<BaseView> ReactImageScreenShotManager::createViewInstance() {
  return engine::New<ReactImageSreenShot>(ReactViewName);
}

}  // namespace reacthost
