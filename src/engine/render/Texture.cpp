/*
 * Holds an image as bytes in memory, as a GL texture or as both, and moves the pixels between the
 * two when needed. Writes go to memory through Bytes and widen changed_; Apply moves that range to
 * applied_, and Upload sends the applied rows to GL. Upload may then drop the bytes, and Bytes
 * reads them back from the GPU on the next access. SetSize starts the cycle again by emptying the
 * bytes and clearing allocated_.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Error.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/render/Device.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

void CheckSides(int width, int height) {
  if (width < 0 || height < 0 || width > Bitmap::kLargestSide || height > Bitmap::kLargestSide)
    Fail("a texture of {}x{} pixels is not possible (sides of 0 to {})", width, height, Bitmap::kLargestSide);
}

int Wrap(int value, int size, WrapMode mode) {
  if (size <= 0) return 0;
  if (mode == WrapMode::Clamp) return Clamp(value, 0, size - 1);
  // The remainder takes the sign of the value, so negative results are shifted up: with size 4, -1
  // gives -1 and then 3, and -4 gives 0.
  const int wrapped = value % size;
  return wrapped < 0 ? wrapped + size : wrapped;
}

Ref<Texture> Filled(Color32 color, std::string name) {
  Bitmap bitmap{.width = 4, .height = 4};
  bitmap.pixels.assign(16, color);
  auto texture = New<Texture>(std::move(bitmap));
  texture->name = std::move(name);
  return texture;
}

// These Refs keep the stock textures alive for the callers of White and its siblings, who get
// plain references.
struct StockTextures {
  Ref<Texture> white = Filled({255, 255, 255, 255}, "White");
  Ref<Texture> black = Filled({0, 0, 0, 255}, "Black");
  Ref<Texture> gray = Filled({128, 128, 128, 255}, "Gray");
  Ref<Texture> bump = Filled({128, 128, 255, 255}, "Bump");
  Ref<Texture> placeholder = [] {
    constexpr int kSide = 16;
    Bitmap bitmap{.width = kSide, .height = kSide};
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        // Cells are 4 pixels wide: (5, 2) gives 1 + 0, which is odd and black, while (5, 6) gives
        // 1 + 1, which is even and magenta.
        const bool odd = ((x / 4) + (y / 4)) % 2 != 0;
        bitmap.pixels.push_back(odd ? Color32{0, 0, 0, 255} : Color32{255, 0, 255, 255});
      }
    }
    auto texture = New<Texture>(std::move(bitmap));
    texture->filterMode = FilterMode::Point;
    texture->name = "Placeholder";
    return texture;
  }();
};

StockTextures& Stock() { return Singleton<StockTextures>(); }

}  // namespace

// Grows to the one range that spans both, with the rows between them: {2, 3} and {7, 8} give {2,
// 8}. Empty ranges are sorted out first, as the 0 in a default {0, 0} would otherwise pull the
// start down to row 0.
void Texture::Rows::Include(Rows other) {
  if (other.end <= other.first) return;
  if (end <= first) {
    *this = other;
    return;
  }
  first = std::min(first, other.first);
  end = std::max(end, other.end);
}

Texture::Texture(int width, int height, TextureFormat format, bool mipmaps) : format_(format), mipmaps_(mipmaps) {
  CheckSides(width, height);
  SetSize(width, height);
}

Texture::Texture(Bitmap bitmap, bool mipmaps) : mipmaps_(mipmaps) {
  CheckSides(bitmap.width, bitmap.height);
  Take(std::move(bitmap));
  keepsBytes_ = false;
}

Texture::Texture(int width, int height, OnGpuOnly) : keepsBytes_(false) {
  CheckSides(width, height);
  SetSize(width, height);
}

Texture& Texture::White() { return *Stock().white; }
Texture& Texture::Black() { return *Stock().black; }
Texture& Texture::Gray() { return *Stock().gray; }
Texture& Texture::Bump() { return *Stock().bump; }
Texture& Texture::Placeholder() { return *Stock().placeholder; }

// With allocated_ cleared, Upload defines new storage instead of writing rows into storage of the
// old size, and Bytes does not fetch pixels that belong to that size.
void Texture::SetSize(int width, int height) {
  width_ = width;
  height_ = height;
  bytes_.clear();
  allocated_ = false;
  changed_ = {};
  applied_ = {};
}

void Texture::Take(Bitmap bitmap) {
  // Checked before SetSize, so that a bitmap that does not fit its own sides leaves the texture as
  // it was.
  if (bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * bitmap.height)
    Fail("the image has {} pixels where {}x{} were expected", bitmap.pixels.size(), bitmap.width, bitmap.height);
  SetSize(bitmap.width, bitmap.height);
  format_ = TextureFormat::RGBA32;
  bytes_.resize(bitmap.pixels.size() * 4);
  if (!bytes_.empty()) std::memcpy(bytes_.data(), bitmap.pixels.data(), bytes_.size());
  // The rows count as applied and not as changed, so the image needs no Apply and Upload is free
  // to drop the bytes.
  applied_ = {0, height_};
}

// The bytes count as present when their number fits the size, such as 32 for 4x2 pixels in RGBA32.
// Otherwise they come from the GPU if it has storage for this texture, or start as zeros. For a
// texture without pixels the sizes match at once and the pointer may be null, so callers deal with
// that case first.
uint8_t* Texture::Bytes() {
  const size_t size = static_cast<size_t>(width_) * height_ * PixelSize();
  if (bytes_.size() == size) return bytes_.data();
  Device* device = Device::Get();
  if (device && allocated_ && gpu_ && size > 0) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width_) * height_ * 4);
    if (auto* target = dynamic_cast<RenderTexture*>(this)) {
      device->ReadPixels(target, 0, 0, width_, height_, rgba.data());
    } else {
      device->ReadTexture(*this, rgba.data());
    }
    if (format_ == TextureFormat::Alpha8) {
      bytes_.resize(size);
      // Upload keeps the alpha in the red channel of a one-channel texture, so red is the byte to
      // take from each four.
      for (size_t i = 0; i < size; ++i) bytes_[i] = rgba[i * 4];
    } else {
      bytes_ = std::move(rgba);
    }
  } else {
    bytes_.assign(size, 0);
  }
  return bytes_.data();
}

// Does not check the coordinates: GetPixel wraps them and ReadPixels clips them beforehand. With a
// width of 4, pixel (1, 2) has index 9 and starts at byte 36 in RGBA32.
Color32 Texture::Load(int x, int y) {
  const uint8_t* bytes = Bytes();
  const size_t index = static_cast<size_t>(y) * width_ + x;
  if (format_ == TextureFormat::Alpha8) return {255, 255, 255, bytes[index]};
  const uint8_t* pixel = bytes + index * 4;
  return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void Texture::Store(int x, int y, Color32 color) {
  uint8_t* bytes = Bytes();
  const size_t index = static_cast<size_t>(y) * width_ + x;
  if (format_ == TextureFormat::Alpha8) {
    bytes[index] = color.a;
  } else {
    std::memcpy(bytes + index * 4, &color, 4);
  }
  // Changes are tracked by whole rows, so one pixel at y 5 marks {5, 6}.
  changed_.Include({y, y + 1});
}

Color Texture::GetPixel(int x, int y) {
  if (width_ == 0 || height_ == 0) return Color::Clear();
  return Load(Wrap(x, width_, wrapMode), Wrap(y, height_, wrapMode)).ToColor();
}

Color Texture::GetPixelBilinear(float u, float v) {
  if (width_ == 0 || height_ == 0) return Color::Clear();
  // Pixel centres lie at halves, hence the 0.5. With a width of 4, u 0.125 gives 0, exactly column
  // 0, and u 0.5 gives 1.5, an even mix of columns 1 and 2. At u 0 the result is -0.5, which mixes
  // columns -1 and 0; GetPixel turns -1 into 3 under Repeat and into 0 under Clamp.
  const float x = u * static_cast<float>(width_) - 0.5f;
  const float y = v * static_cast<float>(height_) - 0.5f;
  const int x0 = FloorToInt(x), y0 = FloorToInt(y);
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const Color a = GetPixel(x0, y0), b = GetPixel(x0 + 1, y0);
  const Color c = GetPixel(x0, y0 + 1), d = GetPixel(x0 + 1, y0 + 1);
  return LerpUnclamped(LerpUnclamped(a, b, fx), LerpUnclamped(c, d, fx), fy);
}

Bitmap Texture::GetPixels() {
  Bitmap bitmap{.width = width_, .height = height_};
  bitmap.pixels.resize(static_cast<size_t>(width_) * height_);
  if (bitmap.pixels.empty()) return bitmap;
  if (format_ == TextureFormat::RGBA32) {
    std::memcpy(bitmap.pixels.data(), Bytes(), bitmap.pixels.size() * 4);
  } else {
    const uint8_t* bytes = Bytes();
    for (size_t i = 0; i < bitmap.pixels.size(); ++i) bitmap.pixels[i] = {255, 255, 255, bytes[i]};
  }
  return bitmap;
}

void Texture::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Store(x, y, Color32::From(color));
}

void Texture::SetPixels(std::span<const Color32> pixels) {
  if (pixels.size() != static_cast<size_t>(width_) * height_)
    Fail("{} pixels were given for a texture of {}x{}", pixels.size(), width_, height_);
  if (pixels.empty()) return;
  uint8_t* bytes = Bytes();
  if (format_ == TextureFormat::RGBA32) {
    std::memcpy(bytes, pixels.data(), pixels.size() * 4);
  } else {
    for (size_t i = 0; i < pixels.size(); ++i) bytes[i] = pixels[i].a;
  }
  changed_.Include({0, height_});
}

void Texture::SetBlock(int x, int y, int width, int height, std::span<const uint8_t> bytes) {
  // The sums are made in 64 bits, since x + width could overflow an int and then pass the test.
  if (x < 0 || y < 0 || width < 0 || height < 0 || int64_t{x} + width > width_ || int64_t{y} + height > height_)
    Fail("the block {}x{} at ({}, {}) does not lie in the texture of {}x{}", width, height, x, y, width_, height_);
  const size_t row = static_cast<size_t>(width) * PixelSize();
  if (bytes.size() != row * height) Fail("the block needs {} bytes, not {}", row * height, bytes.size());
  if (row == 0 || height == 0) return;
  // Fetches the present image first, so that the pixels around the block survive.
  uint8_t* target = Bytes();
  for (int line = 0; line < height; ++line) {
    std::memcpy(target + (static_cast<size_t>(y + line) * width_ + x) * PixelSize(), bytes.data() + line * row, row);
  }
  changed_.Include({y, y + height});
}

void Texture::ReadPixels(Rect area, int targetX, int targetY) {
  const Ref<RenderTexture> source = RenderTexture::Active();
  Device* device = Device::Get();
  // With neither a render target nor a device the source measures 0x0, so the clipping below
  // leaves nothing and the method returns.
  const int64_t sourceWidth = source ? source->Width() : device ? device->Screen().Width() : 0;
  const int64_t sourceHeight = source ? source->Height() : device ? device->Screen().Height() : 0;
  // In 64 bits, so that no edge of the area, however far out, overflows on the way.
  int64_t x = targetX, y = targetY;
  int64_t left = FloorToInt(area.x), bottom = FloorToInt(area.y);
  int64_t right = FloorToInt(area.x + area.width), top = FloorToInt(area.y + area.height);
  // What lies outside the source or this texture is left out.
  if (left < 0) x -= left, left = 0;
  // What is cut off before the source's edge moves the target by as much, so the remaining pixels
  // keep their place: bottom -3 with y 5 becomes bottom 0 with y 8.
  if (bottom < 0) y -= bottom, bottom = 0;
  right = std::min(right, sourceWidth);
  top = std::min(top, sourceHeight);
  // The reverse case: a target that starts outside this texture skips as many source pixels, so x
  // -2 with left 0 becomes x 0 with left 2.
  if (x < 0) left -= x, x = 0;
  if (y < 0) bottom -= y, y = 0;
  // Has to follow the shifts above, as it needs the final left and x. A width of 8 with x 6 has
  // room for 2 columns, so left 10 limits right to 12.
  right = std::min(right, left + (width_ - x));
  top = std::min(top, bottom + (height_ - y));
  if (right <= left || top <= bottom) return;
  // Now inside both the source and this texture.
  const int width = static_cast<int>(right - left), height = static_cast<int>(top - bottom);
  const int fromX = static_cast<int>(left), fromY = static_cast<int>(bottom);
  const int toX = static_cast<int>(x), toY = static_cast<int>(y);
  // The area is read completely before the first Store, so a render target that copies from itself
  // does not read pixels it has just overwritten.
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  if (device) {
    device->ReadPixels(source.Get(), fromX, fromY, width, height, rgba.data());
  } else if (source) {
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        const Color32 pixel = source->Load(fromX + column, fromY + row);
        std::memcpy(&rgba[(static_cast<size_t>(row) * width + column) * 4], &pixel, 4);
      }
    }
  }
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      Color32 pixel;
      std::memcpy(&pixel, &rgba[(static_cast<size_t>(row) * width + column) * 4], 4);
      Store(toX + column, toY + row, pixel);
    }
  }
}

void Texture::Apply() {
  // Joins the ranges instead of replacing the old one, because rows from an earlier Apply may
  // still wait for an Upload: {0, 2} and then {5, 6} leave {0, 6}.
  applied_.Include(changed_);
  changed_ = {};
}

void Texture::Resize(int width, int height) {
  CheckSides(width, height);
  SetSize(width, height);
}

bool Texture::LoadImage(std::string_view bytes) {
  Bitmap bitmap;
  try {
    // Decodes into a local bitmap, so a failure leaves the texture untouched. Only Error becomes
    // false; other exceptions reach the caller.
    bitmap = DecodeImage(bytes);
  } catch (const Error&) {
    return false;
  }
  Take(std::move(bitmap));
  return true;
}

void Texture::Upload() {
  const bool alpha = format_ == TextureFormat::Alpha8;
  const GLenum format = alpha ? GL_RED : GL_RGBA;
  const size_t size = static_cast<size_t>(width_) * height_ * PixelSize();
  const bool hasBytes = bytes_.size() == size && size > 0;
  if (!allocated_) {
    if (alpha) {
      // The single channel holds the alpha in red. The swizzle makes a sample read as (1, 1, 1,
      // red), which matches the white that Load returns for this format.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    // A texture of no pixels still needs storage to be sampled, as clear.
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, std::max(width_, 1), std::max(height_, 1), 0, format,
                 GL_UNSIGNED_BYTE, hasBytes ? bytes_.data() : nullptr);
    allocated_ = true;
    // The call above sent the image as a whole, so no applied rows are left to send.
    applied_ = {};
    if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
  } else if (applied_.end > applied_.first && hasBytes) {
    // Sends full rows, starting at the first applied one: for {2, 5} in an RGBA32 texture 8 wide,
    // 3 rows from byte 64 on.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, applied_.first, width_, applied_.end - applied_.first, format,
                    GL_UNSIGNED_BYTE, bytes_.data() + static_cast<size_t>(applied_.first) * width_ * PixelSize());
    applied_ = {};
    if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
  }
  // Rows that were changed but not applied may exist only in memory, so the bytes stay until those
  // rows have gone through Apply and Upload. Dropped earlier, they would come back from the GPU
  // without the changes.
  if (!keepsBytes_ && changed_.end <= changed_.first) {
    bytes_.clear();
    bytes_.shrink_to_fit();
  }
}

void Texture::OnDestroy() { Discard(); }

// The width and height stay, so a later read finds no bytes and no GPU storage and gets clear
// pixels of the same size. The recorded sampling modes went with the GL name, so sampling_ returns
// to its initial -1.
void Texture::Discard() {
  bytes_.clear();
  bytes_.shrink_to_fit();
  gpu_.Reset();
  allocated_ = false;
  sampling_ = -1;
  changed_ = {};
  applied_ = {};
}

// A member pointer does not carry C++ default arguments, so Defaults states them again after the
// method they belong to; keep them equal to those in the declarations.
void Texture::Reflect(Class<Texture>& type) {
  type.Constructor<int, int>()
      .Property("width", &Texture::Width)
      .Property("height", &Texture::Height)
      .Property("format", &Texture::Format)
      .Property("mipmaps", &Texture::HasMipmaps)
      .Field("wrapMode", &Texture::wrapMode)
      .Field("filterMode", &Texture::filterMode)
      .Method("GetPixel", &Texture::GetPixel)
      .Method("GetPixelBilinear", &Texture::GetPixelBilinear)
      .Method("SetPixel", &Texture::SetPixel)
      .Method("ReadPixels", &Texture::ReadPixels)
      .Defaults({0, 0})
      .Method("Apply", &Texture::Apply)
      .Method("Resize", &Texture::Resize)
      .Method("LoadImage", &Texture::LoadImage)
      .Method("EncodeToPNG", &Texture::EncodeToPNG)
      .Method("EncodeToJPG", &Texture::EncodeToJPG)
      .Defaults({75});
}

}  // namespace engine
