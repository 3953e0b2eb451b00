#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

/// Pixels in memory, the bottom row first.
struct Bitmap {
  /// No image or texture has a longer side.
  static constexpr int kLargestSide = 8192;
  /// No image that is read has more pixels: 4096 by 4096, 64 MiB of pixels.
  static constexpr int64_t kMostDecodedPixels = int64_t{1} << 24;

  Color32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;
};

// Any thread may call these. They throw for what is no image, or an empty one.

/// Reads a PNG or JPEG file.
Bitmap DecodeImage(std::string_view bytes);
std::string EncodePng(const Bitmap& bitmap);
/// `quality` is clamped to 1 to 100.
std::string EncodeJpeg(const Bitmap& bitmap, int quality = 75);

}  // namespace engine
