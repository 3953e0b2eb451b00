#pragma once

#include <string>

namespace engine {
class ClassInfo;
class Text;
template <class T>
class Class;
}  // namespace engine

/// Small helpers for scripts: measuring text, opening an address and finding a class by name.
class Tools {
 public:
  static void Reflect(engine::Class<Tools>& type);

  /// The height that `content` takes with the text's own settings, wrapped at the width of its rectangle, in the
  /// rectangle's units.
  static float CalculateTextPreferredHeight(engine::Text& text, const std::string& content);
  /// The width of its widest line.
  static float CalculateTextPreferredWidth(engine::Text& text, const std::string& content);

  /// Hands the address to the system.
  static void OpenUrl(const std::string& address);
  /// The class of that full name, else the first whose short name it is; none otherwise.
  static const engine::ClassInfo* typen(const std::string& className);
};
