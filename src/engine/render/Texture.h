#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ImageCodec.h"
#include "engine/render/GpuName.h"
#include "engine/scene/Asset.h"

namespace engine {

enum class TextureFormat {
  RGBA32,
  /// One byte a pixel, which reads and draws as white with that alpha.
  Alpha8,
};
enum class WrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear };

/// An image that can be drawn. Pixel (0, 0) and UV (0, 0) are its lower left corner.
///
/// Every texture can be read: one whose pixels are only on the GPU fetches them when asked. Changed pixels show after
/// Apply. A texture may be made on any thread; from its first drawing on it belongs to the main one.
class Texture : public Asset {
 public:
  static void Reflect(Class<Texture>& type);

  /// Clear pixels. Throws unless both sides are 0 to Bitmap::kLargestSide.
  Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);
  /// Its memory is given up once the GPU has the pixels.
  explicit Texture(Bitmap bitmap, bool mipmaps = false);

  static Texture& White();
  static Texture& Black();
  static Texture& Gray();
  /// A flat normal map.
  static Texture& Bump();
  /// The checkerboard that is drawn in place of a texture that is missing.
  static Texture& Placeholder();

  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureFormat Format() const { return format_; }
  bool HasMipmaps() const { return mipmaps_; }

  /// Coordinates outside follow `wrapMode`.
  Color GetPixel(int x, int y);
  Color GetPixelBilinear(float u, float v);
  Bitmap GetPixels();
  /// A pixel outside is ignored.
  void SetPixel(int x, int y, Color color);
  /// All of them, or throws.
  void SetPixels(std::span<const Color32> pixels);
  /// A block, in the texture's format, the bottom row first. Throws unless it lies inside and `bytes` fills it.
  void SetBlock(int x, int y, int width, int height, std::span<const uint8_t> bytes);
  /// Copies `area` of the active render target, or of the screen, to (x, y). What lies outside either is left out.
  void ReadPixels(Rect area, int x = 0, int y = 0);
  /// Only the rows that changed go to the GPU, when the texture is next drawn.
  void Apply();

  /// Clear pixels of another size.
  void Resize(int width, int height);
  /// Takes the size and pixels of a PNG or JPEG file. False, and nothing changes, when it is neither.
  bool LoadImage(std::string_view bytes);
  std::string EncodeToPNG() { return EncodePng(GetPixels()); }
  std::string EncodeToJPG(int quality = 75) { return EncodeJpeg(GetPixels(), quality); }

  WrapMode wrapMode = WrapMode::Repeat;
  FilterMode filterMode = FilterMode::Bilinear;

 protected:
  struct OnGpuOnly {};
  Texture(int width, int height, OnGpuOnly);

  void OnDestroy() override;
  /// Gives up the pixels, in memory and on the GPU.
  virtual void Discard();

 private:
  friend class Device;

  struct Rows {
    int first = 0;
    int end = 0;

    void Include(Rows other);
  };

  int PixelSize() const { return format_ == TextureFormat::Alpha8 ? 1 : 4; }
  void SetSize(int width, int height);
  void Take(Bitmap bitmap);
  /// The pixels in memory, fetched or made when there are none.
  uint8_t* Bytes();
  Color32 Load(int x, int y);
  void Store(int x, int y, Color32 color);
  /// Brings the GPU's copy, which is bound, up to date.
  void Upload();

  int width_ = 0;
  int height_ = 0;
  TextureFormat format_ = TextureFormat::RGBA32;
  bool mipmaps_ = false;
  bool keepsBytes_ = true;
  bool allocated_ = false;
  std::vector<uint8_t> bytes_;
  Rows changed_;
  Rows applied_;
  /// The wrap and filter modes that the GPU has.
  int sampling_ = -1;
  GpuName gpu_{GpuName::kTexture};
};

}  // namespace engine
