/*
 * Translates between the words used in text props and the engine's anchors and font styles,
 * supplies the starting text settings, and unpacks finished settings from a view's props. The
 * lookup tables are built on first use and then shared unchanged. One alignment table is derived
 * from the other, so a word pair and its anchor convert both ways consistently.
 */
#include "reacthost/views/TextHelper.h"

#include "engine/base/Error.h"
#include "engine/ui/Font.h"

namespace reacthost {

const std::map<engine::TextAnchor, TextAlignRaw>& TextHelper::textAlignMap() {
  using engine::TextAnchor;
  static const std::map<TextAnchor, TextAlignRaw> map{
      {TextAnchor::UpperLeft, {"left", "top"}},         {TextAnchor::UpperCenter, {"center", "top"}},
      {TextAnchor::UpperRight, {"right", "top"}},       {TextAnchor::MiddleLeft, {"left", "center"}},
      {TextAnchor::MiddleCenter, {"center", "center"}}, {TextAnchor::MiddleRight, {"right", "center"}},
      {TextAnchor::LowerLeft, {"left", "bottom"}},      {TextAnchor::LowerCenter, {"center", "bottom"}},
      {TextAnchor::LowerRight, {"right", "bottom"}},
  };
  return map;
}

const std::map<std::string, std::map<std::string, engine::TextAnchor>, std::less<>>& TextHelper::textAlignRawMap() {
  static const auto map = [] {
    std::map<std::string, std::map<std::string, engine::TextAnchor>, std::less<>> reverse;
    // UpperRight with its words "right" and "top" lands at reverse["top"]["right"]: the vertical
    // word picks the row, the horizontal one the entry. A new anchor has to be added to
    // textAlignMap alone.
    for (const auto& [anchor, raw] : textAlignMap()) reverse[raw.textAlignVertical][raw.textAlign] = anchor;
    return reverse;
  }();
  return map;
}

const std::map<std::string, engine::FontStyle, std::less<>>& TextHelper::fontStyleMap() {
  // Keys are matched by exact case: "bold" is found, "Bold" is not.
  static const std::map<std::string, engine::FontStyle, std::less<>> map{
      {"normal", engine::FontStyle::Normal},
      {"bold", engine::FontStyle::Bold},
      {"italic", engine::FontStyle::Italic},
      {"BoldAndItalic", engine::FontStyle::BoldAndItalic},
  };
  return map;
}

// Returns a fresh copy per call, so a node can fold its own props into it without touching another
// node's settings.
engine::TextGenerationSettings TextHelper::GetZevDefaultGenerationSettings() {
  engine::TextGenerationSettings settings;
  settings.font = engine::Font::BuiltIn();
  settings.color = engine::Color::Black();
  settings.fontSize = DEFAULT_FONT_SIZE;
  settings.lineSpacing = 1;
  settings.richText = false;
  settings.fontStyle = engine::FontStyle::Normal;
  settings.textAnchor = engine::TextAnchor::MiddleLeft;
  settings.resizeTextForBestFit = false;
  settings.resizeTextMinSize = 10;
  settings.resizeTextMaxSize = 40;
  settings.verticalOverflow = engine::VerticalWrapMode::Overflow;
  settings.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
  settings.pivot = {0, 0};
  return settings;
}

engine::TextAnchor TextHelper::GetTextAnchor(const std::string& textAlign, const std::string& textAlignVertical) {
  const auto row = textAlignRawMap().find(textAlignVertical);
  if (row == textAlignRawMap().end()) engine::Fail("\"{}\" is no vertical alignment", textAlignVertical);
  // Each row holds all three horizontal words, so a miss here is the fault of the horizontal word
  // alone. "right" with "bottom" gives LowerRight.
  const auto anchor = row->second.find(textAlign);
  if (anchor == row->second.end()) engine::Fail("\"{}\" is no horizontal alignment", textAlign);
  return anchor->second;
}

TextAlignRaw TextHelper::GetTextAlignRaw(engine::TextAnchor anchor) {
  const auto found = textAlignMap().find(anchor);
  // Reached by a number cast to the enum that is none of the nine anchors.
  if (found == textAlignMap().end()) engine::Fail("anchor {} has no words", static_cast<int>(anchor));
  return found->second;
}

engine::FontStyle TextHelper::GetFontStyleFromStr(const std::string& style) {
  const auto found = fontStyleMap().find(style);
  if (found == fontStyleMap().end()) engine::Fail("\"{}\" is no font style", style);
  return found->second;
}

// The result points into the record that props holds, not into a copy. Props must therefore keep
// that record alive while the pointer is used, and rest must be a different value from props,
// since it is overwritten here.
const engine::TextGenerationSettings* TextHelper::TakeGenerationSettings(const engine::Value& props, int32_t tag,
                                                                         engine::Value& rest) {
  constexpr const char* kSettingsKey = "textGenerationSettings";
  // Set first, so the early return below already leaves all the props in rest.
  rest = props;
  const engine::Value* settings = props.IsMap() ? props.Find(kSettingsKey) : nullptr;
  if (!settings) return nullptr;
  // A value that is no object, an object of another type and a null object all end up as a null
  // record and fail below.
  const auto* record = settings->IsObject() ? dynamic_cast<TextSettings*>(settings->AsObject().Get()) : nullptr;
  if (!record) engine::Fail("{} of view {} is no text settings record", kSettingsKey, tag);
  // The key is erased from a copy; the caller's props keep the record.
  engine::ValueMap others = props.AsMap();
  others.erase(kSettingsKey);
  rest = engine::Value(std::move(others));
  return &record->settings;
}

}  // namespace reacthost
