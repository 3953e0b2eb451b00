/*
 * Turns image file bytes into a Bitmap and a Bitmap into PNG or JPEG bytes through the stb
 * libraries. stb has the top row first and Bitmap the bottom row, so both directions pass through
 * FlipRows. Decoding checks the size in the header before it loads the pixels; both encoders take
 * checked, flipped bytes from TopFirst and collect their output through Append.
 */
#include "engine/content/ImageCodec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/base/Error.h"

namespace engine {
namespace {

static_assert(sizeof(Color32) == 4, "pixels are handed to the codec as they lie");

/// Turns rows top first into bottom first, or back.
void FlipRows(uint8_t* pixels, int width, int height) {
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> spare(row);
  // An odd height leaves the middle row where it is: of 5 rows, 0 swaps with 4 and 1 with 3.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* top = pixels + row * y;
    uint8_t* bottom = pixels + row * (height - 1 - y);
    std::memcpy(spare.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, spare.data(), row);
  }
}

// A writer may call this several times for one image, so it must add to the string and not replace
// it.
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

/// The rows top first, as the writers want them.
std::vector<uint8_t> TopFirst(const Bitmap& bitmap) {
  if (bitmap.width <= 0 || bitmap.height <= 0) Fail("an empty image cannot be written");
  if (bitmap.width > Bitmap::kLargestSide || bitmap.height > Bitmap::kLargestSide)
    Fail("an image of {}x{} is larger than {} pixels a side", bitmap.width, bitmap.height, Bitmap::kLargestSide);
  // The signs were checked above; a negative side would become a huge size_t here. The match keeps
  // FlipRows within the buffer.
  if (bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * bitmap.height)
    Fail("an image of {}x{} has {} pixels", bitmap.width, bitmap.height, bitmap.pixels.size());
  std::vector<uint8_t> bytes(bitmap.pixels.size() * 4);
  std::memcpy(bytes.data(), bitmap.pixels.data(), bytes.size());
  FlipRows(bytes.data(), bitmap.width, bitmap.height);
  return bytes;
}

}  // namespace

Bitmap DecodeImage(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > INT32_MAX) Fail("{} bytes are no image", bytes.size());
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  // The size is checked before anything is allocated for the pixels.
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) Fail("no image: {}", stbi_failure_reason());
  if (width <= 0 || height <= 0 || width > Bitmap::kLargestSide || height > Bitmap::kLargestSide)
    Fail("an image of {}x{} is larger than {} pixels a side", width, height, Bitmap::kLargestSide);
  // Both sides can pass the check above and still make too many pixels: 8192 by 2048 is exactly
  // 16777216 and passes, 8192 by 2049 does not.
  if (int64_t{width} * height > Bitmap::kMostDecodedPixels)
    Fail("an image of {}x{} has more than {} pixels in all", width, height, Bitmap::kMostDecodedPixels);
  // The 4 asks for four channels whatever the file has, which FlipRows and the copy into Color32
  // rely on; `channels` gets the file's own count. The pointer frees stb's buffer on a throw too.
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(data, length, &width, &height, &channels, 4), &stbi_image_free);
  if (!pixels) Fail("the image is corrupt: {}", stbi_failure_reason());
  FlipRows(pixels.get(), width, height);
  Bitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.pixels.resize(static_cast<size_t>(width) * height);
  std::memcpy(bitmap.pixels.data(), pixels.get(), bitmap.pixels.size() * 4);
  return bitmap;
}

std::string EncodePng(const Bitmap& bitmap) {
  const std::vector<uint8_t> rows = TopFirst(bitmap);
  std::string png;
  if (!stbi_write_png_to_func(&Append, &png, bitmap.width, bitmap.height, 4, rows.data(), bitmap.width * 4))
    Fail("the image could not be written as PNG");
  return png;
}

std::string EncodeJpeg(const Bitmap& bitmap, int quality) {
  const std::vector<uint8_t> rows = TopFirst(bitmap);
  std::string jpeg;
  if (!stbi_write_jpg_to_func(&Append, &jpeg, bitmap.width, bitmap.height, 4, rows.data(), std::clamp(quality, 1, 100)))
    Fail("the image could not be written as JPEG");
  return jpeg;
}

}  // namespace engine
