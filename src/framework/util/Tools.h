#pragma once

#include <string>

namespace engine {
class ClassInfo;
template <class T>
class Class;
}  // namespace engine

/// Small helpers for scripts: opening an address and finding a class by name.
class Tools {
 public:
  static void Reflect(engine::Class<Tools>& type);

  /// Hands the address to the system.
  static void OpenUrl(const std::string& address);
  /// The class of that full name, else the first whose short name it is; none otherwise.
  static const engine::ClassInfo* typen(const std::string& className);
};
