#pragma once

#include <string>
#include <unordered_set>

#include "engine/base/Stream.h"
#include "engine/base/Text.h"
#include "framework/util/SingleInst.h"

namespace engine {
template <class T>
class Class;
}

namespace pz::framework {

enum class DirectoryType { ReadOnlyPath = 1, ReadAndWritePath = 2 };

/// The files of the scripts. A path is relative to two folders, of which the read-write one wins over the installed
/// one. Script files are gzipped and then enciphered with XXTEA.
///
/// Only deleting throws; every other failure is logged and answered with none or false.
class LuaFileHelper : public SingleInst<LuaFileHelper> {
 public:
  using Text = engine::OptionalText;
  using Stream = engine::Ref<engine::Stream>;

  static void Reflect(engine::Class<LuaFileHelper>& type);

  static constexpr const char* kIndexFile = "file_names.txt";

  /// The bytes of a script file for `plain`.
  static std::string Encode(std::string_view plain, std::string_view key);

  void Init() override;

  void SetReadAndWriteDir(const Text& folder);
  void SetReadOnlyDir(const Text& folder);
  const std::string& GetReadAndWriteDir() const { return readAndwriteDir; }
  const std::string& GetReadOnlyDir() const { return readOnlyDir; }
  std::string GetReadAndWritePath(const std::string& path) const { return readAndwriteDir + path; }
  std::string GetReadOnlyPath(const std::string& path) const { return readOnlyDir + path; }

  /// Reads the index of the installed files. A listed file counts as present without a look at the disk.
  void initFileSet();
  bool FileExist(const Text& path) const;
  /// `fullPath` is empty when the file is in neither folder.
  bool FileExist(const Text& path, std::string& fullPath) const;
  bool FileExist(const Text& path, DirectoryType directory) const;

  /// The full path of a file in the read-write folder, its gray sub-folder first; empty when there is none.
  std::string GetFilePathGrayWrite(const Text& path) const;
  std::string GetWriteGrayPath(const std::string& path) const { return readAndwriteDir + grayPath + path; }
  /// An address for a web request.
  std::string GetWWWReadPath(const std::string& path) const;

  bool CreateFolderByFile(const std::string& fullPath) const;
  Stream OpenFile(const std::string& fullPath, engine::FileMode mode) const;
  /// A file of the installed folder is opened for reading only.
  Stream Open(const std::string& path, engine::FileMode mode) const;
  Stream OpenRead(const Text& path) const;

  /// A file that the cipher rejects is used as it is; one that deciphers but is no gzip reads as none.
  Text ReadAllByte(const Text& path) const;
  Text ReadAllText(const Text& path) const;
  /// Each call is encoded on its own, so a file that is to be read back takes just one.
  bool WriteByte(const Stream& stream, std::string_view bytes) const;
  bool WriteText(const Stream& stream, std::string_view text) const { return WriteByte(stream, text); }
  void CloseStream(const Stream& stream) const;
  void FlushStream(const Stream& stream) const;

  void DeleteFile(const std::string& path) const;
  void DeleteDir(const std::string& path, bool recursive) const;

  std::string MD5EncryptString(std::string_view text) const;
  void SetOnlineResPath(const Text& path) const;

  /// Starts as the setting "scriptKey". Never log it.
  static inline std::string xxteaKey;
  static inline bool useXxTea = true;
  /// Hides the read-write folder from look-ups.
  static inline bool readOnlyDirFlag = false;

 private:
  Stream OpenAt(const std::string& fullPath, engine::FileMode mode, bool readOnly, const std::string& requested) const;

  std::unordered_set<std::string> fileSet;
  std::string readOnlyDir;
  std::string readAndwriteDir;
  std::string grayPath;
};

}  // namespace pz::framework
