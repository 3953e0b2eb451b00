/*
 * Takes pictures of the screen, keeps them as textures or PNG files, and lets scripts lay further
 * pictures over them. In SharePicture a capture fills `tex`, which can then be written out or
 * copied into `save_tex` for drawing, so the capture has to finish before the other steps.
 * SharePoster skips the capture and writes the texture of an existing image. ScreenShot hides
 * objects first, captures at the end of a frame and shows them again. Both captures run as
 * routines, so their callers learn of the result through a callback, not on return.
 */
#include "ui/SharePicture.h"

#include <algorithm>
#include <cmath>

#include "assets/ResourcesHelper.h"
#include "engine/base/Clock.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/window/Screen.h"
#include "framework/data/PathManager.h"

namespace pz::framework {
namespace {

using engine::Color;
using engine::Color32;

// The file time makes the name differ from one moment to another, so callers ask once and keep the
// result; a second call would give a path that no file was written to. The folder is joined as it
// is, with no separator added.
std::string PictureName() {
  return PathManager::Path_Local_Data() + "wl" + std::to_string(engine::Clock::FileTime()) + ".png";
}

/// The screen's size in pixels now.
engine::Vector2 ScreenSize() {
  return {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
}

}  // namespace

// `tex` is created at run time and marked transient. Scripts can also reach it as the property
// `Tex`, which is given a getter only.
void SharePicture::Reflect(engine::Class<SharePicture>& type) {
  type.Field("tex", &SharePicture::tex)
      .Transient()
      .Property("Tex", [](const SharePicture& self) { return self.tex; })
      .Method("ShotScreen", &SharePicture::ShotScreen)
      .Method("SavePicture", &SharePicture::SavePicture)
      .Method("CreateSaveTexture", &SharePicture::CreateSaveTexture)
      .Method("DrawTextureToSaveTexture", &SharePicture::DrawTextureToSaveTexture)
      .Method("ClearnTexture", &SharePicture::ClearnTexture)
      .Method("JolvShare", &SharePicture::JolvShare)
      .Method("MurrelShare", &SharePicture::MurrelShare)
      .Method("MurrelMomentShare", &SharePicture::MurrelMomentShare)
      .Method("SaveImageShare", &SharePicture::SaveImageShare);
}

void SharePicture::Awake() {
  path = PictureName();
  engine::Log::Info("pic path : " + path);
  const engine::Vector2 screen = ScreenSize();
  const float ratio = 16.0f / 9.0f;
  // On a 1080 x 2400 screen the band is 1080 / (16 / 9) = 607.5 high and starts at (2400 - 607.5)
  // / 2 = 896.25, while the texture gets 607 whole rows. A 2400 x 1080 screen has a ratio of about
  // 2.22 and is taken whole.
  if (screen.x / screen.y < ratio) {
    const float band = screen.x / ratio;
    width_ = static_cast<int>(screen.x);
    height_ = static_cast<int>(band);
    shot_rect = {0, (screen.y - band) * 0.5f, screen.x, band};
  } else {
    width_ = static_cast<int>(screen.x);
    height_ = static_cast<int>(screen.y);
    shot_rect = {0, 0, screen.x, screen.y};
  }
  tex = engine::New<engine::Texture>(width_, height_);
}

void SharePicture::OnDestroy() {
  if (!path.empty()) engine::DeleteFile(path);
  tex = nullptr;
  save_tex = nullptr;
}

void SharePicture::ShotScreen(engine::Action<> func) {
  shotAction = std::move(func);
  StartRoutine(Capture());
}

engine::Routine SharePicture::Capture() {
  // The screen can be read only once the frame is drawn, so the caller's code goes on before `tex`
  // holds the picture.
  co_await engine::EndOfFrame();
  // A capture after ClearnTexture gets a texture again, of the size fixed at waking.
  if (!tex) tex = engine::New<engine::Texture>(width_, height_);
  // The band as far as it lies on the screen and in the texture: a fractional band height, or a screen that
  // shrank since, must not read past either.
  const engine::Vector2 screen = ScreenSize();
  const float x = std::max(0.0f, shot_rect.x);
  const float y = std::max(0.0f, shot_rect.y);
  const float width = std::min({shot_rect.width, static_cast<float>(tex->Width()), screen.x - x});
  // For a 607.5 high band at 896.25 this gives 607 rows. If the screen has since shrunk to a
  // height of 1200, only 1200 - 896.25 = 303.75 are left, and the read takes 303.
  const float height = std::min({std::floor(shot_rect.height), static_cast<float>(tex->Height()), screen.y - y});
  if (width >= 1 && height >= 1) tex->ReadPixels({x, y, std::floor(width), std::floor(height)}, 0, 0);
  engine::Bitmap pixels = tex->GetPixels();
  // The alpha read from the screen need not be opaque; without this the saved PNG could have
  // see-through parts.
  for (Color32& pixel : pixels.pixels) pixel.a = 255;
  tex->SetPixels(pixels.pixels);
  tex->Apply();
  if (shotAction) shotAction();
}

// The path is fixed at waking, so each save replaces the one before. With no texture, nothing is
// written.
void SharePicture::SavePicture() {
  if (!tex) return;
  engine::WriteFile(path, tex->EncodeToPNG());
}

// The copy takes its size and pixels from `tex`, so drawing on it leaves the capture itself as it
// was. Calling this again starts over from the capture and drops whatever was drawn.
void SharePicture::CreateSaveTexture(int, int) {
  if (!tex) return;
  // The copy it replaces is released with its last reference.
  save_tex = engine::New<engine::Texture>(tex->Width(), tex->Height());
  save_tex->SetPixels(tex->GetPixels().pixels);
  save_tex->Apply();
}

void SharePicture::DrawTextureToSaveTexture(engine::Ref<engine::Texture> texture, float scale, int x, int y) {
  if (!save_tex || !texture) return;
  const float w = static_cast<float>(texture->Width());
  const float h = static_cast<float>(texture->Height());
  // At scale 0 there is nothing to draw, and the sample's place would divide by zero.
  if (scale > 0 && w > 0 && h > 0) {
    // Starting at 0 for a negative `x` crops the picture instead of shifting it, since the
    // sample's place is still counted from `x`. With `x` 10, width 100 and scale 0.5, `i` runs
    // from 10 to 60, and column 35 samples at 25 / 50 = 0.5.
    for (int i = std::max(x, 0); i < save_tex->Width() && static_cast<float>(i) <= static_cast<float>(x) + w * scale;
         ++i) {
      for (int j = std::max(y, 0); j < save_tex->Height() && static_cast<float>(j) <= static_cast<float>(y) + h * scale;
           ++j) {
        const Color sample =
            texture->GetPixelBilinear(static_cast<float>(i - x) / (w * scale), static_cast<float>(j - y) / (h * scale));
        if (sample.a <= 0) continue;
        const Color under = save_tex->GetPixel(i, j);
        // The sample's alpha is the weight: a red of 0.2 under a red of 1 with alpha 0.25 becomes
        // 0.4.
        save_tex->SetPixel(i, j,
                           {engine::Lerp(under.r, sample.r, sample.a), engine::Lerp(under.g, sample.g, sample.a),
                            engine::Lerp(under.b, sample.b, sample.a), engine::Lerp(under.a, sample.a, sample.a)});
      }
    }
  }
  save_tex->Apply();
}

// Drops the capture alone; `save_tex` and the file stay. Until the next capture, SavePicture and
// CreateSaveTexture return without doing anything.
void SharePicture::ClearnTexture() { tex = nullptr; }

void SharePoster::Reflect(engine::Class<SharePoster>& type) {
  type.Field("image", &SharePoster::image)
      .Method("SavePicture", &SharePoster::SavePicture)
      .Method("DeletePic", &SharePoster::DeletePic)
      .Method("JolvShare", &SharePoster::JolvShare)
      .Method("MurrelShare", &SharePoster::MurrelShare)
      .Method("MurrelMomentShare", &SharePoster::MurrelMomentShare)
      .Method("SaveImageShare", &SharePoster::SaveImageShare);
}

void SharePoster::Awake() {
  path = PictureName();
  engine::Log::Info("pic path : " + path);
}

// The whole texture behind the sprite is encoded, not just the sprite's own rectangle.
void SharePoster::SavePicture() {
  if (!image || !image->GetSprite() || !image->GetSprite()->GetTexture()) return;
  engine::WriteFile(path, image->GetSprite()->GetTexture()->EncodeToPNG());
}

// The file may not exist, as nothing is written before SavePicture. The path is kept, so a later
// save can write it again.
void SharePoster::DeletePic() {
  if (!path.empty() && engine::FileExists(path)) engine::DeleteFile(path);
}

engine::Handle<engine::SceneObject> ScreenShot::screenClickObj;

void ScreenShot::Reflect(engine::Class<ScreenShot>& type) {
  type.Field("targetImg", &ScreenShot::targetImg)
      .Field("objectList", &ScreenShot::objectList)
      .StaticField("screenClickObj", &ScreenShot::screenClickObj)
      .Method("HideObject", &ScreenShot::HideObject)
      .Method("ShotScreen", &ScreenShot::ShotScreen)
      .Method("ClearnTexture", &ScreenShot::ClearnTexture);
}

// Runs at waking, and scripts can call it again before a new shot. With the switch off, the
// background image is disabled and the objects are left alone. With it on, the image stays enabled
// but fully transparent, so that it does not show up in its own capture.
void ScreenShot::HideObject() {
  if (targetImg) targetImg->SetEnabled(ResourcesHelper::useScreenshotBG);
  if (!ResourcesHelper::useScreenshotBG) return;
  if (targetImg) targetImg->SetColor({1, 1, 1, 0});
  for (const auto& object : objectList) {
    if (object) object->SetActive(false);
  }
  if (screenClickObj) screenClickObj->SetActive(false);
}

// No earlier state is remembered: every listed object that still exists ends up active.
void ScreenShot::ShowObjects() {
  for (const auto& object : objectList) {
    if (object) object->SetActive(true);
  }
  if (screenClickObj) screenClickObj->SetActive(true);
}

void ScreenShot::ShotScreen(engine::Action<> func) {
  shotBack = std::move(func);
  StartRoutine(Freeze());
}

engine::Routine ScreenShot::Freeze() {
  co_await engine::EndOfFrame();
  if (ResourcesHelper::useScreenshotBG) {
    // A picture already taken is kept until ClearnTexture resets the flag, so further shots only
    // show the objects and call back. The callback also runs when the switch is off, so callers
    // need not check it.
    if (!isShot) {
      if (targetImg) {
        targetImg->SetTexture(engine::ScreenCapture::ToTexture());
        targetImg->SetColor(Color::White());
      }
      isShot = true;
    }
    ShowObjects();
  }
  if (shotBack) shotBack();
}

void ScreenShot::ClearnTexture() {
  // Without a shot of its own the component leaves the image's texture untouched.
  if (!isShot) return;
  isShot = false;
  if (targetImg) targetImg->SetTexture(nullptr);
}

}  // namespace pz::framework
