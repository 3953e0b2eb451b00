/*
 * Reads, writes, lists and deletes whole files through the engine's file functions, decoding or
 * encoding text on the way where a format is given. Formats are mapped by
 * EncodingFormatHelper::ToTextEncoding, and methods that take a folder and a name join them with
 * PathOf. The class keeps no state. Reflect lists the methods for reflection, with both overloads
 * of DeleteFile under one name.
 */
#include "framework/data/FileHelper.h"

#include "engine/base/File.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Application.h"

namespace pz::framework {
namespace {

// Nothing takes the place of a break, so the last word of a line runs into the first of the next:
// "ab" and "cd" on two lines become "abcd".
std::string JoinLines(std::string text) {
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
  return text;
}

std::string PathOf(const std::string& folder, const std::string& name) { return folder + "//" + name; }

}  // namespace

void FileHelper::Reflect(engine::Class<FileHelper>& type) {
  type.Static("CheckFile", &CheckFile)
      .Static("CheckFolder", &CheckFolder)
      .Static("HasLuaFile", &HasLuaFile)
      .Static("HasEvtFile", &HasEvtFile)
      .Static("GetFileContent", &GetFileContent)
      .Static("SetFileContent", &SetFileContent)
      .Static("GetFileFrom", &GetFileFrom)
      .Static("SaveContentToFile", &SaveContentToFile)
      .Static("SaveFileTo", &SaveFileTo)
      .Static("SaveFileByBytesTo", &SaveFileByBytesTo)
      .Static("LoadFile", &LoadFile)
      .Static("CreateFile", &CreateFile)
      .Static("DeleteFile", engine::Overload<const std::string&>(&DeleteFile))
      .Static("DeleteFile", engine::Overload<const std::string&, const std::string&>(&DeleteFile))
      .Static("GetFileNameByPath", &GetFileNameByPath);
}

bool FileHelper::CheckFile(const std::string& path) { return engine::FileExists(path); }
void FileHelper::CheckFolder(const std::string& path) { engine::CreateFolder(path); }

bool FileHelper::HasLuaFile(const std::string& name) {
  return CheckFile(engine::Application::ReadOnlyFolder() + "/LuaScripts/" + name + ".lua");
}

// The name is put below the script folder before HasLuaFile adds its own parts: "x" is looked for
// as "/LuaScripts/Battle/SM/AnimData/x.lua" under the read-only folder.
bool FileHelper::HasEvtFile(const std::string& name) { return HasLuaFile("Battle/SM/AnimData/" + name); }

std::string FileHelper::GetFileContent(const std::string& path, EncodingFormat format) {
  // Writing an empty file first gives ReadFile something to open, so this read can change the
  // disk. GetFileFrom inherits that; LoadFile does not, as it uses TryReadFile.
  if (!CheckFile(path)) SaveFileTo(path, "");
  return engine::DecodeMarkedText(engine::ReadFile(path), EncodingFormatHelper::ToTextEncoding(format));
}

void FileHelper::SetFileContent(const std::string& path, std::string_view text, EncodingFormat format) {
  const engine::TextEncoding encoding = EncodingFormatHelper::ToTextEncoding(format);
  engine::WriteFile(path, std::string(engine::ByteOrderMark(encoding)) + engine::EncodeText(text, encoding));
}

std::string FileHelper::GetFileFrom(const std::string& path, EncodingFormat format) {
  return JoinLines(GetFileContent(path, format));
}

void FileHelper::SaveContentToFile(const std::string& path, std::string_view text, EncodingFormat format) {
  engine::WriteFile(path, engine::EncodeText(text, EncodingFormatHelper::ToTextEncoding(format)));
}

void FileHelper::SaveFileTo(const std::string& path, std::string_view text) { engine::WriteFile(path, text); }
void FileHelper::SaveFileByBytesTo(const std::string& path, std::string_view bytes) { engine::WriteFile(path, bytes); }

engine::OptionalText FileHelper::LoadFile(const std::string& folder, const std::string& name) {
  const std::optional<std::string> bytes = engine::TryReadFile(PathOf(folder, name));
  return bytes ? engine::OptionalText(JoinLines(engine::DecodeMarkedText(*bytes))) : std::nullopt;
}

void FileHelper::CreateFile(const std::string& folder, const std::string& name, const std::string& text) {
  engine::AppendFile(PathOf(folder, name), text + "\n");
}

void FileHelper::DeleteFile(const std::string& folder, const std::string& name) {
  // Both parts are tested before joining, because PathOf would turn an empty name into the
  // folder's own path with "//" behind it.
  if (!folder.empty() && !name.empty()) engine::DeleteFile(PathOf(folder, name));
}

void FileHelper::DeleteFile(const std::string& path) {
  if (!path.empty()) engine::DeleteFile(path);
}

std::vector<std::string> FileHelper::GetFileNameByPath(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::string& name : engine::ListFiles(folder)) {
    // "hero.lua.txt" gives "hero", and "hero.lua.meta" is skipped. A name without a dot is kept
    // whole, since find then returns npos. Files that differ only after the first dot give the
    // same name twice.
    if (!engine::Contains(name, ".meta")) names.push_back(name.substr(0, name.find('.')));
  }
  return names;
}

}  // namespace pz::framework
