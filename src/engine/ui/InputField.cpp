#include "engine/ui/InputField.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/window/Input.h"

namespace engine {
namespace {

std::string Utf8Of(char32_t character) {
  std::string text;
  AppendUtf8(text, character);
  return text;
}

bool IsAsciiLetterOrDigit(char32_t c) { return c < 128 && std::isalnum(static_cast<int>(c)); }

/// The start of the code point before `at`, in UTF-16 units.
int PreviousPoint(const std::u16string& text, int at) {
  if (at <= 0) return 0;
  int before = at - 1;
  if (before > 0 && text[before] >= 0xdc00 && text[before] < 0xe000 && text[before - 1] >= 0xd800 &&
      text[before - 1] < 0xdc00)
    --before;
  return before;
}

int NextPoint(const std::u16string& text, int at) {
  const int size = static_cast<int>(text.size());
  if (at >= size) return size;
  int after = at + 1;
  if (after < size && text[at] >= 0xd800 && text[at] < 0xdc00 && text[after] >= 0xdc00 && text[after] < 0xe000) ++after;
  return after;
}

}  // namespace

CharacterCategory CategoryOf(char32_t c) {
  if (c < 0x20 || (c >= 0x7f && c < 0xa0)) return CharacterCategory::Control;
  if (c == ' ' || c == 0xa0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029)
    return CharacterCategory::Separator;
  if ((c >= '0' && c <= '9') || (c >= 0xff10 && c <= 0xff19) || (c >= 0x660 && c <= 0x669))
    return CharacterCategory::Digit;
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
      .Method("SetTextWithoutNotify", &InputField::SetTextWithoutNotify)
      .Method("ActivateInputField", &InputField::ActivateInputField)
      .Method("DeactivateInputField", &InputField::DeactivateInputField)
      .Static("GetCharacterCategory", [](const std::string& character) {
        size_t at = 0;
        return character.empty() ? CharacterCategory::Other : CategoryOf(NextCodePoint(character, at));
      });
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::LateUpdate() {
  if (focused_ || caretGraphic_) PlaceCaret();
}

void InputField::PlaceCaret() {
  const bool shows = focused_ && textComponent && !readOnly;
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
  const float phase = caretBlinkRate > 0 ? (Time::UnscaledTime() - focusedAt_) * caretBlinkRate : 0;
  caret.SetEnabled(phase - std::floor(phase) < 0.5f);
  // The pen before the caret's character, or after the last one; the composition counts as typed.
  const TextGenerator& generator = textComponent->CachedTextGenerator();
  const std::vector<UICharInfo>& characters = generator.Characters();
  const int at = ShownIndex(caret_);
  Vector2 pen;
  float height = static_cast<float>(textComponent->FontSize()) * 1.2f;
  if (at < static_cast<int>(characters.size())) {
    pen = characters[static_cast<size_t>(at)].cursorPos;
  } else if (!characters.empty()) {
    pen = characters.back().cursorPos + Vector2{characters.back().charWidth, 0};
  } else {
    const Rect area = textComponent->GetRectTransform().GetRect();
    pen = {area.x, area.Max().y};
  }
  if (!generator.Lines().empty()) {
    for (const UILineInfo& line : generator.Lines()) {
      if (std::abs(line.topY - pen.y) < 0.5f) height = static_cast<float>(line.height);
    }
  }
  RectTransform& rect = caret.GetRectTransform();
  rect.SetAnchorMin({0.5f, 0.5f}), rect.SetAnchorMax({0.5f, 0.5f}), rect.SetPivot({0, 1});
  rect.SetSizeDelta({std::max(1.0f, height / 12), height});
  // The generator's positions are in the text's own space; the caret's anchors meet at the text's centre.
  rect.SetAnchoredPosition(pen - textComponent->GetRectTransform().GetRect().Center());
}

void InputField::SetText(std::string text) {
  const std::string before = text_;
  SetTextWithoutNotify(std::move(text));
  Changed(before, true);
}

void InputField::SetTextWithoutNotify(std::string text) {
  std::u16string units = ToUtf16(RepairUtf8(text));
  if (!MultiLine()) std::erase_if(units, [](char16_t c) { return c == '\n' || c == '\r'; });
  if (characterLimit > 0 && static_cast<int>(units.size()) > characterLimit) {
    int cut = characterLimit;
    if (units[cut] >= 0xdc00 && units[cut] < 0xe000) --cut;
    units.resize(cut);
  }
  text_ = ToUtf8(units);
  caret_ = std::min(caret_, static_cast<int>(units.size()));
  Show();
}

void InputField::SetCaretPosition(int position) {
  caret_ = Clamp(position, 0, static_cast<int>(Utf16Length(text_)));
  if (focused_) Show();
}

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
  return static_cast<int>(std::ranges::count_if(units, [](char16_t unit) { return unit < 0xdc00 || unit >= 0xe000; }));
}

/// The first character of `asterisk`, or a "*".
std::u16string MaskOf(const std::string& asterisk) {
  std::u16string mask = ToUtf16(asterisk);
  if (mask.empty()) return u"*";
  mask.resize(mask[0] >= 0xd800 && mask[0] < 0xdc00 && mask.size() > 1 ? 2 : 1);
  return mask;
}

}  // namespace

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

