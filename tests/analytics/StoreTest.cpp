/*
 * Checks that stored batches and the device id end up whole or absent, whatever interrupts their
 * writing. One test kills a second copy of this program in the middle of its writes, the other
 * fills the disk. The copy learns its role from an environment variable: a global test environment
 * reads it before the tests start and, when it is set, writes without end.
 */
#include "analytics/FileMessageStore.h"

#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "analytics/DrumoSDKConfig.h"
#include "engine/base/File.h"
#include "support/Folders.h"
#include "support/FullDisk.h"
#include "support/Process.h"

namespace drumosdk {
namespace {

constexpr const char* kWriterFolder = "VESK_ANALYTICS_WRITER";
const std::string kBatch(1 << 20, 'b');

/// Writes batches and device ids until it is killed, in place of running the tests, when the kill test below starts
/// this program again with a folder to write into.
class WriterUntilKilled : public testing::Environment {
 public:
  void SetUp() override {
    const char* folder = std::getenv(kWriterFolder);
    if (!folder) return;
    FileMessageStore store(std::string(folder) + "/drumosdk-cs/demo");
    DrumoSDKEnvironment environment(folder, "android");
    for (;;) {
      store.WriteMsg(kBatch);
      engine::DeleteFile(std::string(folder) + "/drumosdk-cs/deviceid.txt");
      environment.ReadDeviceId();
    }
  }
};
// GoogleTest owns the environment and calls its SetUp before the first test, provided that the
// filter leaves a test to run. The child's filter therefore has to match a test, though the child
// never reaches its body.
testing::Environment* const kWriter = testing::AddGlobalTestEnvironment(new WriterUntilKilled);

TEST(FileMessageStore, AKillDuringAWriteLeavesNoCutOffBatchOrDeviceId) {
  const test::TemporaryFolder folder;
  setenv(kWriterFolder, folder.Path().c_str(), 1);
  test::Process writer({"/proc/self/exe", "--gtest_filter=FileMessageStore.AKillDuringAWrite*"});
  // The child has its copy of the variable by now; later children of this process must not inherit
  // it.
  unsetenv(kWriterFolder);
  const std::string store = folder / "drumosdk-cs/demo";
  // Killed at some point of its sixth write or later.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!(engine::FolderExists(store) && engine::ListFiles(store).size() >= 5)) {
    // Giving up only ends the wait; the count of files below then fails the test.
    if (std::chrono::steady_clock::now() > deadline) break;
    std::this_thread::yield();
  }
  writer.Signal(SIGKILL);
  writer.Wait();

  const std::vector<std::string> files = engine::ListFiles(store);
  ASSERT_GE(files.size(), 5u);
  for (const std::string& file : files) EXPECT_EQ(engine::FileSize(store + "/" + file), kBatch.size()) << file;
  const std::optional<std::string> id = engine::TryReadFile(folder / "drumosdk-cs/deviceid.txt");
  // No file is a valid outcome too, as the kill may fall between the deletion and the next id; 36
  // dashes then stand in for it.
  EXPECT_EQ(id.value_or(std::string(36, '-')).size(), 36u);
}

TEST(FileMessageStore, AFullDiskRefusesABatchOrDeviceIdAndKeepsWhatWasStored) {
  const test::TemporaryFolder folder;
  const std::string sdk = folder / "drumosdk-cs";
  FileMessageStore store(sdk + "/demo");
  const std::optional<std::string> kept = store.WriteMsg("the batch before");
  ASSERT_TRUE(kept);
  {
    const test::FullDisk disk(10);
    EXPECT_EQ(store.WriteMsg(std::string(1000, 'b')), std::nullopt);
    EXPECT_EQ(DrumoSDKEnvironment(folder.Path(), "android").GetDeviceId(), std::nullopt);
  }
  EXPECT_THAT(store.ScanForMsgIds().value(), testing::ElementsAre(*kept));
  EXPECT_EQ(store.ReadMsg(*kept), "the batch before");
  EXPECT_THAT(engine::ListFiles(sdk, true), testing::ElementsAre("demo/" + *kept)) << "nothing is left half written";

  const std::optional<std::string> later = store.WriteMsg(std::string(1000, 'b'));
  ASSERT_TRUE(later);
  EXPECT_EQ(store.ReadMsg(*later), std::string(1000, 'b'));
  EXPECT_EQ(DrumoSDKEnvironment(folder.Path(), "android").GetDeviceId().value_or("").size(), 36u);
}

}  // namespace
}  // namespace drumosdk
