/*
 * Simulates a disk that runs out of space and checks that saved data survives and that writing
 * succeeds once there is room. A FullDisk object makes writes fail for as long as its block lasts.
 * One test follows the preferences from an explicit Save to the retries made by the frames; the
 * other fetches two versions of a bundle from a local HTTP server into the download cache. Both
 * compare the files on disk before, during and after the shortage.
 */
#include <gmock/gmock.h>

#include "engine/base/Digest.h"
#include "engine/base/File.h"
#include "engine/content/BundleFile.h"
#include "engine/content/BundleRequest.h"
#include "engine/content/Preferences.h"
#include "support/ClientTest.h"
#include "support/FullDisk.h"
#include "support/Packages.h"

namespace engine {
namespace {

using FullDiskContent = test::ClientTest;

TEST_F(FullDiskContent, PreferencesKeepTheirLastWriteAndReachTheDiskOnceSpaceReturns) {
  const std::string path = persistent / "preferences.bin";
  Preferences::SetInt("kept", 7);
  ASSERT_TRUE(Preferences::Save());
  // The bytes of the last good write; the file must equal them while the disk is full and differ
  // from them once a retry succeeds.
  const std::string written = ReadFile(path);
  {
    const test::FullDisk disk;
    Preferences::SetInt("kept", 8);
    Preferences::SetString("new", "a value");
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(TakeError("cannot save the preferences"), 1);
    EXPECT_EQ(ReadFile(path), written);
    // With a single file in the folder, the failed save has left no partly written one beside it.
    EXPECT_THAT(ListFiles(persistent.Path()), testing::ElementsAre("preferences.bin"));
    // The writes of the frames fail too, and say so no more than once.
    StepSeconds(3);
    EXPECT_TRUE(WaitUntil([&] { return Logged("cannot save the preferences") == 1; }));
    EXPECT_EQ(Preferences::GetInt("kept"), 8);
  }
  // Nothing calls Save again: the frames try until the changes are written.
  StepSeconds(1.5);
  EXPECT_TRUE(WaitUntil([&] { return ReadFile(path) != written; }));
  EXPECT_TRUE(WaitUntil([&] { return Logged("the preferences are written again") == 1; }));
  // After a restart the values have to come from the file, which shows that the late write held
  // both changes.
  Restart();
  EXPECT_EQ(Preferences::GetInt("kept"), 8);
  EXPECT_EQ(Preferences::GetString("new"), "a value");
}

TEST_F(FullDiskContent, ABundleDownloadThatMeetsAFullDiskFailsAndKeepsTheCachedVersion) {
  const auto version = [](std::string_view note) {
    // The 20000 bytes of noise make the download larger than the 10000 given to FullDisk below, so
    // writing fails partway.
    return BundleFile::Write("pack.assetbundle", {{{.path = "notes/Note.txt", .bytes = test::Noise(20000)}},
                                                  {{.path = "notes/Other.txt", .bytes = std::string(note)}}});
  };
  const auto hash = [](std::string_view bytes) { return Hash128::FromDigest(Digest::Of(Digest::Sha256, bytes)); };
  const std::string first = version("first");
  const std::string second = version("second");
  // The server's handler captures this by reference, so a new assignment changes what the same
  // address answers.
  std::string served = first;
  const test::HttpPeer server(
      [&](const test::HttpRequest&, test::Connection& connection) { connection.Send(test::HttpAnswer(200, served)); });
  DownloadCache::SetFolder(persistent / "cache");
  const std::string url = server.Url("/pack.assetbundle");
  const auto fetch = [&](std::string_view bytes) {
    // The hash of the expected bytes goes with the request and also names the cached file, so two
    // versions behind one address stay distinct.
    const Ref<BundleRequest> request = BundleRequest::Send(url, hash(bytes));
    request->Wait();
    return request->ErrorText();
  };
  ASSERT_EQ(fetch(first), "");
  const std::string cached = persistent / "cache/pack.assetbundle/" + hash(first).ToString();
  served = second;
  {
    const test::FullDisk disk(10000);
    // The system's own text for a write beyond the allowed file size, passed on through the
    // request.
    EXPECT_THAT(fetch(second), testing::HasSubstr("File too large"));
  }
  EXPECT_EQ(ReadFile(cached), first);
  // Lists subfolders too: the first version is alone, so no remains of the second are left.
  EXPECT_THAT(ListFiles(persistent / "cache", true),
              testing::ElementsAre("pack.assetbundle/" + hash(first).ToString()));
  // The same request now succeeds, so the earlier failure was not remembered.
  EXPECT_EQ(fetch(second), "");
  EXPECT_FALSE(FileExists(cached)) << "a stored version replaces the others";
  EXPECT_TRUE(DownloadCache::IsCached(url, hash(second)));
}

}  // namespace
}  // namespace engine
