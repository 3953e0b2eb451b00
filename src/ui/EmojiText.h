#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"

namespace pz::framework {

/// An emoji's square cell in the emoji atlas, in the atlas's texture coordinates: lower left corner and side.
struct EmojiInfo {
  float x = 0;
  float y = 0;
  float size = 0;
};

/// A text that shows emoji written as tags such as "[smile]". Each tag is laid out as "%%"; the first sign's quad
/// becomes a square emoji quad whose second texture coordinates point into the emoji atlas, and the second is
/// dropped. A shader that reads the second coordinates, such as "UI/Emoji", draws them.
///
/// The emoji table is the text asset "CommonData/" + name from the bundle "commondata", read once: a header line,
/// then one tab-separated line per emoji with the tag in field 1 and x, y and size in fields 3 to 5. The name is the
/// `emojiData` of an EmojiTextHelper beside it, or "emoji".
class EmojiText final : public engine::Text {
 public:
  static void Reflect(engine::Class<EmojiText>& type);

  static constexpr float ICON_SCALE_OF_DOUBLE_SYMBOLE = 1.8f;

  /// The text with every tag replaced by "%%".
  std::string emojiText() const;
  float PreferredWidth() override;
  float PreferredHeight() override;

  /// Parses a table; malformed lines and repeated tags are logged and passed over.
  static std::map<std::string, EmojiInfo> ParseTable(std::string_view table);

 protected:
  void OnPopulateMesh(engine::VertexHelper& mesh) override;
  /// Its fill colours glyphs and emojis its own way, so a new colour fills it anew.
  bool ColorOnlyTintsMesh() const override { return false; }

 private:
  void LoadTable();

  std::optional<std::map<std::string, EmojiInfo>> m_EmojiIndexDict;
  std::array<engine::UIVertex, 4> m_TempVerts;
  std::vector<std::pair<int, EmojiInfo>> positions_;
  engine::Ref<engine::TextGenerator> layout_;
};

/// Names the emoji table of the EmojiText beside it, and gives the link-and-image text its sprite loader.
class EmojiTextHelper final : public engine::Component {
 public:
  static void Reflect(engine::Class<EmojiTextHelper>& type);

  /// The sprite of that name in the atlas "item_icon", or none.
  static engine::Ref<engine::Object> loadSprite(const std::string& name);

  std::string emojiData;

 private:
  void Awake() override;
};

/// The link-and-image text's hook: how it finds the sprite of a name.
class LinkImageText {
 public:
  static void Reflect(engine::Class<LinkImageText>& type);

  static engine::Callback<engine::Ref<engine::Object>(std::string)> funLoadSprite;
};

}  // namespace pz::framework
