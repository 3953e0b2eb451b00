/*
 * Runs an editable text field: keystrokes, pasted text and pointer events change a UTF-8 string
 * that a separate text component draws. The caret and the anchor are UTF-16 offsets into that
 * string, and the text between them is the selection. A password is drawn masked and an input
 * method's composition is drawn at the caret, so ShownIndex turns stored offsets into drawn ones
 * and PositionAtLocal goes back. Insert and Erase change only the stored state; OnUpdateSelected
 * calls Changed after a batch of strokes to redraw and notify. The caret and selection marks are
 * placed later, as canvases are about to render.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <hb.h>

#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/window/Input.h"

namespace engine {
namespace {

std::string Utf8Of(char32_t character) {
  std::string text;
  AppendUtf8(text, character);
  return text;
}

// The range test comes first because std::isalnum is undefined for values that don't fit an
// unsigned char.
bool IsAsciiLetterOrDigit(char32_t c) { return c < 128 && std::isalnum(static_cast<int>(c)); }

/// The start of the code point before `at`, in UTF-16 units.
int PreviousPoint(const std::u16string& text, int at) {
  if (at <= 0) return 0;
  int before = at - 1;
  // Steps over a whole surrogate pair, so that the caret never stops inside one. With "a" and an
  // emoji, three units, the point before 3 is 1. A lone surrogate counts as one step.
  if (before > 0 && text[before] >= 0xdc00 && text[before] < 0xe000 && text[before - 1] >= 0xd800 &&
      text[before - 1] < 0xdc00)
    --before;
  return before;
}

// The counterpart of PreviousPoint: the start of the code point after `at`, or the size at the end
// of the text. With "a" and an emoji, the point after 1 is 3.
int NextPoint(const std::u16string& text, int at) {
  const int size = static_cast<int>(text.size());
  if (at >= size) return size;
  int after = at + 1;
  if (after < size && text[at] >= 0xd800 && text[at] < 0xdc00 && text[after] >= 0xdc00 && text[after] < 0xe000) ++after;
  return after;
}

}  // namespace

// The two lists are in the same order.
static_assert(static_cast<int>(GeneralCategory::NonSpacingMark) == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK);
static_assert(static_cast<int>(GeneralCategory::OtherSymbol) == HB_UNICODE_GENERAL_CATEGORY_OTHER_SYMBOL);
// SpaceSeparator is HarfBuzz's last category, so a value added to or dropped from just one list
// shifts it and stops the build. Two values swapped between the points checked here would still
// compile.
static_assert(static_cast<int>(GeneralCategory::SpaceSeparator) == HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR);

// The plain cast is right only while both enumerations keep the same order, which the assertions
// above check at three points.
GeneralCategory GeneralCategoryOf(char32_t character) {
  return static_cast<GeneralCategory>(hb_unicode_general_category(hb_unicode_funcs_get_default(), character));
}

// A coarse category from fixed ranges, without HarfBuzz's tables. The tests run from the narrowest
// to the widest, and a character that no test claims is Other. Word selection and the Name
// validation rest on its Letter and Digit answers.
CharacterCategory CategoryOf(char32_t c) {
  if (c < 0x20 || (c >= 0x7f && c < 0xa0)) return CharacterCategory::Control;
  if (c == ' ' || c == 0xa0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029)
    return CharacterCategory::Separator;
  if ((c >= '0' && c <= '9') || (c >= 0xff10 && c <= 0xff19) || (c >= 0x660 && c <= 0x669))
    return CharacterCategory::Digit;
  // Digits, the space and control characters are gone by now, so what is neither a letter nor in
  // the symbol list is punctuation: "+" is a Symbol, while "%" and "_" are Punctuation.
  if (c < 128) {
    if (std::isalpha(static_cast<int>(c))) return CharacterCategory::Letter;
    if (std::string_view("$+<=>^`|~").find(static_cast<char>(c)) != std::string_view::npos)
      return CharacterCategory::Symbol;
    return CharacterCategory::Punctuation;
  }
  struct Range {
    char32_t first, last;
    CharacterCategory category;
  };
  // The first range that holds the character wins, so the order matters: 0xd7 and 0xf7, the
  // multiplication and division signs, must come before 0xc0 to 0x24f, which would make them
  // letters.
  static constexpr Range kRanges[] = {
      {0xa1, 0xbf, CharacterCategory::Punctuation},     {0xd7, 0xd7, CharacterCategory::Symbol},
      {0xf7, 0xf7, CharacterCategory::Symbol},          {0xc0, 0x24f, CharacterCategory::Letter},
      {0x250, 0x2af, CharacterCategory::Letter},        {0x370, 0x3ff, CharacterCategory::Letter},
      {0x400, 0x52f, CharacterCategory::Letter},        {0x530, 0x58f, CharacterCategory::Letter},
      {0x5d0, 0x5ea, CharacterCategory::Letter},        {0x620, 0x64a, CharacterCategory::Letter},
      {0xe00, 0xe7f, CharacterCategory::Letter},        {0x1e00, 0x1fff, CharacterCategory::Letter},
      {0x2010, 0x2027, CharacterCategory::Punctuation}, {0x2030, 0x205e, CharacterCategory::Punctuation},
      {0x20a0, 0x20cf, CharacterCategory::Symbol},      {0x2100, 0x2bff, CharacterCategory::Symbol},
      {0x3001, 0x3003, CharacterCategory::Punctuation}, {0x3008, 0x3011, CharacterCategory::Punctuation},
      {0x3014, 0x301f, CharacterCategory::Punctuation}, {0x3040, 0x30ff, CharacterCategory::Letter},
      {0x3100, 0x312f, CharacterCategory::Letter},      {0x3400, 0x4dbf, CharacterCategory::Letter},
      {0x4e00, 0x9fff, CharacterCategory::Letter},      {0xac00, 0xd7af, CharacterCategory::Letter},
      {0xf900, 0xfaff, CharacterCategory::Letter},      {0xff01, 0xff0f, CharacterCategory::Punctuation},
      {0xff1a, 0xff20, CharacterCategory::Punctuation}, {0xff21, 0xff3a, CharacterCategory::Letter},
      {0xff41, 0xff5a, CharacterCategory::Letter},      {0xff66, 0xff9f, CharacterCategory::Letter},
      {0x1f000, 0x1faff, CharacterCategory::Symbol},    {0x20000, 0x3134f, CharacterCategory::Letter},
  };
  for (const Range& range : kRanges) {
    if (c >= range.first && c <= range.last) return range.category;
  }
  return CharacterCategory::Other;
}

// The quoted names are the ones the type is known by through reflection, so they have to stay as
// they are when a C++ member is renamed. Properties given a getter alone, such as isFocused and
// selectedText, can't be set through it.
void InputField::Reflect(Class<InputField>& type) {
  type.Property("text", &InputField::GetText, &InputField::SetText)
      .Stored()
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("characterValidation", &InputField::characterValidation)
      .Field("lineType", &InputField::lineType)
      .Field("contentType", &InputField::contentType)
      .Field("asteriskChar", &InputField::asteriskChar)
      .Field("readOnly", &InputField::readOnly)
      .Field("onValidateInput", &InputField::onValidateInput)
      .Transient()
      .Field("onValueChanged", &InputField::onValueChanged)
      .Transient()
      .Field("onEndEdit", &InputField::onEndEdit)
      .Transient()
      .Property("isFocused", &InputField::IsFocused)
      .Property("multiLine", &InputField::MultiLine)
      .Property("caretPosition", &InputField::CaretPosition, &InputField::SetCaretPosition)
      .Property("selectionAnchorPosition", &InputField::SelectionAnchorPosition,
                &InputField::SetSelectionAnchorPosition)
      .Property("selectionFocusPosition", &InputField::SelectionFocusPosition, &InputField::SetSelectionFocusPosition)
      .Property("selectedText", &InputField::SelectedText)
      .Field("caretColor", &InputField::caretColor)
      .Field("caretBlinkRate", &InputField::caretBlinkRate)
      .Field("selectionColor", &InputField::selectionColor)
      .Field("onFocusSelectAll", &InputField::onFocusSelectAll)
      .Method("SetTextWithoutNotify", &InputField::SetTextWithoutNotify)
      .Method("ActivateInputField", &InputField::ActivateInputField)
      .Method("DeactivateInputField", &InputField::DeactivateInputField)
      .Static("GetCharacterCategory", [](const std::string& character) {
        // Only the first code point of the string is judged; an empty string gives Other.
        size_t at = 0;
        return character.empty() ? CharacterCategory::Other : CategoryOf(NextCodePoint(character, at));
      });
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Canvas::WillRenderCanvases().Add({this, &InputField::PlaceCaret});
  Show();
}

// The order matters. Ending the edit first clears the focus, and the direct call to PlaceCaret
// then hides the caret and the selection, since after the removal the canvas callback no longer
// does it.
void InputField::OnDisable() {
  DeactivateInputField();
  Canvas::WillRenderCanvases().Remove({this, &InputField::PlaceCaret});
  PlaceCaret();
  Selectable::OnDisable();
}

// Lays out the drawn text again only when the text or the rectangle's size differs from the last
// time, or when the last layout holds no characters. It needs textComponent to be set, which its
// callers check first.
const TextGenerator& InputField::CaretLayout() {
  if (!caretLayout_) caretLayout_ = New<TextGenerator>();
  const Vector2 size = textComponent->GetRectTransform().Size();
  if (textComponent->GetText() != laidOut_ || size != laidOutSize_ || caretLayout_->Characters().empty()) {
    laidOut_ = textComponent->GetText();
    laidOutSize_ = size;
    caretLayout_->Populate(laidOut_, textComponent->GetGenerationSettings(size));
  }
  return *caretLayout_;
}

void InputField::PlaceCaret() {
  // A field that has never had the focus has made no caret or selection objects, so there is
  // nothing to hide and no layout to pay for.
  if (!focused_ && !caretGraphic_ && !selectionRoot_) return;
  const bool shows = focused_ && textComponent && !readOnly;
  if (!focused_ || !textComponent) {
    if (caretGraphic_) caretGraphic_->SetEnabled(false);
    if (selectionRoot_) selectionRoot_->GetSceneObject().SetActive(false);
    return;
  }
  const TextGenerator& generator = CaretLayout();
  // The selection is placed before the read-only check, so a read-only field still shows what is
  // selected, though it has no caret.
  PlaceSelection(generator);
  if (!shows) {
    if (caretGraphic_) caretGraphic_->SetEnabled(false);
    return;
  }
  if (!caretGraphic_) {
    SceneObject& object = SceneObject::Create("Caret", textComponent->GetTransform());
    object.AddComponent<RectTransform>();
    Image& image = object.AddComponent<Image>();
    image.raycastTarget = false;
    caretGraphic_ = image;
  }
  Graphic& caret = *caretGraphic_;
  caret.SetColor(caretColor);
  // The phase counts blinks since focusedAt_, and the caret shows in the first half of each. At a
  // rate of 2, it shows at 0.2 seconds (phase 0.4), hides at 0.3 (0.6) and shows again at 0.5
  // (1.0). A rate of 0 or less keeps the phase at 0, so the caret stays on.
  const float phase = caretBlinkRate > 0 ? (Time::UnscaledTime() - focusedAt_) * caretBlinkRate : 0;
  // A selection shows instead of the caret.
  caret.SetEnabled(!HasSelection() && phase - std::floor(phase) < 0.5f);
  // The pen before the caret's character, or after the last one; the composition counts as typed.
  const std::vector<UICharInfo>& characters = generator.Characters();
  const int at = ShownIndex(caret_);
  Vector2 pen;
  // A fallback for when no line matches the pen, as in an empty text: a font size of 20 gives a
  // caret 24 high.
  float height = static_cast<float>(textComponent->FontSize()) * 1.2f;
  if (at < static_cast<int>(characters.size())) {
    pen = characters[static_cast<size_t>(at)].cursorPos;
  } else if (!characters.empty()) {
    pen = characters.back().cursorPos + Vector2{characters.back().charWidth, 0};
  } else {
    // Without characters, the caret goes to the top left corner of the text's rectangle.
    const Rect area = textComponent->GetRectTransform().GetRect();
    pen = {area.x, area.Max().y};
  }
  if (!generator.Lines().empty()) {
    for (const UILineInfo& line : generator.Lines()) {
      // The caret takes the height of the line whose top is level with the pen. The tolerance of
      // half a unit allows for rounding.
      if (std::abs(line.topY - pen.y) < 0.5f) height = static_cast<float>(line.height);
    }
  }
  RectTransform& rect = caret.GetRectTransform();
  // The pivot is the top left corner, because the pen gives the left edge and top of a character.
  rect.SetAnchorMin({0.5f, 0.5f}), rect.SetAnchorMax({0.5f, 0.5f}), rect.SetPivot({0, 1});
  rect.SetSizeDelta({std::max(1.0f, height / 12), height});
  // The generator's positions are in the text's own space; the caret's anchors meet at the text's centre.
  rect.SetAnchoredPosition(pen - textComponent->GetRectTransform().GetRect().Center());
}

namespace {

/// The characters of the line from `start`: up to the next line's start, or to the end.
int LineEnd(const TextGenerator& layout, size_t line) {
  // The end is exclusive, and a line break that ends the line counts as part of it.
  return line + 1 < layout.Lines().size() ? layout.Lines()[line + 1].startCharIdx : layout.CharacterCount();
}

}  // namespace

// Draws the selection as one rectangle for each line it touches. The marks sit under a root that
// copies the text's placement, and they are kept and reused from one call to the next.
void InputField::PlaceSelection(const TextGenerator& layout) {
  if (!HasSelection() || layout.Lines().empty()) {
    if (selectionRoot_) selectionRoot_->GetSceneObject().SetActive(false);
    return;
  }
  RectTransform& text = textComponent->GetRectTransform();
  if (!selectionRoot_) {
    Transform* parent = text.GetTransform().ParentInPlace();
    SceneObject& object = SceneObject::Create("Selection", parent);
    selectionRoot_ = object.AddComponent<RectTransform>();
    // It follows the text, not the layout of the field.
    object.AddComponent<LayoutElement>().ignoreLayout = true;
  }
  RectTransform& root = *selectionRoot_;
  root.GetSceneObject().SetActive(true);
  // It stands where the text stands, just before it, so that its marks are drawn under the characters.
  if (root.GetTransform().ParentInPlace() == text.GetTransform().ParentInPlace()) {
    const int at = text.GetTransform().SiblingIndex();
    const int mine = root.GetTransform().SiblingIndex();
    // Taking the root out from before the text moves the text down by one, hence the two cases.
    // With the root at 0 and the text at 3, the root goes to 2 and the text stays at 3. With the
    // root at 3 and the text at 1, the root goes to 1 and pushes the text to 2.
    if (mine != at - 1) root.GetTransform().SetSiblingIndex(mine < at ? at - 1 : at);
  }
  // With the same parent, anchors, pivot, size and position, the root's centre falls on the text's
  // centre, which the marks' positions below rely on.
  root.SetAnchorMin(text.AnchorMin()), root.SetAnchorMax(text.AnchorMax()), root.SetPivot(text.Pivot());
  root.SetSizeDelta(text.SizeDelta()), root.SetAnchoredPosition(text.AnchoredPosition());
  root.GetTransform().SetLocalRotation(text.GetTransform().LocalRotation());
  root.GetTransform().SetLocalScale(text.GetTransform().LocalScale());

  // The anchor may lie on either side of the caret, so the two are put in order before they are
  // turned into drawn indices.
  const int from = ShownIndex(std::min(anchor_, caret_)), to = ShownIndex(std::max(anchor_, caret_));
  const std::vector<UICharInfo>& characters = layout.Characters();
  const Vector2 center = text.GetRect().Center();
  size_t used = 0;
  for (size_t line = 0; line < layout.Lines().size(); ++line) {
    const UILineInfo& info = layout.Lines()[line];
    // The part of the selection on this line. For a selection from 3 to 12 and a line from 5 to
    // 10, it is 5 to 10; a line that the selection doesn't reach gives start >= end and is
    // skipped.
    const int start = std::max(from, info.startCharIdx), end = std::min(to, LineEnd(layout, line));
    if (start >= end || start >= static_cast<int>(characters.size())) continue;
    const float left = characters[static_cast<size_t>(start)].cursorPos.x;
    const UICharInfo& last = characters[static_cast<size_t>(end - 1)];
    const float right = last.cursorPos.x + last.charWidth;
    // A mark is made only when this selection covers more lines than any before it.
    if (used == selectionMarks_.size()) {
      SceneObject& object = SceneObject::Create("Mark", root.GetTransform());
      object.AddComponent<RectTransform>();
      Image& mark = object.AddComponent<Image>();
      mark.raycastTarget = false;
      selectionMarks_.emplace_back(mark);
    }
    const Handle<Image> mark = selectionMarks_[used++];
    // The handle is empty when the mark's object has been destroyed; its slot is passed over.
    if (!mark) continue;
    mark->SetEnabled(true);
    mark->SetColor(selectionColor);
    RectTransform& rect = mark->GetRectTransform();
    rect.SetAnchorMin({0.5f, 0.5f}), rect.SetAnchorMax({0.5f, 0.5f}), rect.SetPivot({0, 1});
    // At least one unit wide, so that a selected character without width, such as a line break on
    // an empty line, can still be seen.
    rect.SetSizeDelta({std::max(1.0f, right - left), static_cast<float>(info.height)});
    rect.SetAnchoredPosition(Vector2{left, info.topY} - center);
  }
  // Marks left over from a selection of more lines are switched off, not destroyed.
  for (size_t i = used; i < selectionMarks_.size(); ++i)
    if (selectionMarks_[i]) selectionMarks_[i]->SetEnabled(false);
}

// The text position under the pointer. Where none can be worked out, the caret's own position
// comes back, so a caller that moves the caret there leaves it in place.
int InputField::PositionAt(const PointerEventData& data) {
  if (!textComponent) return caret_;
  Vector2 local;
  if (!RectTransform::ScreenPointToLocalPointInRectangle(textComponent->GetRectTransform(), data.position,
                                                         data.PressEventCamera().Get(), local))
    return caret_;
  return PositionAtLocal(local);
}

// The position one line up or down at the caret's current x. From the first line up it is the
// start of the text, and from the last line down its end. No column is remembered, so passing
// through a short line loses the original x.
int InputField::LineAbove(bool up) {
  if (!textComponent) return caret_;
  const TextGenerator& layout = CaretLayout();
  const std::vector<UILineInfo>& lines = layout.Lines();
  const std::vector<UICharInfo>& characters = layout.Characters();
  const int shown = ShownIndex(caret_);
  size_t line = 0;
  while (line + 1 < lines.size() && lines[line + 1].startCharIdx <= shown) ++line;
  if (lines.empty() || (up ? line == 0 : line + 1 >= lines.size()))
    return up ? 0 : static_cast<int>(Utf16Length(text_));
  float x = 0;
  if (shown < static_cast<int>(characters.size())) {
    x = characters[static_cast<size_t>(shown)].cursorPos.x;
  } else if (!characters.empty()) {
    x = characters.back().cursorPos.x + characters.back().charWidth;
  }
  const UILineInfo& target = lines[up ? line - 1 : line + 1];
  // Aims at the middle of the target line, where PositionAtLocal is sure to choose it: a line with
  // its top at 10 and a height of 20 is hit at y = 0.
  return PositionAtLocal({x, target.topY - static_cast<float>(target.height) / 2});
}

// Finds the line, then the character, then the stored position for a point in the text's own
// space, where y falls from line to line. Points above the first line or below the last count as
// on that line.
int InputField::PositionAtLocal(Vector2 local) {
  const TextGenerator& layout = CaretLayout();
  if (layout.Lines().empty()) return caret_;
  const std::vector<UILineInfo>& lines = layout.Lines();
  size_t line = 0;
  while (line + 1 < lines.size() && local.y < lines[line].topY - static_cast<float>(lines[line].height)) ++line;
  const int start = lines[line].startCharIdx, end = LineEnd(layout, line);
  const std::vector<UICharInfo>& characters = layout.Characters();
  int shown = end;
  for (int i = start; i < end && i < static_cast<int>(characters.size()); ++i) {
    const UICharInfo& character = characters[static_cast<size_t>(i)];
    // The middle of a character divides the positions before and after it. For one at x = 10 that
    // is 8 wide, 13 gives the position before it and 15 goes on to the next character.
    if (local.x < character.cursorPos.x + character.charWidth / 2) {
      shown = i;
      break;
    }
  }
  // Past the end of a line that a break ends, the caret stays before the break.
  const std::u16string drawn = ToUtf16(textComponent->GetText());
  if (shown == end && line + 1 < lines.size() && shown > start && shown - 1 < static_cast<int>(drawn.size()) &&
      drawn[static_cast<size_t>(shown - 1)] == u'\n')
    --shown;
  // The last position of the text that is drawn at or before that point.
  const std::u16string units = ToUtf16(text_);
  // ShownIndex never falls as the position grows, so the search can stop at the first one past the
  // point. In a password of an emoji and "b" masked by "*", positions 0, 2 and 3 are drawn at 0, 1
  // and 2, so the drawn index 1 gives position 2.
  int position = 0;
  for (int at = 0; at <= static_cast<int>(units.size()); at = NextPoint(units, at)) {
    if (ShownIndex(at) > shown) break;
    position = at;
    if (at == static_cast<int>(units.size())) break;
  }
  return position;
}

// The old text is kept first, so that listeners hear of a change only if the text still differs
// after the line breaks and the excess over the limit are gone.
void InputField::SetText(std::string text) {
  const std::string before = text_;
  SetTextWithoutNotify(std::move(text));
  Changed(before, true);
}

// Sets the text after repairing it, dropping line breaks from a single-line field and cutting it
// to the limit. Neither characterValidation nor onValidateInput is asked here; they judge
// characters that come through Insert.
void InputField::SetTextWithoutNotify(std::string text) {
  std::u16string units = ToUtf16(RepairUtf8(text));
  if (!MultiLine()) std::erase_if(units, [](char16_t c) { return c == '\n' || c == '\r'; });
  if (characterLimit > 0 && static_cast<int>(units.size()) > characterLimit) {
    int cut = characterLimit;
    // The limit counts UTF-16 units, and the cut must not split a pair. With a limit of 3, "ab"
    // and an emoji make 4 units; the unit at 3 is the pair's second half, so the cut moves to 2
    // and leaves "ab".
    if (units[cut] >= 0xdc00 && units[cut] < 0xe000) --cut;
    units.resize(cut);
  }
  text_ = ToUtf8(units);
  // A shorter text would leave these past its end, and later erasing and inserting use them as
  // offsets.
  caret_ = std::min(caret_, static_cast<int>(units.size()));
  anchor_ = std::min(anchor_, static_cast<int>(units.size()));
  Show();
}

void InputField::SetCaretPosition(int position) {
  caret_ = anchor_ = Clamp(position, 0, static_cast<int>(Utf16Length(text_)));
  // The composition is drawn at the caret, so the drawn text has to follow when the caret moves.
  // The anchor alone doesn't affect the drawn text.
  if (focused_) Show();
}

void InputField::SetSelectionAnchorPosition(int position) {
  anchor_ = Clamp(position, 0, static_cast<int>(Utf16Length(text_)));
}

void InputField::SetSelectionFocusPosition(int position) {
  caret_ = Clamp(position, 0, static_cast<int>(Utf16Length(text_)));
  if (focused_) Show();
}

std::string InputField::SelectedText() const {
  const std::u16string units = ToUtf16(text_);
  const int from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
  return ToUtf8(units.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

// With `select`, the anchor stays where it is and the selection grows or shrinks with the caret;
// without it, the selection is dropped.
void InputField::MoveCaret(int position, bool select) {
  caret_ = Clamp(position, 0, static_cast<int>(Utf16Length(text_)));
  if (!select) anchor_ = caret_;
  // The caret shows at once after a move, and then blinks.
  focusedAt_ = Time::UnscaledTime();
}

// Changes the stored text alone; the caller redraws and notifies through Changed.
void InputField::DeleteSelection() {
  if (readOnly || !HasSelection()) return;
  std::u16string units = ToUtf16(text_);
  const int from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
  units.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
  text_ = ToUtf8(units);
  caret_ = anchor_ = from;
}

// Redraws in every case, since the composition may have changed while the text did not, but
// notifies only if the text differs from `before`.
void InputField::Changed(const std::string& before, bool notify) {
  Show();
  if (notify && before != text_) {
    const Event<const std::string&> listeners = onValueChanged;
    listeners(text_);
  }
}

namespace {

/// The characters of `units`, a surrogate pair counting once.
int CountCharacters(std::u16string_view units) {
  // The second half of a pair, 0xdc00 to 0xdfff, is left out of the count, so "a" and an emoji
  // make 2.
  return static_cast<int>(std::ranges::count_if(units, [](char16_t unit) { return unit < 0xdc00 || unit >= 0xe000; }));
}

/// The first character of `asterisk`, or a "*".
std::u16string MaskOf(const std::string& asterisk) {
  std::u16string mask = ToUtf16(asterisk);
  if (mask.empty()) return u"*";
  // Keeps both units when the first character is a surrogate pair, as half a pair could not be
  // drawn.
  mask.resize(mask[0] >= 0xd800 && mask[0] < 0xdc00 && mask.size() > 1 ? 2 : 1);
  return mask;
}

}  // namespace

// The text as drawn: the composition is put in at the caret without entering text_, and then a
// password is masked, composition included. With "abc", the caret at 1 and "xy" being composed, it
// is "axybc".
std::u16string InputField::Shown() const {
  std::u16string units = ToUtf16(text_);
  if (focused_ && !Input::Composition().empty())
    units.insert(static_cast<size_t>(caret_), ToUtf16(Input::Composition()));
  if (contentType != ContentType::Password) return units;
  const std::u16string mask = MaskOf(asteriskChar);
  std::u16string masked;
  for (int i = CountCharacters(units); i > 0; --i) masked += mask;
  return masked;
}

// Where a stored position falls in the string from Shown; the two must change together. With
// "abc", the caret at 1 and "xy" being composed, 0 stays 0 and 1 becomes 3. In a password,
// characters are counted instead of units and multiplied by the mask's length.
int InputField::ShownIndex(int unit) const {
  // The composition stands at the caret, so it moves only what lies there or after.
  const std::u16string composing = focused_ && unit >= caret_ ? ToUtf16(Input::Composition()) : std::u16string();
  if (contentType != ContentType::Password) return unit + static_cast<int>(composing.size());
  const std::u16string units = ToUtf16(text_);
  return static_cast<int>(MaskOf(asteriskChar).size()) *
         (CountCharacters(std::u16string_view(units).substr(0, static_cast<size_t>(unit))) +
          CountCharacters(composing));
}

void InputField::Show() {
  if (textComponent) {
    // With rich text on, typed tags would be taken as markup, and the layout would no longer match
    // the drawn indices character for character.
    textComponent->SetSupportRichText(false);
    textComponent->SetText(ToUtf8(Shown()));
  }
  // The placeholder gives way to a composition too, although text_ is still empty then.
  if (placeholder) placeholder->SetEnabled(text_.empty() && (!focused_ || Input::Composition().empty()));
}

// Takes the focus unless the field already has it or can't be interacted with, so callers must
// check focused_ afterwards. It may be called repeatedly: selecting and clicking both lead here,
// and a second call leaves the caret alone.
void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  focusedAt_ = Time::UnscaledTime();
  caret_ = static_cast<int>(Utf16Length(text_));
  anchor_ = onFocusSelectAll ? 0 : caret_;
  Rect caret{};
  if (textComponent) {
    const auto corners = textComponent->GetRectTransform().WorldCorners();
    caret = Rect::FromCorners(corners[0].XY(), corners[2].XY());
  }
  Input::StartTextInput(caret);
  Show();
}

void InputField::DeactivateInputField() { End(false); }

void InputField::End(bool submitted) {
  if (!focused_) return;
  // Cleared before the listeners run, so that a call back into End, such as from OnDeselect,
  // returns at once and onEndEdit fires once for each time the field had the focus.
  focused_ = false;
  // Drops the selection but keeps the caret's place.
  anchor_ = caret_;
  Input::StopTextInput();
  Show();
  (void)submitted;
  const Event<const std::string&> listeners = onEndEdit;
  listeners(text_);
}

void InputField::OnSelect(BaseEventData& data) {
  Selectable::OnSelect(data);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& data) {
  DeactivateInputField();
  Selectable::OnDeselect(data);
}

void InputField::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (data.button != InputButton::Left) return;
  ActivateInputField();
  // ActivateInputField refuses a field that can't be interacted with.
  if (!focused_) return;
  const bool extend = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
  // With Shift the anchor stays, so the press extends the selection to the pointer.
  MoveCaret(PositionAt(data), extend);
}

void InputField::OnPointerClick(PointerEventData& data) {
  if (data.button != InputButton::Left) return;
  ActivateInputField();
  // The release of a drag is no double click, however quick.
  if (focused_ && data.clickCount >= 2 && !data.dragging) SelectWordAt(PositionAt(data));
}

// Selects the run of letters, digits and underscores around a position. In "foo bar_1", position 5
// grows to 4 and 9, which is "bar_1". A position at the very end of a word selects that word.
void InputField::SelectWordAt(int position) {
  const std::u16string units = ToUtf16(text_);
  const int size = static_cast<int>(units.size());
  // A password shows no words.
  if (contentType == ContentType::Password) {
    anchor_ = 0, caret_ = size;
    return;
  }
  const auto inWord = [&](int at) {
    // Looks at single UTF-16 units; a surrogate is in none of the ranges, so characters beyond
    // 0xffff end a word.
    const CharacterCategory category = CategoryOf(units[static_cast<size_t>(at)]);
    return category == CharacterCategory::Letter || category == CharacterCategory::Digit || units[at] == u'_';
  };
  int start = Clamp(position, 0, size), end = start;
  while (start > 0 && inWord(start - 1)) --start;
  while (end < size && inWord(end)) ++end;
  // Between words, the character there.
  if (start == end && end < size) end = NextPoint(units, end);
  anchor_ = start, caret_ = end;
}

void InputField::OnBeginDrag(PointerEventData& data) {
  if (focused_ && data.button == InputButton::Left) MoveCaret(PositionAt(data), true);
}

void InputField::OnDrag(PointerEventData& data) {
  if (focused_ && data.button == InputButton::Left) MoveCaret(PositionAt(data), true);
}

void InputField::OnSubmit(BaseEventData&) {
  // A submit only gives the focus here; Return during an edit is dealt with in OnUpdateSelected.
  if (!focused_) ActivateInputField();
}

// Judges one character for insertion at `at` in `units`, and returns it, perhaps with its case
// changed, or nothing to refuse it. It looks at single characters, so a text it has let through
// may still be incomplete, such as a lone "-" or an address without "@".
std::optional<char32_t> InputField::Validate(const std::u16string& units, int at, char32_t c) const {
  const auto previous = at > 0 ? units[static_cast<size_t>(at - 1)] : u'\0';
  switch (characterValidation) {
    case CharacterValidation::None:
      return c;
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal: {
      // A digit can't go in front of a minus sign: "5" at the start of "-3" would make "5-3".
      if (c >= '0' && c <= '9') return (at == 0 && !units.empty() && units[0] == '-') ? std::nullopt : std::optional(c);
      if (c == '-' && at == 0 && units.find(u'-') == std::u16string::npos) return c;
      if (c == '.' && characterValidation == CharacterValidation::Decimal && units.find(u'.') == std::u16string::npos)
        return c;
      return std::nullopt;
    }
    case CharacterValidation::Alphanumeric:
      return IsAsciiLetterOrDigit(c) ? std::optional(c) : std::nullopt;
    case CharacterValidation::Name: {
      if (CategoryOf(c) == CharacterCategory::Letter) {
        // Words begin with a capital.
        const bool starts = at == 0 || previous == ' ';
        // Only ASCII letters change case, so "mARY ann" is typed as "Mary Ann"; other letters are
        // kept as they come.
        if (c < 128)
          return starts ? static_cast<char32_t>(std::toupper(static_cast<int>(c)))
                        : static_cast<char32_t>(std::tolower(static_cast<int>(c)));
        return c;
      }
      // A space needs a letter before it, which rules out leading and double spaces and one right
      // after an apostrophe.
      if (c == ' ' && at > 0 && previous != ' ' && previous != '\'') return c;
      if (c == '\'' && at > 0 && previous != ' ' && previous != '\'' && units.find(u'\'') == std::u16string::npos)
        return c;
      return std::nullopt;
    }
    case CharacterValidation::EmailAddress: {
      if (IsAsciiLetterOrDigit(c)) return c;
      if (c == '@') return units.find(u'@') == std::u16string::npos ? std::optional(c) : std::nullopt;
      // Refused at the start and after another dot.
      if (c == '.') return at > 0 && previous != '.' ? std::optional(c) : std::nullopt;
      if (c < 128 && std::string_view("!#$%&'*+-/=?^_`{|}~").find(static_cast<char>(c)) != std::string_view::npos)
        return c;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// Puts one character in place of the selection. Nothing is stored until every check has passed, so
// a refused character leaves the text, the caret and the selection as they were.
void InputField::Insert(char32_t character) {
  if (readOnly) return;
  if ((character == '\n' || character == '\r') && !MultiLine()) return;
  // Of the control characters below 0x20, only the line feed and the tab go in. A carriage return
  // is dropped here, so a pasted "\r\n" becomes one line break in a multi-line field.
  if (character < 0x20 && character != '\n' && character != '\t') return;
  // The character is judged against the text without the selection that it replaces.
  std::u16string units = ToUtf16(text_);
  const int at = std::min(anchor_, caret_);
  units.erase(static_cast<size_t>(at), static_cast<size_t>(std::max(anchor_, caret_) - at));
  // Characters from 0x10000 up take two UTF-16 units, and the limit counts units.
  const int size = character >= 0x10000 ? 2 : 1;
  if (characterLimit > 0 && static_cast<int>(units.size()) + size > characterLimit) return;
  std::optional<char32_t> accepted = Validate(units, at, character);
  if (!accepted) return;
  std::u16string inserted;
  if (onValidateInput) {
    // The listener sees the text without the selection, the position, and the character as
    // Validate left it. An empty answer refuses the character; a longer one goes in whole, so the
    // limit is checked again below.
    const std::string answer = onValidateInput(ToUtf8(units), at, Utf8Of(*accepted));
    if (answer.empty()) return;
    inserted = ToUtf16(answer);
    if (characterLimit > 0 && static_cast<int>(units.size() + inserted.size()) > characterLimit) return;
  } else {
    AppendUtf16(inserted, *accepted);
  }
  units.insert(static_cast<size_t>(at), inserted);
  caret_ = anchor_ = at + static_cast<int>(inserted.size());
  text_ = ToUtf8(units);
}

void InputField::Erase(bool forward) {
  if (readOnly) return;
  // Either key removes a selection whole, and then no neighbouring character goes with it.
  if (HasSelection()) return DeleteSelection();
  std::u16string units = ToUtf16(text_);
  const int from = forward ? caret_ : PreviousPoint(units, caret_);
  const int to = forward ? NextPoint(units, caret_) : caret_;
  // At the start for Backspace, or at the end for Delete, there is nothing to erase.
  if (from == to) return;
  units.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
  caret_ = anchor_ = from;
  text_ = ToUtf8(units);
}

// Applies the frame's strokes in order and then reports once: a text typed and erased again within
// one call raises no onValueChanged. A stroke that ends the edit discards those after it.
void InputField::OnUpdateSelected(BaseEventData& data) {
  if (!focused_) return;
  const std::string before = text_;
  bool ended = false;
  bool tabbed = false;
  for (const Keystroke& stroke : Input::Keystrokes()) {
    if (ended) break;
    // A stroke without a key carries typed text, while the other strokes carry editing keys and
    // shortcuts.
    if (stroke.key == Key::None) {
      for (size_t at = 0; at < stroke.text.size();) {
        const char32_t character = NextCodePoint(stroke.text, at);
        // A typed line break ends the edit unless the field takes new lines, whereas one in pasted
        // text goes to Insert, which drops it in a single-line field.
        if ((character == '\n' || character == '\r') && lineType != LineType::MultiLineNewline) {
          ended = true;
          break;
        }
        Insert(character);
      }
      continue;
    }
    // Read again for each stroke, because the strokes before it may have changed the text.
    const std::u16string units = ToUtf16(text_);
    const int size = static_cast<int>(units.size());
    const bool select = stroke.shift;
    switch (stroke.key) {
      case Key::Backspace:
        Erase(false);
        break;
      case Key::Delete:
        Erase(true);
        break;
      case Key::Left:
        // Without Shift, a selection collapses to its side.
        MoveCaret(HasSelection() && !select ? std::min(anchor_, caret_) : PreviousPoint(units, caret_), select);
        break;
      case Key::Right:
        MoveCaret(HasSelection() && !select ? std::max(anchor_, caret_) : NextPoint(units, caret_), select);
        break;
      case Key::Up:
      case Key::Down:
        if (MultiLine()) MoveCaret(LineAbove(stroke.key == Key::Up), select);
        break;
      case Key::Home:
        MoveCaret(0, select);
        break;
      case Key::End:
        MoveCaret(size, select);
        break;
      case Key::Return:
      case Key::KeypadEnter:
        if (lineType == LineType::MultiLineNewline) {
          Insert('\n');
        } else {
          ended = true;
        }
        break;
      case Key::Escape:
        // Escape ends the edit like Return does, and what was typed stays.
        ended = true;
        break;
      case Key::Tab:
        ended = tabbed = true;
        break;
      case Key::A:
        if (stroke.control) anchor_ = 0, caret_ = size;
        break;
      case Key::V:
        if (stroke.control && !readOnly) {
          const std::string pasted = Input::Clipboard();
          // The selection goes before the first character is judged, so it is removed even if
          // every pasted character is refused.
          DeleteSelection();
          for (size_t at = 0; at < pasted.size();) Insert(NextCodePoint(pasted, at));
        }
        break;
      case Key::C:
      case Key::X:
        // A password is not let out.
        if (stroke.control && HasSelection() && contentType != ContentType::Password) {
          Input::SetClipboard(SelectedText());
          // DeleteSelection does nothing in a read-only field, so cutting there only copies.
          if (stroke.key == Key::X) DeleteSelection();
        }
        break;
      default:
        break;
    }
  }
  // Comes before End, so listeners hear of the last change before onEndEdit.
  Changed(before, true);
  if (ended) {
    End(true);
    // Tab goes on to the navigation, which moves the selection on.
    if (tabbed) return;
    // A listener of onEndEdit may have selected another object by now, and that selection must not
    // be cleared.
    if (EventSystem::CurrentSelectedGameObject() == Handle<SceneObject>(GetSceneObject()))
      EventSystem::SetSelectedGameObject(nullptr);
  }
  data.Use();
}

}  // namespace engine
