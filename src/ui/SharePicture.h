#pragma once

#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"

namespace pz::framework {

/// Captures a full-width 16:9 band of the screen (all of it when the screen is 16:9 or wider) for sharing, writes it
/// as a PNG file and composites pictures onto a copy. The band and the texture's size are fixed when it wakes; a
/// capture after the screen shrank reads what is left of the band. Its file goes when it does.
class SharePicture final : public engine::Component {
 public:
  static void Reflect(engine::Class<SharePicture>& type);

  using ShareCallback = engine::Action<bool, int>;

  void ShotScreen(engine::Action<> func);
  void SavePicture();
  void CreateSaveTexture(int width, int height);
  /// Blends `texture`, scaled, onto the copy with its lower left at (x, y).
  void DrawTextureToSaveTexture(engine::Ref<engine::Texture> texture, float scale, int x, int y);
  void ClearnTexture();
  void JolvShare(ShareCallback) {}
  void MurrelShare(ShareCallback) {}
  void MurrelMomentShare(ShareCallback) {}
  void SaveImageShare(ShareCallback) {}

  engine::Ref<engine::Texture> tex;
  engine::Rect shot_rect;
  engine::Ref<engine::Texture> save_tex;
  engine::Action<> shotAction;
  std::string path;

 private:
  void Awake() override;
  void OnDestroy() override;
  engine::Routine Capture();

  int width_ = 0;
  int height_ = 0;
};

/// Writes the sprite of a UI image as a PNG file for sharing; the file goes when it does.
class SharePoster final : public engine::Component {
 public:
  static void Reflect(engine::Class<SharePoster>& type);

  void SavePicture();
  void DeletePic();
  void JolvShare(SharePicture::ShareCallback) {}
  void MurrelShare(SharePicture::ShareCallback) {}
  void MurrelMomentShare(SharePicture::ShareCallback) {}
  void SaveImageShare(SharePicture::ShareCallback) {}

  engine::Handle<engine::Image> image;
  std::string path;

 private:
  void Awake() override;
  void OnDestroy() override { DeletePic(); }
};

/// Freezes the screen into a background image, taken while chosen objects are hidden, when the resources' switch
/// `useScreenshotBG` is on.
class ScreenShot final : public engine::Component {
 public:
  static void Reflect(engine::Class<ScreenShot>& type);

  void HideObject();
  void ShotScreen(engine::Action<> func);
  void ClearnTexture();

  engine::Handle<engine::RawImage> targetImg;
  std::vector<engine::Handle<engine::SceneObject>> objectList;
  bool isShot = false;
  engine::Action<> shotBack;
  static engine::Handle<engine::SceneObject> screenClickObj;

 private:
  void Awake() override { HideObject(); }
  void OnDestroy() override { ClearnTexture(); }
  engine::Routine Freeze();
  void ShowObjects();
};

}  // namespace pz::framework
