#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace pz::framework {

/// The files of one update package, made visible together. They are written into a staging folder inside the folder
/// that they update; Commit syncs a journal of them, which is the point of no return, and then moves them into place.
/// A crash before that point leaves the folder as it was, and Recover discards what was staged; a crash after it is
/// finished by Recover, which therefore runs at start-up before anything reads the folder.
///
/// One update at a time per folder: a new one discards whatever an earlier one left unfinished.
class StagedUpdate {
 public:
  /// The folder, inside the one updated, that holds the staged files and the journal.
  static constexpr std::string_view kStagingName = ".staging";

  explicit StagedUpdate(std::string folder);
  StagedUpdate(const StagedUpdate&) = delete;
  /// Discards what was staged, unless it was committed.
  ~StagedUpdate();

  /// Where the file of the outside name `name` is to be written, with its folder made; for a name that ends in "/", a
  /// folder of the update. None when the name leads out of the folder or into the staging folder.
  std::optional<std::string> Stage(std::string_view name);
  /// Makes every staged file visible. `spentPackage`, when given, is deleted once the files are in place, and stays
  /// when anything fails before the journal is synced.
  void Commit(const std::string& spentPackage = {});

  /// Finishes an update whose journal was synced, or discards the staged files of one that was not.
  static void Recover(const std::string& folder);

 private:
  std::string folder_;
  std::string staging_;
  std::set<std::string> files_;
  std::set<std::string> folders_;
  bool committed_ = false;
};

}  // namespace pz::framework
