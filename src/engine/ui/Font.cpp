/*
 * Turns text into positioned glyphs with HarfBuzz and draws those glyphs with FreeType into one
 * texture per font. Shape gives glyph numbers and advances; GetGlyph takes such a number, draws it
 * on first use and remembers its place in the texture; Apply then passes the new pixels on. When
 * the texture is full, Restart empties it and tells the listeners of TextureRebuilt, as places
 * given out before no longer hold. A font without a readable face still works, with boxes for its
 * glyphs.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>

#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"

namespace engine {
namespace {

/// The face that Debian's fonts-wqy-microhei installs: Latin, Cyrillic, both Chinese scripts, kana and Hangul.
constexpr const char* kBuiltInFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kAtlasSide = 1024;
/// Of the em, for the synthetic styles.
constexpr float kBoldStrength = 1.0f / 24;
// Sideways shift per unit of height: a point 20 pixels above the baseline moves 4 to the right.
constexpr float kItalicSlant = 0.2f;

struct Fonts {
  Ref<Font> builtIn;
  // Handles rather than references, so Find tests that one still leads to a font before using it.
  std::map<std::string, Handle<Font>, std::less<>> published;
  // Names already reported, so that Find logs each of them once.
  std::unordered_set<std::string> missing;
  Event<Font&> textureRebuilt;
};

bool IsBold(FontStyle style) { return style == FontStyle::Bold || style == FontStyle::BoldAndItalic; }
bool IsItalic(FontStyle style) { return style == FontStyle::Italic || style == FontStyle::BoldAndItalic; }

}  // namespace

// The FreeType and HarfBuzz state of one font, with the record of what its texture holds. A null
// face means that the font draws boxes.
struct Font::Face {
  std::string name;
  // FreeType reads the font from this memory without copying it, so it must stay unchanged for as
  // long as the face lives.
  std::string bytes;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  hb_font_t* shaper = nullptr;
  hb_buffer_t* buffer = nullptr;
  int size = -1;
  std::unordered_map<uint64_t, Glyph> glyphs;
  std::unordered_set<char32_t> missing;
  // Where the next glyph goes and how tall the current row is. Starting at 1 leaves an empty pixel
  // along the texture's edge.
  int shelfX = 1, shelfY = 1, shelfHeight = 0;
  std::vector<uint8_t> scratch;

  // Users go before what they use: the shaper holds a reference to the face, and the face belongs
  // to the library.
  ~Face() {
    if (buffer) hb_buffer_destroy(buffer);
    if (shaper) hb_font_destroy(shaper);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }

  // Face and shaper share one current size, so whatever measures, shapes or draws calls this
  // first. HarfBuzz must be told of the change, or it would go on with the old scale.
  void SetSize(int pixelSize) {
    if (!face || pixelSize == size) return;
    size = pixelSize;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    hb_ft_font_changed(shaper);
  }
};

void Font::Reflect(Class<Font>& type) {
  type.Field("fontSize", &Font::fontSize)
      .Field("dynamic", &Font::dynamic)
      .Property("texture", [](const Font& self) { return Ref<Texture>(self.AtlasTexture()); })
      .Method("HasCharacter",
              [](const Font& self, const std::string& character) {
                // Looks at the first code point of the string; an empty string gives false.
                size_t at = 0;
                return !character.empty() && self.HasCharacter(NextCodePoint(character, at));
              })
      .Static("Find", &Font::Find)
      .StaticProperty("builtIn", [] { return Ref<Font>(Font::BuiltIn()); })
      .StaticProperty("textureRebuilt", &Font::TextureRebuilt)
      .StaticField("logTextureRebuilds", &Font::logTextureRebuilds);
}

Font::Font(std::string name, std::string bytes) : face_(std::make_unique<Face>()) {
  this->name = name;
  face_->name = std::move(name);
  face_->bytes = std::move(bytes);
  texture_ = New<Texture>(kAtlasSide, kAtlasSide, TextureFormat::Alpha8);
  texture_->name = this->name + " glyphs";
  texture_->wrapMode = WrapMode::Clamp;
  if (face_->bytes.empty()) return;
  FT_Init_FreeType(&face_->library);
  if (FT_New_Memory_Face(face_->library, reinterpret_cast<const FT_Byte*>(face_->bytes.data()),
                         static_cast<FT_Long>(face_->bytes.size()), 0, &face_->face) != 0) {
    face_->face = nullptr;
    Log::Error("font \"{}\" cannot be read: its text is drawn as boxes", this->name);
    return;
  }
  face_->shaper = hb_ft_font_create_referenced(face_->face);
  face_->buffer = hb_buffer_create();
  face_->SetSize(fontSize);
}

Font::~Font() = default;

Font& Font::BuiltIn() {
  Fonts& fonts = Singleton<Fonts>();
  if (!fonts.builtIn) {
    std::optional<std::string> bytes = TryReadFile(kBuiltInFile);
    if (!bytes) Log::Error("the built-in font {} is missing: text is drawn as boxes", kBuiltInFile);
    fonts.builtIn = New<Font>(std::string(kBuiltInName), bytes.value_or(std::string()));
  }
  return *fonts.builtIn;
}

Ref<Font> Font::Find(std::string_view name) {
  Fonts& fonts = Singleton<Fonts>();
  // These names give the built-in font even if another font was published under one of them.
  if (name == kBuiltInName || name == "Arial" || name.empty()) return BuiltIn();
  if (const auto found = fonts.published.find(name); found != fonts.published.end() && found->second)
    return found->second.Get();
  if (fonts.missing.emplace(name).second) Log::Error("font \"{}\" is missing: the built-in one stands in", name);
  return BuiltIn();
}

// A later font of the same name replaces the earlier one.
void Font::Publish(Font& font) { Singleton<Fonts>().published[font.name] = font; }

Event<Font&>& Font::TextureRebuilt() { return Singleton<Fonts>().textureRebuilt; }

bool Font::HasFace() const { return face_->face != nullptr; }

bool Font::HasCharacter(char32_t character) const {
  // Index 0 is FreeType's answer for a character that the font does not map.
  return face_->face && FT_Get_Char_Index(face_->face, character) != 0;
}

Font::Metrics Font::GetMetrics(int pixelSize) const {
  if (!face_->face) {
    const auto size = static_cast<float>(pixelSize);
    return {size * 0.9f, size * -0.25f, size * 1.15f};
  }
  face_->SetSize(pixelSize);
  const FT_Size_Metrics& metrics = face_->face->size->metrics;
  // FreeType counts in 64ths of a pixel. The descender is negative below the baseline, so
  // subtracting it adds to the height.
  const float ascent = static_cast<float>(metrics.ascender) / 64;
  const float descent = static_cast<float>(metrics.descender) / 64;
  return {ascent, descent, ascent - descent};
}

void Font::Shape(std::u16string_view text, size_t start, size_t count, int pixelSize, FontStyle style,
                 std::vector<Shaped>& out) {
  const float extra = IsBold(style) ? static_cast<float>(pixelSize) * kBoldStrength : 0;
  if (!face_->face) {
    for (size_t i = start; i < start + count; ++i) {
      // The second half of a surrogate pair gets no box of its own, so the pair shows as one.
      if (text[i] >= 0xdc00 && text[i] < 0xe000 && i > start) continue;
      out.push_back({0, static_cast<uint32_t>(i), static_cast<float>(pixelSize) * 0.6f, 0, 0});
    }
    return;
  }
  face_->SetSize(pixelSize);
  hb_buffer_t* buffer = face_->buffer;
  hb_buffer_clear_contents(buffer);
  // The whole text is passed, with the range to shape, so that HarfBuzz sees the neighbouring
  // letters as context. Clusters therefore count from the start of the text, not from start.
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()), static_cast<int>(text.size()),
                      static_cast<unsigned>(start), static_cast<int>(count));
  // Set before the guess, which fills in just what is still unset.
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(face_->shaper, buffer, nullptr, 0);
  unsigned length = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &length);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &length);
  for (unsigned i = 0; i < length; ++i) {
    // Advances are in 64ths of a pixel too. Bold widens each by the amount that GetGlyph thickens
    // the outline: 1 pixel at size 24.
    out.push_back({infos[i].codepoint, infos[i].cluster, static_cast<float>(positions[i].x_advance) / 64 + extra,
                   static_cast<float>(positions[i].x_offset) / 64, static_cast<float>(positions[i].y_offset) / 64});
  }
}

void Font::NoteMissing(char32_t character) {
  if (!face_->missing.insert(character).second) return;
  Log::Warning("font \"{}\" has no glyph for U+{:04X}: a box stands in", name, static_cast<uint32_t>(character));
}

// Fills the texture in rows, with a pixel between neighbours. After a 20 by 30 glyph at (1, 1) the
// next goes to x = 22; if it does not fit the width, a new row starts at y = 32. False means no
// room is left below.
bool Font::Place(int width, int height, Vector2Int& at) {
  Face& face = *face_;
  if (face.shelfX + width + 1 > kAtlasSide) {
    face.shelfY += face.shelfHeight + 1;
    face.shelfX = 1;
    face.shelfHeight = 0;
  }
  if (width + 2 > kAtlasSide || face.shelfY + height + 1 > kAtlasSide) return false;
  at = {face.shelfX, face.shelfY};
  face.shelfX += width + 1;
  face.shelfHeight = std::max(face.shelfHeight, height);
  return true;
}

void Font::Restart() {
  face_->glyphs.clear();
  face_->shelfX = face_->shelfY = 1;
  face_->shelfHeight = 0;
  texture_->Resize(kAtlasSide, kAtlasSide);
  // Lets a holder of older glyph places notice that they are out of date.
  ++generation_;
  changed_ = true;
  if (logTextureRebuilds) Log::Info("font \"{}\" ran out of room and draws its glyphs afresh", name);
  // Comes last, so that listeners find the old glyphs forgotten and the generation already raised.
  LogFailures([this] { TextureRebuilt()(*this); });
}

// The reference points into the glyph map, which Restart clears: it must not be kept across a call
// that may draw another glyph.
const Font::Glyph& Font::GetGlyph(uint32_t glyph, int pixelSize, FontStyle style) {
  Face& face = *face_;
  // Style takes the low 8 bits, size the next 16, and the glyph number those above, so each
  // combination is drawn and kept separately.
  const uint64_t key = static_cast<uint64_t>(glyph) << 24 | static_cast<uint64_t>(pixelSize & 0xffff) << 8 |
                       static_cast<uint64_t>(style);
  if (const auto found = face.glyphs.find(key); found != face.glyphs.end()) return found->second;
  int width = 0, height = 0;
  Glyph made{};
  std::vector<uint8_t>& pixels = face.scratch;
  pixels.clear();
  if (glyph == 0 || !face.face) {
    // The open box of a missing character.
    const int stroke = std::max(1, pixelSize / 16);
    // At size 32 the box is 16 wide and 22 high with a stroke of 2; the minimum of 3 keeps a hole
    // in it at tiny sizes.
    width = std::max(3, pixelSize / 2);
    height = std::max(3, pixelSize * 7 / 10);
    pixels.assign(static_cast<size_t>(width * height), 0);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (x < stroke || y < stroke || x >= width - stroke || y >= height - stroke)
          pixels[static_cast<size_t>(y * width + x)] = 255;
      }
    }
    made.offset = {static_cast<float>(std::max(1, pixelSize / 20)), 0};
  } else {
    face.SetSize(pixelSize);
    FT_GlyphSlot slot = face.face->glyph;
    // Embedded bitmaps are refused because the synthetic styles work on outlines. If loading or
    // rendering fails, the glyph is kept with no size and is not tried again until a restart.
    if (FT_Load_Glyph(face.face, glyph, FT_LOAD_NO_BITMAP) == 0) {
      if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (IsBold(style)) FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(pixelSize * kBoldStrength * 64));
        if (IsItalic(style)) {
          FT_Matrix shear{0x10000, static_cast<FT_Fixed>(kItalicSlant * 0x10000), 0, 0x10000};
          FT_Outline_Transform(&slot->outline, &shear);
        }
      }
      if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& bitmap = slot->bitmap;
        width = static_cast<int>(bitmap.width);
        height = static_cast<int>(bitmap.rows);
        pixels.resize(static_cast<size_t>(width * height));
        // The texture's rows run upwards.
        for (int y = 0; y < height; ++y) {
          // Rows are stepped by pitch, which may differ from the width. In a glyph 10 high, bitmap
          // row 0 lands in row 9.
          const uint8_t* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
          std::copy(row, row + width, pixels.begin() + static_cast<ptrdiff_t>((height - 1 - y) * width));
        }
        // From the pen to the lower left corner: a top 12 above the baseline and a height of 15
        // give -3.
        made.offset = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top - height)};
      }
    }
  }
  made.size = {static_cast<float>(width), static_cast<float>(height)};
  // A glyph larger than the whole texture cannot be kept: it is left out rather than emptying the texture for nothing.
  if (width + 2 > kAtlasSide || height + 2 > kAtlasSide) {
    made.uv = {};
    return face.glyphs[key] = made;
  }
  // A glyph without pixels, such as a space, takes no room but is still remembered.
  if (width > 0 && height > 0) {
    Vector2Int at;
    if (!Place(width, height, at)) {
      Restart();
      if (!Place(width, height, at)) return face.glyphs[key] = Glyph{};
    }
    texture_->SetBlock(at.x, at.y, width, height, pixels);
    // In texture pixels, not fractions of its side.
    made.uv = {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(width),
               static_cast<float>(height)};
    changed_ = true;
  }
  return face.glyphs[key] = made;
}

// Belongs after a batch of GetGlyph calls: however many glyphs were added, the texture is applied
// once, and not at all if nothing changed.
void Font::Apply() {
  if (std::exchange(changed_, false)) texture_->Apply();
}

}  // namespace engine
