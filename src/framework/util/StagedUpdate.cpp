#include "framework/util/StagedUpdate.h"

#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace pz::framework {
namespace {

// The journal holds the path of the package to delete, ended by a NUL, which no path can hold. That it exists at all
// is what commits the update: it is synced and renamed into place only once every staged file is.
constexpr char kEnd = '\0';

std::string WithoutTrailingSlash(std::string folder) {
  while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
  return folder;
}

std::string StagingOf(const std::string& folder) { return folder + "/" + std::string(StagedUpdate::kStagingName); }
std::string FilesOf(const std::string& staging) { return staging + "/files"; }
std::string PartialOf(const std::string& staging) { return staging + "/partial"; }
std::string JournalOf(const std::string& staging) { return staging + "/journal"; }

/// The name relative to the updated folder, or none when it leaves it or leads into the staging folder.
std::optional<std::string> Relative(std::string_view name) {
  std::optional<std::string> relative = engine::Confine("", name);
  if (relative && relative->substr(0, relative->find('/')) == StagedUpdate::kStagingName) return std::nullopt;
  return relative;
}

/// Moves what is still staged into place, deletes the spent package and then the journal. Done again after a crash,
/// it carries on where the crash stopped it: a file that was moved is no longer staged. What it moves is what the
/// staging holds, never what the journal says, so that a damaged journal can neither leave half the update behind nor
/// move anything else; a package that it does not name whole stays.
void Replay(const std::string& folder, const std::string& journal) {
  const std::string files = FilesOf(StagingOf(folder));
  std::set<std::string> touched;
  const std::vector<std::string> staged =
      engine::FolderExists(files) ? engine::ListFiles(files, true) : std::vector<std::string>();
  for (const std::string& name : staged) {
    const std::string target = folder + "/" + name;
    engine::CreateFolder(engine::ParentFolder(target));
    engine::RenameFile(files + "/" + name, target);
    touched.insert(engine::ParentFolder(target));
  }
  // The journal goes only once the moves are durable: until then a power cut may undo some, and the next start redoes
  // them.
  for (const std::string& parent : touched) engine::SyncFolder(parent);
  const size_t end = journal.find(kEnd);
  if (end == std::string::npos) {
    engine::Log::Warning("the journal of the update in {} is damaged: the package that it names stays", folder);
  } else if (end > 0) {
    engine::DeleteFile(journal.substr(0, end));
  }
  const std::string staging = StagingOf(folder);
  engine::DeleteFile(JournalOf(staging));
  engine::SyncFolder(staging);
  engine::DeleteFolder(staging);
}

}  // namespace

StagedUpdate::StagedUpdate(std::string folder)
    : folder_(WithoutTrailingSlash(std::move(folder))), staging_(StagingOf(folder_)) {
  Recover(folder_);
  engine::CreateFolder(FilesOf(staging_));
  engine::CreateFolder(PartialOf(staging_));
}

StagedUpdate::~StagedUpdate() {
  if (!committed_) engine::LogFailures([this] { engine::DeleteFolder(staging_); });
}

std::optional<std::string> StagedUpdate::Stage(std::string_view name) {
  const std::optional<std::string> relative = Relative(name);
  if (!relative) return std::nullopt;
  const std::string staged = FilesOf(staging_) + "/" + *relative;
  if (relative->ends_with('/')) {
    folders_.insert(*relative);
  } else {
    files_.insert(*relative);
    engine::CreateFolder(engine::ParentFolder(staged));
  }
  return staged;
}

engine::AtomicFile StagedUpdate::NewFile(const std::string& staged) const {
  return engine::AtomicFile(staged, PartialOf(staging_));
}

void StagedUpdate::Commit(const std::string& spentPackage) {
  // Whatever can refuse a file is found before the journal, while the old files are still whole.
  for (const std::string& name : folders_) engine::CreateFolder(folder_ + "/" + name);
  for (const std::string& name : files_) {
    const std::string target = folder_ + "/" + name;
    engine::CreateFolder(engine::ParentFolder(target));
    if (engine::FolderExists(target)) engine::Fail("cannot replace the folder {} with a file", target);
  }
  // The files were synced as they were staged. Their folders, staged and in place, and every folder above them are
  // made durable too, so that a power cut after the journal cannot take a staged folder with it.
  std::set<std::string> synced;
  const auto syncAbove = [&](const std::string& root, const std::string& name) {
    std::string at = engine::ParentFolder(root + "/" + WithoutTrailingSlash(name));
    for (; at.size() >= root.size() && synced.insert(at).second; at = engine::ParentFolder(at)) engine::SyncFolder(at);
  };
  for (const std::string& name : files_) {
    syncAbove(FilesOf(staging_), name);
    syncAbove(folder_, name);
  }
  for (const std::string& name : folders_) syncAbove(folder_, name);
  syncAbove(folder_, std::string(kStagingName) + "/files");
  const std::string journal = spentPackage + kEnd;
  engine::WriteFile(JournalOf(staging_), journal);
  committed_ = true;
  engine::Log::Info("the update of {} files is committed", files_.size());
  Replay(folder_, journal);
}

void StagedUpdate::Recover(const std::string& given) {
  const std::string folder = WithoutTrailingSlash(given);
  const std::string staging = StagingOf(folder);
  // A journal that cannot be read is no reason to give up half an update: the failure stands, and so does the journal.
  if (engine::FileExists(JournalOf(staging))) {
    engine::Log::Info("finishing the update that was cut short in {}", folder);
    Replay(folder, engine::ReadFile(JournalOf(staging)));
  } else if (engine::FolderExists(staging)) {
    engine::Log::Info("discarding the update that was cut short in {}", folder);
    engine::DeleteFolder(staging);
  }
}

}  // namespace pz::framework
