#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

template <class T>
class Class;

/// Small values that survive restarts, in the persistent folder. A key holds one kind of value; reading it as another
/// gives the fallback. Changes reach the disk within a second, on Save and at the end. Main thread only.
class Preferences {
 public:
  static void Reflect(Class<Preferences>& type);

  static int32_t GetInt(std::string_view key, int32_t fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string fallback = {});
  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  /// Writes the changes now; false when the disk refused them. A failure is logged, and the changes are tried again
  /// within a second, until they are written.
  static bool Save();
};

}  // namespace engine
