#pragma once

#include <string>

#include "engine/base/Math.h"
#include "reacthost/views/BaseView.h"
#include "reacthost/views/BaseViewManager.h"

namespace engine {
class Camera;
class RenderTexture;
class Routine;
}  // namespace engine

namespace reacthost {

class Promise;

/// "ZevViewShot": draws its child views off screen, under a canvas of its own that a private camera draws only
/// while a capture runs, and writes them as a PNG file on request. The children never show on the page.
class ReactViewShot final : public SimpleBaseView {
 public:
  explicit ReactViewShot(const std::string& name);

  engine::SceneObject& GetGameObject() override;
  /// The object under the private canvas that holds the child views.
  engine::SceneObject& GetContentObject() override;
  /// The own object, then the canvas, the camera and the content.
  void Destroy() override;
  /// Sizes the content from the canvas's bottom-left corner and makes that the rectangle to capture; x and y are
  /// ignored, and the own object gets no layout.
  void SetLayout(int32_t x, int32_t y, int32_t width, int32_t height) override;

  void SetCameraDepth(float depth);
  /// {"x", "y", "z"}, each needed.
  void SetCameraPosition(const engine::ValueMap& position);
  void SetCameraRotation(const engine::ValueMap& rotation);
  /// A frame after the call, draws the children and writes them under the persistent folder; resolves with the
  /// file's path. Whatever happens, the camera and canvas are put away again; a failure leaves the promise open.
  /// The routine keeps the view, which it finds destroyed when the view went meanwhile.
  static engine::Routine CaptureCamera(engine::Ref<ReactViewShot> self, engine::Ref<Promise> promise);
  /// Local time in 100-microsecond units, "_", six random digits, ".png".
  static std::string ScreenNameGenerate();

  engine::Handle<engine::Camera> GetCamera() const { return cam; }
  engine::Handle<engine::SceneObject> GetRootObject() const { return rootObject; }
  engine::Rect shotRect{0, 0, 0, 0};

 private:
  void SetPartsActive(bool active);
  /// Puts the canvas and the camera away once no other capture still waits to draw.
  void EndCapture();
  /// The game's optional set-up of the camera before it draws.
  static void CallCardSetup(engine::Camera& camera, engine::RenderTexture& target, int width, int height);

  engine::Handle<engine::SceneObject> realGameObject;
  engine::Handle<engine::SceneObject> rootObject;
  engine::Handle<engine::SceneObject> rootViewObject;
  engine::Handle<engine::SceneObject> cameraObject;
  engine::Handle<engine::Camera> cam;
  /// Captures started and not yet ended.
  int capturesRunning = 0;
};

class ReactViewShotManager final : public BaseViewManager {
 public:
  static void Reflect(engine::Class<ReactViewShotManager>& type);
  static constexpr const char* ReactViewName = "ZevViewShot";

  ReactViewShotManager();

  std::string GetName() const override { return ReactViewName; }
  void setCameraDepth(BaseView& view, float depth);
  void setCameraPosition(BaseView& view, const engine::ValueMap& position);
  void setCameraRotation(BaseView& view, const engine::ValueMap& rotation);
  void capture(BaseView& view, engine::Ref<Promise> promise);

 protected:
  engine::Ref<BaseView> createViewInstance() override;
};

}  // namespace reacthost
