/*
 * Turns typed names into key codes and publishes the key enumeration to reflection. One table of
 * names serves both uses: lookup compares its entries without regard to case, spaces and
 * underscores, while registration passes them on as spelled. A second table of aliases is
 * consulted by lookup alone, after the main one. Both tables are compile-time constants, so lookup
 * keeps no state between calls.
 */
#include "engine/window/Key.h"

#include <cctype>
#include <string>

#include "engine/reflect/Class.h"

namespace engine {
namespace {

// clang-format off
constexpr std::pair<std::string_view, Key> kKeys[] = {
  {"None", Key::None},
  {"A", Key::A}, {"B", Key::B}, {"C", Key::C}, {"D", Key::D}, {"E", Key::E}, {"F", Key::F}, {"G", Key::G},
  {"H", Key::H}, {"I", Key::I}, {"J", Key::J}, {"K", Key::K}, {"L", Key::L}, {"M", Key::M}, {"N", Key::N},
  {"O", Key::O}, {"P", Key::P}, {"Q", Key::Q}, {"R", Key::R}, {"S", Key::S}, {"T", Key::T}, {"U", Key::U},
  {"V", Key::V}, {"W", Key::W}, {"X", Key::X}, {"Y", Key::Y}, {"Z", Key::Z},
  {"Alpha1", Key::Alpha1}, {"Alpha2", Key::Alpha2}, {"Alpha3", Key::Alpha3}, {"Alpha4", Key::Alpha4},
  {"Alpha5", Key::Alpha5}, {"Alpha6", Key::Alpha6}, {"Alpha7", Key::Alpha7}, {"Alpha8", Key::Alpha8},
  {"Alpha9", Key::Alpha9}, {"Alpha0", Key::Alpha0},
  {"Return", Key::Return}, {"Escape", Key::Escape}, {"Backspace", Key::Backspace}, {"Tab", Key::Tab},
  {"Space", Key::Space}, {"Minus", Key::Minus}, {"Equals", Key::Equals}, {"LeftBracket", Key::LeftBracket},
  {"RightBracket", Key::RightBracket}, {"Backslash", Key::Backslash}, {"Semicolon", Key::Semicolon},
  {"Quote", Key::Quote}, {"BackQuote", Key::BackQuote}, {"Comma", Key::Comma}, {"Period", Key::Period},
  {"Slash", Key::Slash}, {"CapsLock", Key::CapsLock},
  {"F1", Key::F1}, {"F2", Key::F2}, {"F3", Key::F3}, {"F4", Key::F4}, {"F5", Key::F5}, {"F6", Key::F6},
  {"F7", Key::F7}, {"F8", Key::F8}, {"F9", Key::F9}, {"F10", Key::F10}, {"F11", Key::F11}, {"F12", Key::F12},
  {"Insert", Key::Insert}, {"Home", Key::Home}, {"PageUp", Key::PageUp}, {"Delete", Key::Delete},
  {"End", Key::End}, {"PageDown", Key::PageDown}, {"Right", Key::Right}, {"Left", Key::Left},
  {"Down", Key::Down}, {"Up", Key::Up}, {"KeypadEnter", Key::KeypadEnter},
  {"LeftControl", Key::LeftControl}, {"LeftShift", Key::LeftShift}, {"LeftAlt", Key::LeftAlt},
  {"LeftMeta", Key::LeftMeta}, {"RightControl", Key::RightControl}, {"RightShift", Key::RightShift},
  {"RightAlt", Key::RightAlt}, {"RightMeta", Key::RightMeta},
  {"Mouse0", Key::Mouse0}, {"Mouse1", Key::Mouse1}, {"Mouse2", Key::Mouse2},
  {"JoystickButton0", Key::JoystickButton0}, {"JoystickButton1", Key::JoystickButton1},
  {"JoystickButton2", Key::JoystickButton2}, {"JoystickButton3", Key::JoystickButton3},
};

/// Other names that people type for the same keys.
constexpr std::pair<std::string_view, Key> kAliases[] = {
  {"enter", Key::Return}, {"esc", Key::Escape}, {"rightarrow", Key::Right}, {"leftarrow", Key::Left}, {"downarrow", Key::Down},
  {"uparrow", Key::Up}, {"ctrl", Key::LeftControl}, {"shift", Key::LeftShift}, {"alt", Key::LeftAlt},
  {"0", Key::Alpha0}, {"1", Key::Alpha1}, {"2", Key::Alpha2}, {"3", Key::Alpha3}, {"4", Key::Alpha4},
  {"5", Key::Alpha5}, {"6", Key::Alpha6}, {"7", Key::Alpha7}, {"8", Key::Alpha8}, {"9", Key::Alpha9},
  {"leftctrl", Key::LeftControl},
  {"rightctrl", Key::RightControl}, {"backquote", Key::BackQuote}, {"`", Key::BackQuote}, {"-", Key::Minus},
  {"=", Key::Equals}, {"[", Key::LeftBracket}, {"]", Key::RightBracket}, {"\\", Key::Backslash},
  {";", Key::Semicolon}, {"'", Key::Quote}, {",", Key::Comma}, {".", Key::Period}, {"/", Key::Slash},
};
// clang-format on

std::string Folded(std::string_view name) {
  // Drops spaces and underscores and lowers the rest, so "Left Shift", "left_shift" and
  // "LeftShift" all become "leftshift". Other blanks, such as tabs, stay in.
  std::string folded;
  for (const char c : name) {
    // The cast to unsigned char matters: tolower is undefined for most negative values, which a
    // plain char can hold for non-ASCII bytes.
    if (c != ' ' && c != '_') folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return folded;
}

}  // namespace

std::optional<Key> FindKey(std::string_view name) {
  const std::string folded = Folded(name);
  // Reached by names such as "" or "_ ". The name "None" is different: it gives an engaged
  // optional that holds Key::None.
  if (folded.empty()) return std::nullopt;
  for (const auto& [keyName, key] : kKeys) {
    if (Folded(keyName) == folded) return key;
  }
  // Aliases are compared as they stand, so an entry in that table must already be lower case and
  // free of spaces and underscores, or it can never match. "Ctrl" folds to "ctrl" and gives
  // LeftControl.
  for (const auto& [alias, key] : kAliases) {
    if (alias == folded) return key;
  }
  return std::nullopt;
}

void RegisterKeys() {
  // The slot is set in the same expression, so the members below go to the very ClassInfo it
  // points at. Reflection knows the type as KeyCode, not by its C++ name.
  ClassInfo& info = *(detail::classSlot<Key> = &detail::AddClass("engine.KeyCode", {&TypeOf<Key>(), &typeid(Key)}));
  for (const auto& [name, key] : kKeys) detail::AddEnumMember(info, name, static_cast<int64_t>(key));
}

}  // namespace engine
