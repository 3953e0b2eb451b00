#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class Image;

/// The broad Unicode category of a character, for validators.
enum class CharacterCategory { Letter, Digit, Punctuation, Symbol, Separator, Control, Other };
CharacterCategory CategoryOf(char32_t character);
/// The Unicode general category of a character, as the character database gives it.
enum class GeneralCategory {
  Control,
  Format,
  Unassigned,
  PrivateUse,
  Surrogate,
  LowercaseLetter,
  ModifierLetter,
  OtherLetter,
  TitlecaseLetter,
  UppercaseLetter,
  SpacingMark,
  EnclosingMark,
  NonSpacingMark,
  DecimalNumber,
  LetterNumber,
  OtherNumber,
  ConnectPunctuation,
  DashPunctuation,
  ClosePunctuation,
  FinalPunctuation,
  InitialPunctuation,
  OtherPunctuation,
  OpenPunctuation,
  CurrencySymbol,
  ModifierSymbol,
  MathSymbol,
  OtherSymbol,
  LineSeparator,
  ParagraphSeparator,
  SpaceSeparator,
};
GeneralCategory GeneralCategoryOf(char32_t character);

/// Text that the player types while the field is selected. Typing goes through the limit, the line type, the built-in
/// validation and then the script's validator, one character at a time, and replaces what is selected.
/// onValueChanged is raised only when the text really changes; onEndEdit when the field loses the focus or is
/// submitted.
///
/// The pointer puts the caret where it presses and selects as it drags, and a double click selects a word; Shift with
/// the arrows, Home and End selects from the keyboard, and Ctrl with A, C, X and V selects all, copies, cuts and
/// pastes. Tab ends the edit and leaves the key to the selection's navigation.
class InputField final : public Selectable,
                         public UpdateSelectedHandler,
                         public PointerClickHandler,
                         public BeginDragHandler,
                         public DragHandler,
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
  /// In UTF-16 units. Setting it empties the selection.
  int CaretPosition() const { return caret_; }
  void SetCaretPosition(int position);
  /// Where the selection began and where it ends, at the caret; equal when nothing is selected.
  int SelectionAnchorPosition() const { return anchor_; }
  void SetSelectionAnchorPosition(int position);
  int SelectionFocusPosition() const { return caret_; }
  void SetSelectionFocusPosition(int position);
  /// The selected part of the text.
  std::string SelectedText() const;
  bool MultiLine() const { return lineType != LineType::SingleLine; }

  void OnSelect(BaseEventData& data) override;
  void OnDeselect(BaseEventData& data) override;
  void OnUpdateSelected(BaseEventData& data) override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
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
  /// Drawn behind the selected characters.
  Color selectionColor{0.66f, 0.81f, 1, 0.75f};
  /// Focusing from the keyboard or by code selects the whole text, so that typing replaces it.
  bool onFocusSelectAll = true;
  /// Blinks per second; 0 keeps the caret still.
  float caretBlinkRate = 0.85f;

 private:
  void OnEnable() override;
  void OnDisable() override;
  /// Puts the caret, a thin image beside the text, after the character before it, and the selection's marks
  /// behind the text. It runs after the layout and before the canvases are brought up to date, from a layout of
  /// the text as it stands, so that both show in the frame of the keystroke.
  void PlaceCaret();
  /// The layout of what the text component shows, made again when that changed.
  const TextGenerator& CaretLayout();
  void PlaceSelection(const TextGenerator& layout);
  /// The caret position nearest the screen point, or the point in the text's own space.
  int PositionAt(const PointerEventData& data);
  int PositionAtLocal(Vector2 local);
  /// The caret position on the line above or below the caret's, nearest across; the start or end from the first
  /// or last line.
  int LineAbove(bool up);
  void Insert(char32_t character);
  std::optional<char32_t> Validate(const std::u16string& units, int at, char32_t character) const;
  void Erase(bool forward);
  bool HasSelection() const { return anchor_ != caret_; }
  /// Takes out what is selected, leaving the caret where it was.
  void DeleteSelection();
  void MoveCaret(int position, bool select);
  /// Selects the word at the position, as a double click does.
  void SelectWordAt(int position);
  void Changed(const std::string& before, bool notify);
  void Show();
  /// What the text component draws: the text with the composition at the caret, masked for a password.
  std::u16string Shown() const;
  /// The index in what is drawn of the character at `unit` of the text, the composition counted as typed.
  int ShownIndex(int unit) const;
  void End(bool submitted);

  std::string text_;
  int caret_ = 0;
  int anchor_ = 0;
  bool focused_ = false;
  Handle<Graphic> caretGraphic_;
  /// Beside the text and drawn before it, with one mark per selected line.
  Handle<RectTransform> selectionRoot_;
  std::vector<Handle<Image>> selectionMarks_;
  Ref<TextGenerator> caretLayout_;
  std::string laidOut_;
  Vector2 laidOutSize_{-1, -1};
  float focusedAt_ = 0;
};

}  // namespace engine
