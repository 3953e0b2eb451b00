#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Stream.h"

namespace engine {

// Files by path. Every failure throws an Error that names the path and the reason.

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
int64_t FileSize(const std::string& path);
std::string ReadFile(const std::string& path);
/// None when the file is missing or cannot be read.
std::optional<std::string> TryReadFile(const std::string& path);
/// Replaces the file as one step, through an AtomicFile.
void WriteFile(const std::string& path, std::string_view bytes);
/// All of `bytes` or, when the disk refuses them, none.
void AppendFile(const std::string& path, std::string_view bytes);
/// Replaces `to`; both lie on one file system.
void RenameFile(const std::string& from, const std::string& to);
/// A missing file is no failure.
void DeleteFile(const std::string& path);

/// Makes the renames and deletions in the folder durable. Not every file system can, and the data itself is safe either
/// way.
void SyncFolder(const std::string& folder);
/// With any missing parents.
void CreateFolder(const std::string& path);
/// Without `recursive` the folder must be empty. A missing folder is no failure.
void DeleteFolder(const std::string& path, bool recursive = true);
/// The sorted paths, relative to `folder`, of its files.
std::vector<std::string> ListFiles(const std::string& folder, bool recursive = false);
/// The sorted names of the folders directly inside.
std::vector<std::string> ListFolders(const std::string& folder);

/// What stands before the last "/"; empty when there is none.
std::string ParentFolder(std::string_view path);
/// What stands after the last "/".
std::string FileName(std::string_view path);
/// Absolute, without "." and ".." and without a trailing "/".
std::string AbsolutePath(const std::string& path);
/// The path of the outside name `name` within `folder`, or none when it is absolute, empty or leads out of the folder.
/// A backslash counts as a separator.
std::optional<std::string> Confine(std::string_view folder, std::string_view name);

/// A file that must survive: it is written under a temporary name, and Commit syncs it and renames it into place, so
/// neither a reader nor a crash ever meets half of it. Without Commit the old file stays.
class AtomicFile {
 public:
  /// The temporary file lies in `temporaryFolder`, by default beside the target.
  explicit AtomicFile(std::string path, const std::string& temporaryFolder = {});
  /// For work that is done again after a crash: the temporary file is `path` + `suffix`, so the next attempt replaces
  /// what this one leaves. It stays when there is no Commit, and two writers must not share it.
  static AtomicFile WithSuffix(std::string path, std::string_view suffix);
  AtomicFile(const AtomicFile&) = delete;
  ~AtomicFile();

  /// A failure, such as a full disk, names the target and leaves it as it was.
  void Write(std::string_view bytes);
  void Commit();

 private:
  AtomicFile(std::string path, std::string temporaryPath, bool keepsLeftover);

  std::string path_;
  std::string temporaryPath_;
  bool keepsLeftover_;
  Ref<FileStream> stream_;
};

}  // namespace engine
