/*
 * Finds, opens, reads and writes script files in two folders, the read-write one being asked
 * before the installed one. Paths are made by plain joining, so both folder texts must end in a
 * slash or be empty. Look-ups rest on FileExist, which for installed files trusts the index in
 * fileSet before the disk; Init or the setters come first, then initFileSet. ReadAllByte goes
 * through OpenRead and undoes what WriteByte does through Encode, both steered by the shared
 * switch useXxTea.
 */
#include "framework/data/LuaFileHelper.h"

#include "engine/base/Digest.h"
#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Gzip.h"
#include "engine/base/Xxtea.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Application.h"
#include "engine/web/WebRequest.h"
#include "framework/data/FileHelper.h"
#include "framework/data/GZipHelper.h"
#include "framework/data/PathManager.h"
#include "framework/log/Log.h"

namespace pz::framework {
namespace {

using engine::FileAccess;
using engine::FileMode;

// Backslashes become slashes and one is added at the end when missing: "C:\res" gives "C:/res/".
// None or an empty text stays empty, because a lone "/" would turn relative paths into paths from
// the root.
std::string NormaliseFolder(const engine::OptionalText& folder) {
  const std::string path = engine::ReplaceAll(folder.value_or(""), "\\", "/");
  return path.empty() || path.ends_with('/') ? path : path + "/";
}

/// The installed folder need not be a plain one, so its files are read as web requests. Empty on failure.
std::string ReadThroughWeb(const std::string& address) {
  constexpr double kStallSeconds = 30;
  const bool isUrl = engine::Contains(address, "://");
  const auto request =
      engine::WebRequest::Send({.url = isUrl ? address : "file://" + address, .stallSeconds = kStallSeconds});
  // Blocks the calling thread until the request is over.
  request->Wait();
  // An empty file and a failed request look the same here, and the callers treat both as a file
  // that could not be read.
  return request->Succeeded() ? request->TakeBody() : std::string();
}

}  // namespace

void LuaFileHelper::Reflect(engine::Class<LuaFileHelper>& type) {
  using engine::Overload;
  // Scripts reach the class by these names, so renaming one breaks its callers. The last three
  // entries belong to FileHelper and are only offered here as well.
  type.StaticProperty("Inst", &LuaFileHelper::Inst)
      .StaticField("xxteaKey", &xxteaKey)
      .StaticField("useXxTea", &useXxTea)
      .StaticField("readOnlyDirFlag", &readOnlyDirFlag)
      .Method("Init", &LuaFileHelper::Init)
      .Method("SetReadAndWriteDir", &LuaFileHelper::SetReadAndWriteDir)
      .Method("SetReadOnlyDir", &LuaFileHelper::SetReadOnlyDir)
      .Method("GetReadAndWriteDir", &LuaFileHelper::GetReadAndWriteDir)
      .Method("GetReadOnlyDir", &LuaFileHelper::GetReadOnlyDir)
      .Method("GetReadAndWritePath", &LuaFileHelper::GetReadAndWritePath)
      .Method("GetReadOnlyPath", &LuaFileHelper::GetReadOnlyPath)
      .Method("initFileSet", &LuaFileHelper::initFileSet)
      // To a script this is also the form with one argument: the full path follows the answer.
      .Method("FileExist", Overload<const Text&, std::string&>(&LuaFileHelper::FileExist))
      .Method("FileExist", Overload<const Text&, DirectoryType>(&LuaFileHelper::FileExist))
      .Method("GetFilePathGrayWrite", &LuaFileHelper::GetFilePathGrayWrite)
      .Method("GetWriteGrayPath", &LuaFileHelper::GetWriteGrayPath)
      .Method("GetWWWReadPath", &LuaFileHelper::GetWWWReadPath)
      .Method("CreateFolderByFile", &LuaFileHelper::CreateFolderByFile)
      .Method("OpenFile", &LuaFileHelper::OpenFile)
      .Method("Open", &LuaFileHelper::Open)
      .Method("OpenRead", &LuaFileHelper::OpenRead)
      .Method("ReadAllByte", &LuaFileHelper::ReadAllByte)
      .Method("ReadAllText", &LuaFileHelper::ReadAllText)
      .Method("WriteByte", &LuaFileHelper::WriteByte)
      .Method("WriteText", &LuaFileHelper::WriteText)
      .Method("CloseStream", &LuaFileHelper::CloseStream)
      .Method("FlushStream", &LuaFileHelper::FlushStream)
      .Method("DeleteFile", &LuaFileHelper::DeleteFile)
      .Method("DeleteDir", &LuaFileHelper::DeleteDir)
      .Method("MD5EncryptString", &LuaFileHelper::MD5EncryptString)
      .Method("SetOnlineResPath", &LuaFileHelper::SetOnlineResPath)
      .Static("HasLuaFile", &FileHelper::HasLuaFile)
      .Static("HasEvtFile", &FileHelper::HasEvtFile)
      .Static("CheckFile", &FileHelper::CheckFile);
}

std::string LuaFileHelper::Encode(std::string_view plain, std::string_view key) {
  // Compression goes first, since enciphered bytes hardly shrink. ReadAllByte must undo the steps
  // in reverse order.
  return engine::XxteaEncrypt(engine::GzipCompress(plain), key);
}

void LuaFileHelper::Init() {
  readAndwriteDir = engine::Application::PersistentFolder() + "/";
  readOnlyDir = engine::Application::ReadOnlyFolder() + "/";
  // The listed names belonged to the former installed folder. Until initFileSet runs again, only
  // the disk tells what is installed.
  fileSet.clear();
}

void LuaFileHelper::SetReadAndWriteDir(const Text& folder) { readAndwriteDir = NormaliseFolder(folder); }
// The set of listed files is not touched, so after a change of folder initFileSet has to run for
// the two to match.
void LuaFileHelper::SetReadOnlyDir(const Text& folder) { readOnlyDir = NormaliseFolder(folder); }

void LuaFileHelper::initFileSet() {
  // Cleared before reading, so a failed read leaves an empty set and not the old names.
  fileSet.clear();
  // Goes through the usual choice of folder, so an index in the read-write folder replaces the
  // installed one.
  const std::string url = GetWWWReadPath(kIndexFile);
  const std::string index = ReadThroughWeb(url);
  if (index.empty()) return Log::LogError("initFileSet not found file_names.txt  : " + url);
  for (std::string& line : engine::SplitLines(engine::DecodeMarkedText(index))) fileSet.insert(std::move(line));
}

bool LuaFileHelper::FileExist(const Text& path) const {
  std::string fullPath;
  return FileExist(path, fullPath);
}

bool LuaFileHelper::FileExist(const Text& path, std::string& fullPath) const {
  // The path is dereferenced only after the look-up has said yes, which it never does for none or
  // an empty path. For the same reason a found path is never empty, and emptiness can stand for
  // "not found".
  fullPath = FileExist(path, DirectoryType::ReadAndWritePath) ? GetReadAndWritePath(*path)
             : FileExist(path, DirectoryType::ReadOnlyPath)   ? GetReadOnlyPath(*path)
                                                              : "";
  return !fullPath.empty();
}

bool LuaFileHelper::FileExist(const Text& path, DirectoryType directory) const {
  if (!path || path->empty()) return false;
  switch (directory) {
    case DirectoryType::ReadAndWritePath:
      return !readOnlyDirFlag && engine::FileExists(GetReadAndWritePath(*path));
    case DirectoryType::ReadOnlyPath:
      // The set is compared letter by letter, so a path must be spelled as in the index. The disk
      // is asked only when the index does not list it.
      return fileSet.contains(*path) || engine::FileExists(GetReadOnlyPath(*path));
    default:
      return false;
  }
}

std::string LuaFileHelper::GetFilePathGrayWrite(const Text& path) const {
  if (!path || path->empty()) return {};
  // With an empty grayPath both candidates are the same file. FileExist also applies
  // readOnlyDirFlag, so when that is set the answer is empty and GetWWWReadPath falls back to the
  // installed folder.
  for (const std::string& candidate : {grayPath + *path, *path}) {
    if (FileExist(candidate, DirectoryType::ReadAndWritePath)) return GetReadAndWritePath(candidate);
  }
  return {};
}

std::string LuaFileHelper::GetWWWReadPath(const std::string& path) const {
  const std::string written = GetFilePathGrayWrite(path);
  return written.empty() ? GetReadOnlyPath(path) : "file://" + written;
}

bool LuaFileHelper::CreateFolderByFile(const std::string& fullPath) const {
  try {
    if (!engine::Contains(fullPath, "/"))
      engine::Fail("[LuaFileHelper CreateFolderByFile] not find '/'. filepath:{}", fullPath);
    engine::CreateFolder(engine::ParentFolder(fullPath) + "/");
    return true;
  } catch (const engine::Error& error) {
    Log::LogError(error.what());
    return false;
  }
}

LuaFileHelper::Stream LuaFileHelper::OpenFile(const std::string& fullPath, FileMode mode) const {
  // An empty readOnlyDir would be a prefix of every path, hence the first test. The last one
  // serves a read-write folder inside the installed one: with "/app/" and "/app/save/", the file
  // "/app/save/a.lua" can still be written, "/app/a.lua" cannot.
  const bool installed =
      !readOnlyDir.empty() && fullPath.starts_with(readOnlyDir) && !fullPath.starts_with(readAndwriteDir);
  return OpenAt(fullPath, mode, installed, fullPath);
}

LuaFileHelper::Stream LuaFileHelper::Open(const std::string& path, FileMode mode) const {
  // Only these two modes may end up at an installed file, and only when the read-write folder has
  // none of that name. Other modes go to the read-write folder even if the file is installed.
  const bool reads = mode == FileMode::Open || mode == FileMode::OpenOrCreate;
  const bool installed =
      reads && !FileExist(path, DirectoryType::ReadAndWritePath) && FileExist(path, DirectoryType::ReadOnlyPath);
  return OpenAt(installed ? GetReadOnlyPath(path) : GetReadAndWritePath(path), mode, installed, path);
}

LuaFileHelper::Stream LuaFileHelper::OpenAt(const std::string& fullPath, FileMode mode, bool readOnly,
                                            const std::string& requested) const {
  try {
    if (readOnly) {
      if (mode != FileMode::Open && mode != FileMode::OpenOrCreate)
        engine::Fail("the installed folder cannot be written");
      // OpenOrCreate is turned into Open, so nothing is ever created in the installed folder.
      return engine::New<engine::FileStream>(fullPath, FileMode::Open, FileAccess::Read);
    }
    // The answer is not used: if the folder could not be made, that is logged and opening the file
    // decides.
    CreateFolderByFile(fullPath);
    return engine::New<engine::FileStream>(fullPath, mode,
                                           mode == FileMode::Append ? FileAccess::Write : FileAccess::ReadWrite);
  } catch (const engine::Error& error) {
    Log::LogError(fmt::format("[LuaFileHelper Open] Exception: {}, path: {}", error.what(), requested));
    return nullptr;
  }
}

LuaFileHelper::Stream LuaFileHelper::OpenRead(const Text& path) const {
  if (FileExist(path, DirectoryType::ReadAndWritePath)) {
    try {
      return engine::New<engine::FileStream>(GetReadAndWritePath(*path), FileMode::Open, FileAccess::Read);
    } catch (const engine::Error& error) {
      Log::LogError(fmt::format("[LuaFileHelper OpenRead] Exception: {}, path: {}", error.what(), *path));
      // A file that is present but cannot be opened ends the search; the installed one does not
      // step in for it.
      return nullptr;
    }
  }
  if (FileExist(path, DirectoryType::ReadOnlyPath)) {
    // An installed file is held in memory whole, and the stream then owns the bytes.
    std::string bytes = ReadThroughWeb(GetReadOnlyPath(*path));
    return bytes.empty() ? nullptr : engine::New<engine::MemoryStream>(std::move(bytes));
  }
  Log::LogInfo("file name : " + path.value_or(""));
  Log::LogWarn("[LuaFileHelper OpenRead] file not exist, path: {0}", {path});
  return nullptr;
}

LuaFileHelper::Text LuaFileHelper::ReadAllByte(const Text& path) const {
  const Stream stream = OpenRead(path);
  if (!stream) return std::nullopt;
  try {
    std::string bytes = stream->ReadToEnd();
    // With useXxTea off, the gzip step is skipped too and the bytes are returned as stored, which
    // matches what WriteByte then writes.
    const Text deciphered = useXxTea ? engine::XxteaDecrypt(bytes, xxteaKey) : std::nullopt;
    return deciphered ? GZipHelper::GzipDecompress(*deciphered) : std::move(bytes);
  } catch (const engine::Error& error) {
    Log::LogError(error.what());
    return std::nullopt;
  }
}

LuaFileHelper::Text LuaFileHelper::ReadAllText(const Text& path) const {
  const Text bytes = ReadAllByte(path);
  // None is passed on, so a caller can tell an unreadable file from an empty text.
  return bytes ? Text(engine::RepairUtf8(*bytes)) : std::nullopt;
}

bool LuaFileHelper::WriteByte(const Stream& stream, std::string_view bytes) const {
  // A missing or read-only stream is refused without a log entry; only errors while encoding or
  // writing are logged.
  if (!stream || !stream->CanWrite()) return false;
  try {
    useXxTea ? stream->Write(Encode(bytes, xxteaKey)) : stream->Write(bytes);
    return true;
  } catch (const engine::Error& error) {
    Log::LogError(error.what());
    return false;
  }
}

void LuaFileHelper::CloseStream(const Stream& stream) const {
  if (stream) stream->Close();
}

void LuaFileHelper::FlushStream(const Stream& stream) const {
  if (stream && stream->CanWrite()) stream->Sync();
}

void LuaFileHelper::DeleteFile(const std::string& path) const {
  // Asks the disk directly, so readOnlyDirFlag does not matter here. A file that is not there is
  // no error.
  if (engine::FileExists(GetReadAndWritePath(path))) engine::DeleteFile(GetReadAndWritePath(path));
}

void LuaFileHelper::DeleteDir(const std::string& path, bool recursive) const {
  engine::DeleteFolder(GetReadAndWritePath(path), recursive);
}

std::string LuaFileHelper::MD5EncryptString(std::string_view text) const {
  // A digest, which cannot be turned back into the text: 16 bytes, written as 32 hex digits.
  return engine::ToHex(engine::Digest::Of(engine::Digest::Md5, text));
}

void LuaFileHelper::SetOnlineResPath(const Text& path) const { PathManager::online_path = path.value_or(""); }

}  // namespace pz::framework
