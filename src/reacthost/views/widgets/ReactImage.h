#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "reacthost/views/BaseView.h"
#include "reacthost/views/BaseViewManager.h"

namespace engine {
class RawImage;
class Texture;
}  // namespace engine

namespace reacthost {

/// Marks the object of an image view.
class LoadScript final : public engine::Component {
 public:
  static void Reflect(engine::Class<LoadScript>& type);
};

/// How an image fits its texture into its rectangle, by moving the raw image's UV rectangle.
class ImageResizeMode {
 public:
  static constexpr const char* RESIZE_MODE_CONTAIN = "contain";
  static constexpr const char* RESIZE_MODE_COVER = "cover";
  static constexpr const char* RESIZE_MODE_STRETCH = "stretch";
  static constexpr const char* RESIZE_MODE_CENTER = "center";
  static constexpr const char* RESIZE_MODE_REPEAT = "repeat";

  /// The UV rectangle (x, y, width, height) for a rectangle of `size` showing a texture of `textureSize`: "cover"
  /// crops, "contain" and "center" widen past the texture, "repeat" tiles at the fitted scale, anything else
  /// stretches.
  static engine::Rect UVRectFor(const std::string& mode, engine::Vector2 size, engine::Vector2 textureSize);
  /// Sets the texture's wrap mode and the UV rectangle for the image's size, then assigns the texture again.
  static void AdjustUVRect(const std::string& mode, engine::RawImage& image);
};

/// "ZevImage": a texture named by its source, fitted by a resize mode, transparent until the first texture comes.
/// The load's life cycle goes to JavaScript as direct events, a frame late.
class ReactImage final : public SimpleBaseView {
 public:
  static constexpr const char* sOnLoadEventName = "onLoad";
  static constexpr const char* sOnLoadEndEventName = "onLoadEnd";
  static constexpr const char* sOnProgressEventName = "onProgress";
  static constexpr const char* sOnLoadStartEventName = "onLoadStart";
  static constexpr const char* sOnErrorEventName = "onError";

  explicit ReactImage(const std::string& name);

  engine::SceneObject& GetGameObject() override;
  /// Gives the texture back, then destroys the object.
  void Destroy() override;
  /// Places the view, then fits the texture to the new size.
  void SetLayout(int32_t x, int32_t y, int32_t width, int32_t height) override;

  /// Loads and shows that texture; "" does nothing. A new source does not cancel an earlier load: the last
  /// success to arrive is shown.
  void SetNetworkUri(const std::string& source);
  void setResizeMode(const std::string& mode);
  /// Gives the shown texture back to its loader and shows none.
  void DestroyTexture();
  /// Writes the shown texture as PNG under the persistent folder and returns the path; "" when there is nothing to
  /// write, the name leaves the folder or the writing fails.
  std::string SaveImage(const std::string& name);
  void SetLongPressTime(float seconds);
  void SetDoubleClickTime(float seconds);

  /// None once the object is gone.
  engine::Handle<engine::RawImage> GetRawImage() const { return rawImage; }

  bool isInitTransparent = true;
  std::optional<std::string> imageResizeMode;
  std::string preUrl;
  bool isListenOnLoad = false;
  bool isListenOnLoadEnd = false;
  bool isListenOnProgress = false;
  bool isListenOnLoadStart = false;
  bool isListenOnError = false;

 private:
  void OnLoaded(const std::string& source, engine::Ref<engine::Texture> texture);
  void Send(const std::string& eventName, engine::Value payload);

  engine::Handle<engine::SceneObject> realGameObject;
  engine::Handle<engine::RawImage> rawImage;
};

class ReactImageManager final : public BaseViewManager {
 public:
  static void Reflect(engine::Class<ReactImageManager>& type);
  static constexpr const char* ReactImageName = "ZevImage";

  ReactImageManager();

  std::string GetName() const override { return ReactImageName; }
  /// The five touch events, then the five load events.
  engine::Value GetExportedCustomDirectEventTypeConstants() const override;
  void setMaterial(BaseView& view, const std::string& name) override;
  /// {"name", "only", float properties...}: takes that material (a private copy when "only") and sets the floats.
  void setMaterialInspector(BaseView& view, const engine::ValueMap& properties) override;

  void setSource(BaseView& view, const std::string& source);
  void setResizeMode(BaseView& view, const std::string& mode);
  void setListenOnLoad(BaseView& view, bool on);
  void setListenOnLoadEnd(BaseView& view, bool on);
  void setListenOnProgress(BaseView& view, bool on);
  void setListenOnError(BaseView& view, bool on);
  void setListenOnLoadStart(BaseView& view, bool on);
  void setDelayLongPress(BaseView& view, float seconds);
  void setDoubleClickTime(BaseView& view, float seconds);
  /// Resolves one frame later with what SaveImage gives.
  void saveImage(BaseView& view, const std::string& name, engine::Ref<Promise> promise);

 protected:
  engine::Ref<BaseView> createViewInstance() override;
};

/// "ZevImageScreenShot": shows what the screen showed at the end of the frame in which it was made, and blocks the
/// touches to what lies under it.
class ReactImageSreenShot final : public SimpleBaseView {
 public:
  explicit ReactImageSreenShot(const std::string& name);

  engine::SceneObject& GetGameObject() override;
  /// Destroys the captured texture with the object.
  void Destroy() override;

 private:
  engine::Handle<engine::SceneObject> realGameObject;
  engine::Handle<engine::RawImage> rawImage;
  engine::Ref<engine::Texture> captured;
};

class ReactImageScreenShotManager final : public BaseViewManager {
 public:
  static void Reflect(engine::Class<ReactImageScreenShotManager>& type);
  static constexpr const char* ReactViewName = "ZevImageScreenShot";

  std::string GetName() const override { return ReactViewName; }

 protected:
  engine::Ref<BaseView> createViewInstance() override;
};

}  // namespace reacthost
