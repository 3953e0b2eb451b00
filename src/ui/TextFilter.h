#pragma once

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace pz::framework {

/// A text box that grows a row at a time: appended text is cut into rows of `single_row_max_word` UTF-16 units, each
/// on a line of its own, and the height follows the rows and the font size.
class TextFilter final : public engine::Component {
 public:
  static void Reflect(engine::Class<TextFilter>& type);

  void AddRow(const std::string& value);
  std::vector<std::string> GetRows(const std::string& value) const;
  /// The font size goes from `minFontSize` at 0 to `minFontSize` + `changeRange` at 1.
  void SetFontSize(float scale);
  void Clear();

  int single_row_max_word = 30;
  int single_word_height_pixel = 1;
  int single_word_height = 0;
  int _word_row = 1;
  float minFontSize = 15;
  float changeRange = 15;

 private:
  void Awake() override;
  void ApplyHeight();

  engine::Handle<engine::Text> text_;
  engine::Handle<engine::RectTransform> trans_;
};

/// Guards an input field: at most `Characterlimit` UTF-8 bytes, and only the first run of letters, digits, CJK
/// ideographs and hyphens. An edit that is too long goes back to the last accepted text.
class InputController final : public engine::Component {
 public:
  static void Reflect(engine::Class<InputController>& type);

  /// For the field's value-change event.
  void InptuChanged();
  bool OnExcuteUTF8Handler(const std::string& value) const;
  static std::string FilterChar(const std::string& value);

  int Characterlimit = 0;
  engine::Handle<engine::InputField> input_Field;
  std::string text;

 private:
  void Start() override;
};

}  // namespace pz::framework
