#include "framework/util/StagedUpdate.h"

#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace pz::framework {
namespace {

// The journal holds the package to delete and then the relative names of the staged files, each ended by a NUL, which
// no name can hold.
constexpr char kEnd = '\0';

std::string WithoutTrailingSlash(std::string folder) {
  while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
  return folder;
}

std::string StagingOf(const std::string& folder) { return folder + "/" + std::string(StagedUpdate::kStagingName); }
std::string FilesOf(const std::string& staging) { return staging + "/files"; }
std::string JournalOf(const std::string& staging) { return staging + "/journal"; }

/// The name relative to the updated folder, or none when it leaves it or leads into the staging folder.
std::optional<std::string> Relative(std::string_view name) {
  std::optional<std::string> relative = engine::Confine("", name);
  if (relative && relative->substr(0, relative->find('/')) == StagedUpdate::kStagingName) return std::nullopt;
  return relative;
}

/// Moves what is still staged into place, deletes the spent package and then the journal. Done again after a crash,
/// it carries on where the crash stopped it: a file that was moved is no longer staged.
void Replay(const std::string& folder, const std::string& journal) {
  const std::string staging = StagingOf(folder);
  const std::vector<std::string> records = engine::Split(journal, std::string_view(&kEnd, 1));
  std::set<std::string> touched;
  for (size_t index = 1; index < records.size(); ++index) {
    const std::optional<std::string> relative = Relative(records[index]);
    if (!relative || relative->empty() || relative->ends_with('/')) continue;
    const std::string staged = FilesOf(staging) + "/" + *relative;
    if (!engine::FileExists(staged)) continue;
    const std::string target = folder + "/" + *relative;
    engine::CreateFolder(engine::ParentFolder(target));
    engine::RenameFile(staged, target);
    touched.insert(engine::ParentFolder(target));
  }
  // The journal goes only once the moves are durable: until then a power cut may undo some, and the next start redoes
  // them.
  for (const std::string& parent : touched) engine::SyncFolder(parent);
  if (!records.empty() && !records.front().empty()) engine::DeleteFile(records.front());
  engine::DeleteFile(JournalOf(staging));
  engine::SyncFolder(staging);
  engine::DeleteFolder(staging);
}

}  // namespace

StagedUpdate::StagedUpdate(std::string folder)
    : folder_(WithoutTrailingSlash(std::move(folder))), staging_(StagingOf(folder_)) {
  Recover(folder_);
  engine::CreateFolder(FilesOf(staging_));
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

void StagedUpdate::Commit(const std::string& spentPackage) {
  // Whatever can refuse a file is found before the journal, while the old files are still whole.
  for (const std::string& name : folders_) engine::CreateFolder(folder_ + "/" + name);
  std::string journal = spentPackage + kEnd;
  for (const std::string& name : files_) {
    const std::string target = folder_ + "/" + name;
    engine::CreateFolder(engine::ParentFolder(target));
    if (engine::FolderExists(target)) engine::Fail("cannot replace the folder {} with a file", target);
    journal += name + kEnd;
  }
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
