#pragma once

#include <string>
#include <vector>

#include "engine/base/Text.h"
#include "framework/data/EncodingFormat.h"

namespace engine {
template <class T>
class Class;
}

namespace pz::framework {

/// Whole files by full path. Failures of the file system throw; a file is always replaced in one step.
class FileHelper {
 public:
  static void Reflect(engine::Class<FileHelper>& type);

  static bool CheckFile(const std::string& path);
  /// Creates the folder when it is missing.
  static void CheckFolder(const std::string& path);
  /// Whether the installed data has that script, or that animation event script.
  static bool HasLuaFile(const std::string& name);
  static bool HasEvtFile(const std::string& name);

  /// Creates a missing file. A byte-order mark overrules `format`.
  static std::string GetFileContent(const std::string& path, EncodingFormat format);
  /// With the encoding's byte-order mark.
  static void SetFileContent(const std::string& path, std::string_view text, EncodingFormat format);
  /// As GetFileContent, with every line break dropped.
  static std::string GetFileFrom(const std::string& path, EncodingFormat format);
  /// Without a byte-order mark.
  static void SaveContentToFile(const std::string& path, std::string_view text, EncodingFormat format);
  static void SaveFileTo(const std::string& path, std::string_view text);
  static void SaveFileByBytesTo(const std::string& path, std::string_view bytes);

  /// The lines joined with no separator; none when the file cannot be opened.
  static engine::OptionalText LoadFile(const std::string& folder, const std::string& name);
  /// Appends a line.
  static void CreateFile(const std::string& folder, const std::string& name, const std::string& text);
  static void DeleteFile(const std::string& folder, const std::string& name);
  static void DeleteFile(const std::string& path);
  /// The names of the folder's files up to their first ".", except those that contain ".meta".
  static std::vector<std::string> GetFileNameByPath(const std::string& folder);
};

}  // namespace pz::framework
