/*
 * Tests an update that is staged in a hidden folder, committed through a journal and finished or
 * discarded by recovery. Stage gives the path to write a new file to, Commit records the package
 * and moves the files into place, and Recover settles whatever an interrupted run left. The
 * journal decides the outcome: once it exists the update goes through, and before that the old
 * files stay.
 */
#include "framework/util/StagedUpdate.h"

#include <gmock/gmock.h>

#include "engine/base/File.h"
#include "support/ClientTest.h"
#include "support/Folders.h"
#include "support/Packages.h"

namespace pz::framework {
namespace {

using test::Files;
using test::FilesIn;
using namespace std::string_literals;

// No update in these tests touches `d`, so it shows that other files survive.
const Files kOld = {{"a", "old a"}, {"b/c", "old c"}, {"d", "old d"}};

/// An update of `a`, `b/c` and the new `e`, as a crash left it: the journal, when it was written, and the files that
/// were still staged.
struct CutShort {
  bool journal;
  Files staged;
  Files expected;
};

TEST(StagedUpdate, RecoveryFinishesAnUpdateWhoseJournalWasWrittenAndDiscardsAnyOther) {
  const Files whole = {{"a", "new a"}, {"b/c", "new c"}, {"d", "old d"}, {"e", "new e"}};
  const Files staged = {{"a", "new a"}, {"b/c", "new c"}, {"e", "new e"}};
  // Without a journal even a completely staged update is dropped. With one, a file missing from
  // the staging counts as moved already, so an empty staging still ends in the new version.
  const CutShort cases[] = {
      {false, {}, kOld},     {false, {{"a", "new a"}, {"b/c.temp", "half"}}, kOld}, {false, staged, kOld},
      {true, staged, whole}, {true, {{"b/c", "new c"}, {"e", "new e"}}, whole},     {true, {}, whole},
  };
  for (const CutShort& state : cases) {
    const test::TemporaryFolder folder, downloads;
    const std::string package = downloads.Write("p.zip", "the package");
    Files before = kOld;
    for (const auto& [name, bytes] : kOld) folder.Write(name, bytes);
    // What the crash had moved already.
    for (const auto& [name, bytes] : staged) {
      // Moves start after the journal is written, so just the journalled cases have new files in
      // place.
      if (!state.staged.contains(name) && state.journal) folder.Write(name, bytes);
    }
    for (const auto& [name, bytes] : state.staged) folder.Write(".staging/files/" + name, bytes);
    folder.Write(".staging/.123-4.tmp", "a journal cut off");
    // The journal holds the package's path and then the names, each ended by a zero byte. The
    // string suffix keeps those zeros in the literal.
    if (state.journal) folder.Write(".staging/journal", package + "\0a\0b/c\0e\0"s);

    // The second pass shows that recovering a settled folder changes nothing.
    for (int start = 0; start < 2; ++start) {
      StagedUpdate::Recover(folder.Path() + "/");
      EXPECT_EQ(FilesIn(folder.Path()), state.expected) << state.journal << " " << state.staged.size();
      EXPECT_EQ(engine::FileExists(package), !state.journal) << "the package is spent with its update";
    }
  }
}

TEST(StagedUpdate, AFileThatWouldReplaceAFolderFailsTheUpdateBeforeItsJournal) {
  const test::TemporaryFolder folder, downloads;
  for (const auto& [name, bytes] : kOld) folder.Write(name, bytes);
  const std::string package = downloads.Write("p.zip", "the package");
  {
    StagedUpdate update(folder.Path());
    // `b` is a folder in the old files, so a file of that name cannot take its place. `a` must
    // stay old too, although it could have been replaced.
    for (const char* name : {"a", "b"}) engine::WriteFile(update.Stage(name).value(), "new");
    EXPECT_THAT(test::ErrorOf([&] { update.Commit(package); }), testing::HasSubstr("cannot replace the folder"));
  }
  EXPECT_EQ(FilesIn(folder.Path()), kOld);
  EXPECT_TRUE(engine::FileExists(package));
}

TEST(StagedUpdate, RefusesNamesThatLeaveTheFolderOrLeadIntoTheStaging) {
  const test::TemporaryFolder folder;
  StagedUpdate update(folder.Path());
  // Names are judged after their dots are resolved, so a detour through `a/..` is refused as well.
  for (const char* name : {"../x", "/x", "a/../../x", ".staging/journal", "a/../.staging/files/x", ".staging", ""}) {
    EXPECT_FALSE(update.Stage(name)) << name;
  }
  EXPECT_EQ(update.Stage("a\\b"), folder / ".staging/files/a/b");
  // The whole folder name is compared, not its beginning, so this similar name is allowed.
  EXPECT_EQ(update.Stage(".staging2/x"), folder / ".staging/files/.staging2/x");
}

}  // namespace
}  // namespace pz::framework
