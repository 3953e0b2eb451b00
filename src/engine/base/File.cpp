/*
 * Works on files and folders by path, through std::filesystem, POSIX calls and FileStream. Most
 * filesystem calls report into an error code, which Check turns into an Error. Whole files are
 * written through AtomicFile, whose bytes go to a temporary file until Commit syncs, closes and
 * renames it, then syncs the folder. AppendFile instead writes in place and cuts the file back
 * when that fails.
 */
#include "engine/base/File.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "engine/base/Error.h"
#include "engine/base/Text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

void Check(const std::error_code& error, std::string_view action, const std::string& path) {
  if (error) Fail("cannot {} {}: {}", action, path, error.message());
}

template <class Iterator, class Wanted>
std::vector<std::string> List(const std::string& folder, Wanted wanted) {
  std::vector<std::string> names;
  std::error_code error;
  // An error ends the loop just as the last entry does, so the Check below must come before the
  // names are used; a partial list is not returned.
  for (Iterator entry(folder, error); !error && entry != Iterator(); entry.increment(error)) {
    if (wanted(entry->path())) names.push_back(entry->path().lexically_relative(folder));
  }
  Check(error, "list", folder);
  std::ranges::sort(names);
  return names;
}

std::string UniqueTemporaryPath(const fs::path& folder) {
  static std::atomic<unsigned> serial{0};
  // The process id keeps processes apart and the serial keeps the writers within one apart, as in
  // ".812-1.tmp" and ".812-2.tmp".
  return folder / fmt::format(".{}-{}.tmp", getpid(), ++serial);
}

}  // namespace

bool FileExists(const std::string& path) {
  std::error_code ignored;
  // A path that cannot be examined counts as absent.
  return fs::is_regular_file(path, ignored);
}

bool FolderExists(const std::string& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

int64_t FileSize(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  // On failure the size is the largest unsigned value, so this must throw before the cast would
  // make it -1.
  Check(error, "measure", path);
  return static_cast<int64_t>(size);
}

std::string ReadFile(const std::string& path) { return FileStream(path, FileMode::Open, FileAccess::Read).ReadToEnd(); }

std::optional<std::string> TryReadFile(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  try {
    return ReadFile(path);
  } catch (const Error&) {
    // The file may vanish or prove unreadable after the check above.
    return std::nullopt;
  }
}

void WriteFile(const std::string& path, std::string_view bytes) {
  AtomicFile file(path);
  file.Write(bytes);
  file.Commit();
}

void AppendFile(const std::string& path, std::string_view bytes) {
  FileStream file(path, FileMode::Append, FileAccess::Write);
  // Taken before the write, since a failed write may already have made the file longer.
  const int64_t end = file.Length();
  try {
    file.Write(bytes);
  } catch (const Error&) {
    // What a full disk took would run into the next append.
    file.SetLength(end);
    throw;
  }
}

void RenameFile(const std::string& from, const std::string& to) {
  std::error_code error;
  fs::rename(from, to, error);
  Check(error, "replace", to);
}

void DeleteFile(const std::string& path) {
  if (unlink(path.c_str()) != 0 && errno != ENOENT) Check({errno, std::generic_category()}, "delete", path);
}

void SyncFolder(const std::string& folder) {
  // ParentFolder gives an empty string for a bare file name, which means the current folder.
  const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

void CreateFolder(const std::string& path) {
  std::error_code error;
  fs::create_directories(path, error);
  Check(error, "create the folder", path);
}

void DeleteFolder(const std::string& path, bool recursive) {
  // A path that names a file also ends here, so this does not delete files.
  if (!FolderExists(path)) return;
  std::error_code error;
  recursive ? fs::remove_all(path, error) : fs::remove(path, error);
  Check(error, "delete the folder", path);
}

std::vector<std::string> ListFiles(const std::string& folder, bool recursive) {
  return recursive ? List<fs::recursive_directory_iterator>(folder, FileExists)
                   : List<fs::directory_iterator>(folder, FileExists);
}

std::vector<std::string> ListFolders(const std::string& folder) {
  return List<fs::directory_iterator>(folder, FolderExists);
}

std::string ParentFolder(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == path.npos ? std::string() : std::string(path.substr(0, slash));
}

// Without a "/", rfind gives npos and adding 1 wraps to 0, so the whole path is the name.
std::string FileName(std::string_view path) { return std::string(path.substr(path.rfind('/') + 1)); }

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  std::string absolute = fs::absolute(path, error).lexically_normal();
  Check(error, "resolve", path);
  // Normalising keeps a trailing "/", as in "/data/"; the root "/" alone must keep its own.
  if (absolute.size() > 1 && absolute.ends_with('/')) absolute.pop_back();
  return absolute;
}

std::optional<std::string> Confine(std::string_view folder, std::string_view name) {
  // Normalising leaves ".." only at the front of a relative path, so testing the first part is
  // enough: "a/../../b" becomes "../b" and is refused, "a/../b" becomes "b" and passes, and "a/.."
  // becomes "." and is refused.
  const fs::path relative = fs::path(ReplaceAll(name, "\\", "/")).lexically_normal();
  // System calls end a path at a NUL, so they would open a shorter name than the one examined
  // here.
  const bool hasNul = name.find('\0') != name.npos;
  if (hasNul || relative.empty() || relative.is_absolute() || relative == "." || *relative.begin() == "..") {
    return std::nullopt;
  }
  return fs::path(folder) / relative;
}

AtomicFile::AtomicFile(std::string path, const std::string& temporaryFolder)
    : AtomicFile(
          path, UniqueTemporaryPath(temporaryFolder.empty() ? fs::path(path).parent_path() : fs::path(temporaryFolder)),
          false) {}

AtomicFile AtomicFile::WithSuffix(std::string path, std::string_view suffix) {
  std::string temporaryPath = path + std::string(suffix);
  // Removes what an earlier attempt left, so that the stream starts on a new file.
  DeleteFile(temporaryPath);
  return {std::move(path), std::move(temporaryPath), true};
}

AtomicFile::AtomicFile(std::string path, std::string temporaryPath, bool keepsLeftover)
    : path_(std::move(path)), temporaryPath_(std::move(temporaryPath)), keepsLeftover_(keepsLeftover) {
  try {
    stream_ = New<FileStream>(temporaryPath_, FileMode::Create, FileAccess::Write);
  } catch (const Error& error) {
    Fail("cannot write {}: {}", path_, error.what());
  }
}

void AtomicFile::Write(std::string_view bytes) {
  try {
    stream_->Write(bytes);
  } catch (const Error& error) {
    Fail("cannot write {}: {}", path_, error.what());
  }
}

AtomicFile::~AtomicFile() {
  // An empty path means that Commit has renamed the file. The stream may still be open here, which
  // POSIX allows for unlink.
  if (!temporaryPath_.empty() && !keepsLeftover_) unlink(temporaryPath_.c_str());
}

void AtomicFile::Commit() {
  try {
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    stream_->Sync();
    stream_->Close();
  } catch (const Error& error) {
    Fail("cannot write {}: {}", path_, error.what());
  }
  RenameFile(temporaryPath_, path_);
  // Cleared only after the rename has worked; if that throws, the destructor still knows which
  // file to remove.
  temporaryPath_.clear();
  SyncFolder(ParentFolder(path_));
}

}  // namespace engine
