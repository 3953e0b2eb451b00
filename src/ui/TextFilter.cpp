/*
 * Holds two separate text helpers. TextFilter appends text in rows of fixed length and resizes its
 * rectangle from a row count and a row height, which every change of text or font size keeps up to
 * date. InputController checks each edit of an input field, first for length and then for allowed
 * characters, and remembers the last accepted text to fall back on.
 */
#include "ui/TextFilter.h"

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Regex.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"

namespace pz::framework {

void TextFilter::Reflect(engine::Class<TextFilter>& type) {
  type.Field("single_row_max_word", &TextFilter::single_row_max_word)
      .Field("single_word_height_pixel", &TextFilter::single_word_height_pixel)
      .Field("minFontSize", &TextFilter::minFontSize)
      .Field("changeRange", &TextFilter::changeRange)
      .Method("AddRow", &TextFilter::AddRow)
      .Method("GetRows", &TextFilter::GetRows)
      .Method("SetFontSize", &TextFilter::SetFontSize)
      .Method("Clear", &TextFilter::Clear);
}

void TextFilter::Awake() {
  text_ = GetComponent<engine::Text>();
  trans_ = GetSceneObject().GetOrAddComponent<engine::RectTransform>();
  // A font size of 20 with a factor of 1 gives rows 23 high.
  if (text_) single_word_height = text_->FontSize() * single_word_height_pixel + 3;
  _word_row = 1;
}

// `trans_` is used unchecked: callers return early without `text_`, and both are set in Awake.
void TextFilter::ApplyHeight() {
  const engine::Vector2 size = trans_->SizeDelta();
  trans_->SetSizeDelta({size.x, static_cast<float>(single_word_height * _word_row)});
}

std::vector<std::string> TextFilter::GetRows(const std::string& value) const {
  std::vector<std::string> rows;
  // At least 1, since a step of 0 would never end the loop. An empty text gives no rows.
  const size_t step = static_cast<size_t>(std::max(1, single_row_max_word));
  // Converted once: cutting each row from the whole text took time in the square of its length.
  const std::u16string units = engine::ToUtf16(value);
  for (size_t start = 0; start < units.size(); start += step)
    rows.push_back(engine::ToUtf8(std::u16string_view(units).substr(start, step)));
  return rows;
}

void TextFilter::AddRow(const std::string& value) {
  if (!text_) return;
  std::string shown = text_->GetText();
  for (const std::string& row : GetRows(value)) {
    shown += row;
    shown += '\n';
    // The count starts at 1 for the empty line after the last break. Adding 65 units at 30 a row
    // gives rows of 30, 30 and 5, so the count goes from 1 to 4.
    ++_word_row;
  }
  text_->SetText(shown);
  ApplyHeight();
}

void TextFilter::SetFontSize(float scale) {
  if (!text_) return;
  // With the defaults, 0.5 gives 15 + 7.5 = 22.5, cut to 22. The scale is not clamped here. The
  // row height must be worked out again before the box is resized.
  text_->SetFontSize(engine::TruncateToInt(minFontSize + changeRange * scale));
  single_word_height = text_->FontSize() * single_word_height_pixel + 3;
  ApplyHeight();
}

void TextFilter::Clear() {
  if (!text_) return;
  text_->SetText("");
  _word_row = 1;
  ApplyHeight();
}

void InputController::Reflect(engine::Class<InputController>& type) {
  type.Field("Characterlimit", &InputController::Characterlimit)
      .Field("input_Field", &InputController::input_Field)
      .Field("text", &InputController::text)
      .Method("InptuChanged", &InputController::InptuChanged)
      .Method("OnExcuteUTF8Handler", &InputController::OnExcuteUTF8Handler)
      .Static("FilterChar", &InputController::FilterChar);
}

// Without this, a first edit that is too long would wipe the field's initial text.
void InputController::Start() {
  if (input_Field) text = input_Field->GetText();
}

bool InputController::OnExcuteUTF8Handler(const std::string& value) const {
  // Counts bytes, not characters: an ideograph takes three, so a limit of 10 admits three of them
  // and refuses a fourth. A negative limit counts as 0, which only the empty text passes.
  return value.size() <= static_cast<size_t>(std::max(0, Characterlimit));
}

std::string InputController::FilterChar(const std::string& value) {
  engine::Log::Info(value);
  // The last hyphen is a literal. `ab c` gives `ab`, `!hi-1?x` gives `hi-1`, and a text with no
  // allowed character gives an empty one.
  const engine::Regex allowed("[A-Za-z0-9\\x{4E00}-\\x{9FA5}-]+");
  const std::optional<engine::Regex::Match> match = allowed.Find(value);
  return match ? match->groups[0] : std::string();
}

void InputController::InptuChanged() {
  if (!input_Field) return;
  const std::string current = input_Field->GetText();
  // The length is checked before filtering, so characters that would be dropped still count
  // towards the limit.
  if (!OnExcuteUTF8Handler(current)) {
    input_Field->SetTextWithoutNotify(text);
    return;
  }
  text = FilterChar(current);
  // Without notifying, so that the guard does not run again on its own change.
  input_Field->SetTextWithoutNotify(text);
}

}  // namespace pz::framework
