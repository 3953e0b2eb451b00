// Pictures from bundles, downloads and the fog's saved masks. The codec checks the size before it makes room for the
// pixels, so a small file never asks for more than the largest picture.
#include <cstdlib>

#include "engine/base/Error.h"
#include "engine/content/ImageCodec.h"
#include "fuzz/Seeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const engine::Bitmap image = engine::DecodeImage({reinterpret_cast<const char*>(data), size});
    if (image.width <= 0 || image.height <= 0 || image.width > engine::Bitmap::kLargestSide ||
        image.height > engine::Bitmap::kLargestSide ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
      std::abort();
    }
  } catch (const engine::Error&) {
  }
  return 0;
}

std::vector<std::string> MakeSeeds() {
  engine::Bitmap mask;
  mask.width = 8;
  mask.height = 4;
  for (int pixel = 0; pixel < 32; ++pixel) {
    const auto shade = static_cast<uint8_t>(pixel * 8);
    mask.pixels.push_back({shade, shade, shade, 255});
  }
  return {engine::EncodePng(mask), engine::EncodeJpeg(mask)};
}
