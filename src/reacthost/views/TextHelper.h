#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/base/Object.h"
#include "engine/base/Value.h"
#include "engine/ui/TextGenerator.h"

namespace reacthost {

/// A text view's settings as its shadow node folds them from the font props; it travels to the view under the
/// prop "textGenerationSettings".
class TextSettings final : public engine::Object {
 public:
  explicit TextSettings(engine::TextGenerationSettings settings) : settings(std::move(settings)) {}
  engine::TextGenerationSettings settings;
};

/// An anchor in the words of the text props: horizontal ("left", "center", "right") and vertical ("top",
/// "center", "bottom").
struct TextAlignRaw {
  std::string textAlign;
  std::string textAlignVertical;
  bool operator==(const TextAlignRaw&) const = default;
};

/// The default text settings and the text props' tables of alignment words and font styles.
class TextHelper {
 public:
  static constexpr int DEFAULT_FONT_SIZE = 14;

  /// Each of the nine anchors in words.
  static const std::map<engine::TextAnchor, TextAlignRaw>& textAlignMap();
  /// Vertical word -> horizontal word -> anchor.
  static const std::map<std::string, std::map<std::string, engine::TextAnchor>, std::less<>>& textAlignRawMap();
  /// "normal", "bold", "italic", "BoldAndItalic" -> the font style.
  static const std::map<std::string, engine::FontStyle, std::less<>>& fontStyleMap();

  /// The built-in font at 14 points, opaque black, middle-left, wrapping, running past the bottom.
  static engine::TextGenerationSettings GetZevDefaultGenerationSettings();
  /// The anchor of a horizontal word ("left", "center", "right") and a vertical one ("top", "center", "bottom");
  /// other words throw.
  static engine::TextAnchor GetTextAnchor(const std::string& textAlign, const std::string& textAlignVertical);
  /// The horizontal and the vertical word of an anchor.
  static TextAlignRaw GetTextAlignRaw(engine::TextAnchor anchor);
  /// "normal", "bold", "italic" or "BoldAndItalic", exactly; other names throw.
  static engine::FontStyle GetFontStyleFromStr(const std::string& style);
  /// The record that a view's props carry under "textGenerationSettings", with `rest` set to the other props; null,
  /// with all the props in `rest`, when there is none, as in the props that animation sends. Anything else under that
  /// key throws.
  static const engine::TextGenerationSettings* TakeGenerationSettings(const engine::Value& props, int32_t tag,
                                                                      engine::Value& rest);
};

}  // namespace reacthost
