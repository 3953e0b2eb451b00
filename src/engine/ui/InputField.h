#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

/// The broad Unicode category of a character, for validators.
enum class CharacterCategory { Letter, Digit, Punctuation, Symbol, Separator, Control, Other };
CharacterCategory CategoryOf(char32_t character);

/// Text that the player types while the field is selected. Typing goes through the limit, the line type, the built-in
/// validation and then the script's validator, one character at a time. onValueChanged is raised only when the text
/// really changes; onEndEdit when the field loses the focus or is submitted.
class InputField final : public Selectable,
                         public UpdateSelectedHandler,
                         public PointerClickHandler,
                         public SubmitHandler {
 public:
  static void Reflect(Class<InputField>& type);

  enum class CharacterValidation { None, Integer, Decimal, Alphanumeric, Name, EmailAddress };
  enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
  /// A password field draws one `asteriskChar` for each character; its text stays as typed.
  enum class ContentType { Standard, Password };

  const std::string& GetText() const { return text_; }
  /// Cut to the limit, and to one line for a single-line field.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  /// In UTF-16 units.
  int CaretPosition() const { return caret_; }
  void SetCaretPosition(int position);
  bool MultiLine() const { return lineType != LineType::SingleLine; }

  void OnSelect(BaseEventData& data) override;
  void OnDeselect(BaseEventData& data) override;
  void OnUpdateSelected(BaseEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit(BaseEventData& data) override;

  Handle<Text> textComponent;
  Handle<Graphic> placeholder;
  /// In UTF-16 units; 0 for none.
  int characterLimit = 0;
  CharacterValidation characterValidation = CharacterValidation::None;
  LineType lineType = LineType::SingleLine;
  ContentType contentType = ContentType::Standard;
  /// Its first character; a "*" when empty.
  std::string asteriskChar = "*";
  bool readOnly = false;
  /// (text, caret, character) gives the character to insert, or an empty text to refuse it.
  Callback<std::string(const std::string&, int, const std::string&)> onValidateInput;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  Color caretColor{0.2f, 0.2f, 0.2f, 1};
  /// Blinks per second; 0 keeps the caret still.
  float caretBlinkRate = 0.85f;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  /// Puts the caret, a thin image beside the text, after the character before it.
  void PlaceCaret();
  void Insert(char32_t character);
  std::optional<char32_t> Validate(char32_t character) const;
  void Erase(bool forward);
  void Changed(const std::string& before, bool notify);
  void Show();
  /// What the text component draws: the text with the composition at the caret, masked for a password.
  std::u16string Shown() const;
  /// The index in what is drawn of the character at `unit` of the text, the composition counted as typed.
  int ShownIndex(int unit) const;
  void End(bool submitted);

  std::string text_;
  int caret_ = 0;
  bool focused_ = false;
  Handle<Graphic> caretGraphic_;
  float focusedAt_ = 0;
};

}  // namespace engine