int InputField::ShownIndex(int unit) const {
  const std::u16string composing = focused_ ? ToUtf16(Input::Composition()) : std::u16string();
  if (contentType != ContentType::Password) return unit + static_cast<int>(composing.size());
  const std::u16string units = ToUtf16(text_);
  return static_cast<int>(MaskOf(asteriskChar).size()) *
         (CountCharacters(std::u16string_view(units).substr(0, static_cast<size_t>(unit))) +
          CountCharacters(composing));
}

void InputField::Show() {
  if (textComponent) {
    textComponent->SetSupportRichText(false);
    textComponent->SetText(ToUtf8(Shown()));
  }
  if (placeholder) placeholder->SetEnabled(text_.empty() && (!focused_ || Input::Composition().empty()));
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  focusedAt_ = Time::UnscaledTime();
  caret_ = static_cast<int>(Utf16Length(text_));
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
  focused_ = false;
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

void InputField::OnPointerClick(PointerEventData& data) {
  if (data.button == InputButton::Left) ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
  if (!focused_) ActivateInputField();
}

std::optional<char32_t> InputField::Validate(char32_t c) const {
  const std::u16string units = ToUtf16(text_);
  const int at = caret_;
  const auto previous = at > 0 ? units[static_cast<size_t>(at - 1)] : u'\0';
  switch (characterValidation) {
    case CharacterValidation::None:
      return c;
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal: {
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
        if (c < 128)
          return starts ? static_cast<char32_t>(std::toupper(static_cast<int>(c)))
                        : static_cast<char32_t>(std::tolower(static_cast<int>(c)));
        return c;
      }
      if (c == ' ' && at > 0 && previous != ' ' && previous != '\'') return c;
      if (c == '\'' && at > 0 && previous != ' ' && previous != '\'' && units.find(u'\'') == std::u16string::npos)
        return c;
      return std::nullopt;
    }
    case CharacterValidation::EmailAddress: {
      if (IsAsciiLetterOrDigit(c)) return c;
      if (c == '@') return units.find(u'@') == std::u16string::npos ? std::optional(c) : std::nullopt;
      if (c == '.') return at > 0 && previous != '.' ? std::optional(c) : std::nullopt;
      if (c < 128 && std::string_view("!#$%&'*+-/=?^_`{|}~").find(static_cast<char>(c)) != std::string_view::npos)
        return c;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

void InputField::Insert(char32_t character) {
  if (readOnly) return;
  if ((character == '\n' || character == '\r') && !MultiLine()) return;
  if (character < 0x20 && character != '\n' && character != '\t') return;
  std::u16string units = ToUtf16(text_);
  const int size = character >= 0x10000 ? 2 : 1;
  if (characterLimit > 0 && static_cast<int>(units.size()) + size > characterLimit) return;
  std::optional<char32_t> accepted = Validate(character);
  if (!accepted) return;
  std::u16string inserted;
  if (onValidateInput) {
    const std::string answer = onValidateInput(text_, caret_, Utf8Of(*accepted));
    if (answer.empty()) return;
    inserted = ToUtf16(answer);
    if (characterLimit > 0 && static_cast<int>(units.size() + inserted.size()) > characterLimit) return;
  } else {
    AppendUtf16(inserted, *accepted);
  }
  units.insert(static_cast<size_t>(caret_), inserted);
  caret_ += static_cast<int>(inserted.size());
  text_ = ToUtf8(units);
}

void InputField::Erase(bool forward) {
  if (readOnly) return;
  std::u16string units = ToUtf16(text_);
  const int from = forward ? caret_ : PreviousPoint(units, caret_);
  const int to = forward ? NextPoint(units, caret_) : caret_;
  if (from == to) return;
  units.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
  caret_ = from;
  text_ = ToUtf8(units);
}

void InputField::OnUpdateSelected(BaseEventData& data) {
  if (!focused_) return;
  const std::string before = text_;
  bool ended = false;
  for (const Keystroke& stroke : Input::Keystrokes()) {
    if (ended) break;
    if (stroke.key == Key::None) {
      for (size_t at = 0; at < stroke.text.size();) {
        const char32_t character = NextCodePoint(stroke.text, at);
        if ((character == '\n' || character == '\r') && lineType != LineType::MultiLineNewline) {
          ended = true;
          break;
        }
        Insert(character);
      }
      continue;
    }
    const std::u16string units = ToUtf16(text_);
    switch (stroke.key) {
      case Key::Backspace:
        Erase(false);
        break;
      case Key::Delete:
        Erase(true);
        break;
      case Key::Left:
        caret_ = PreviousPoint(units, caret_);
        break;
      case Key::Right:
        caret_ = NextPoint(units, caret_);
        break;
      case Key::Home:
        caret_ = 0;
        break;
      case Key::End:
        caret_ = static_cast<int>(units.size());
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
        ended = true;
        break;
      case Key::V:
        if (stroke.control) {
          const std::string pasted = Input::Clipboard();
          for (size_t at = 0; at < pasted.size();) Insert(NextCodePoint(pasted, at));
        }
        break;
      case Key::C:
        if (stroke.control) Input::SetClipboard(text_);
        break;
      default:
        break;
    }
  }
  Changed(before, true);
  if (ended) {
    End(true);
    if (EventSystem::CurrentSelectedGameObject() == Handle<SceneObject>(GetSceneObject()))
      EventSystem::SetSelectedGameObject(nullptr);
  }
  data.Use();
}

}  // namespace engine
