#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/render/Texture.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// A typeface whose glyphs are drawn into one texture as they are needed, at any size and in four styles; bold and
/// italic are made from the one face.
///
/// A face that cannot be read, and a character that the face lacks, are logged once and drawn as an open box.
/// When the texture is full it starts afresh and TextureRebuilt is raised, so that texts draw themselves again.
class Font final : public Asset {
 public:
  static void Reflect(Class<Font>& type);

  /// The name under which the client's built-in face is found.
  static constexpr std::string_view kBuiltInName = "Arial.ttf";

  /// From the bytes of a TrueType or OpenType file or collection.
  Font(std::string name, std::string bytes);
  ~Font() override;

  /// The built-in face, the same one each time: the installed free face with Latin and Chinese glyphs.
  static Font& BuiltIn();
  /// The built-in face for kBuiltInName; else the one a script or content published under that name; else logged
  /// once, and the built-in one.
  static Ref<Font> Find(std::string_view name);
  static void Publish(Font& font);

  /// Raised with the font whose texture started afresh.
  static Event<Font&>& TextureRebuilt();
  /// When off, a texture that starts afresh is not logged.
  static inline bool logTextureRebuilds = true;

  bool HasFace() const;
  bool HasCharacter(char32_t character) const;
  Texture& AtlasTexture() const { return *texture_; }
  /// Counts each time the texture started afresh; glyph places from an older one are stale.
  int Generation() const { return generation_; }

  /// Glyphs come in this size when a text asks for size 0.
  int fontSize = 16;
  /// Whether glyphs are drawn on demand; always so here, kept for content that sets it.
  bool dynamic = true;

  // For the text generator.

  struct Metrics {
    float ascent, descent, lineHeight;
  };
  struct Glyph {
    /// In the texture's pixels; empty for a blank.
    Rect uv;
    /// From the pen to the lower left corner, and the size, in pixels at the size it was drawn.
    Vector2 offset, size;
  };
  struct Shaped {
    uint32_t glyph;
    /// The first UTF-16 unit of the text that it stands for.
    uint32_t cluster;
    float advance;
    float offsetX, offsetY;
  };
  Metrics GetMetrics(int pixelSize) const;
  /// Shapes units [start, start + count) of `text`, at that size. Clusters count in `text`.
  void Shape(std::u16string_view text, size_t start, size_t count, int pixelSize, FontStyle style,
             std::vector<Shaped>& out);
  /// Draws it into the texture when it is not there yet. Glyph 0 is the open box.
  const Glyph& GetGlyph(uint32_t glyph, int pixelSize, FontStyle style);
  /// Logs a missing character once.
  void NoteMissing(char32_t character);
  /// Sends drawn glyphs to the GPU.
  void Apply();

 private:
  struct Face;

  void Restart();
  bool Place(int width, int height, Vector2Int& at);

  std::unique_ptr<Face> face_;
  Ref<Texture> texture_;
  int generation_ = 0;
  bool changed_ = false;
};

}  // namespace engine
