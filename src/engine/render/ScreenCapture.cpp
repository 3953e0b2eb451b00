/*
 * Copies the screen's pixels from the device into a bitmap, and from there into a texture or
 * picture files. Both texture paths and the file writer go through Read. ToFile only queues a
 * path; WritePendingCaptures later takes the whole queue, reads the screen once and encodes that
 * one picture for each path.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/render/Device.h"
#include "engine/window/Screen.h"

namespace engine {
namespace {

struct PendingCaptures {
  std::vector<std::string> paths;
};

bool EndsWith(std::string_view text, std::string_view end) {
  // Only `text` is lowered, so `end` must be given in lower case. The size check comes first
  // because the subtraction is unsigned.
  return text.size() >= end.size() && ToLower(text.substr(text.size() - end.size())) == end;
}

}  // namespace

Bitmap ScreenCapture::Read() {
  const Vector2Int size = Screen::Size();
  return Read({0, 0, static_cast<float>(size.x), static_cast<float>(size.y)});
}

Bitmap ScreenCapture::Read(Rect area) {
  const Vector2Int size = Screen::Size();
  // The far edges are clamped from the near ones up, so a negative size gives 0 and not a negative
  // count. On a screen 100 wide, x = -10.5 with width 30 gives left 0 and right 19.
  const int left = Clamp(FloorToInt(area.x), 0, size.x), bottom = Clamp(FloorToInt(area.y), 0, size.y);
  const int right = Clamp(FloorToInt(area.x + area.width), left, size.x);
  const int top = Clamp(FloorToInt(area.y + area.height), bottom, size.y);
  Bitmap bitmap{.width = right - left, .height = top - bottom};
  bitmap.pixels.assign(static_cast<size_t>(bitmap.width) * bitmap.height, Color32{0, 0, 0, 255});
  Device* device = Device::Get();
  if (!device || bitmap.pixels.empty()) return bitmap;
  RenderTexture& screen = device->Screen();
  device->ReadPixels(&screen, left, bottom, bitmap.width, bitmap.height,
                     reinterpret_cast<uint8_t*>(bitmap.pixels.data()));
  for (Color32& pixel : bitmap.pixels) pixel.a = 255;
  return bitmap;
}

Ref<Texture> ScreenCapture::ToTexture() {
  Bitmap bitmap = Read();
  if (bitmap.pixels.empty()) return New<Texture>(0, 0);
  return New<Texture>(std::move(bitmap));
}

void ScreenCapture::ToFile(std::string path) { Singleton<PendingCaptures>().paths.push_back(std::move(path)); }

void WritePendingCaptures() {
  std::vector<std::string> paths;
  // The swap empties the queue before anything is written, so a path that fails is not tried again
  // at the next call.
  paths.swap(Singleton<PendingCaptures>().paths);
  if (paths.empty()) return;
  const Bitmap picture = ScreenCapture::Read();
  for (const std::string& path : paths) {
    // Caught for each path, so that one failure does not keep the others from being written.
    try {
      const bool jpeg = EndsWith(path, ".jpg") || EndsWith(path, ".jpeg");
      AtomicFile file(path);
      file.Write(jpeg ? EncodeJpeg(picture) : EncodePng(picture));
      file.Commit();
    } catch (const std::exception& error) {
      Log::Error("the screen could not be written to {}: {}", path, error.what());
    }
  }
}

void ScreenCapture::Reflect(Class<ScreenCapture>& type) {
  type.Static("ToTexture", &ScreenCapture::ToTexture)
      .Static("ToFile", &ScreenCapture::ToFile)
      .Static("ReadPixels", [](Rect area) {
        Bitmap bitmap = ScreenCapture::Read(area);
        if (bitmap.pixels.empty()) return New<Texture>(bitmap.width, bitmap.height);
        return New<Texture>(std::move(bitmap));
      });
}

}  // namespace engine
