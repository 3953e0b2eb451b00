#include "analytics/FileQueue.h"

#include <gmock/gmock.h>

#include "engine/base/Bytes.h"
#include "engine/base/File.h"
#include "support/Folders.h"

namespace drumosdk {
namespace {

using testing::ElementsAre;

std::string Record(char fill) { return std::string(2496, fill); }

int64_t Index(const test::TemporaryFolder& folder, std::string_view name) {
  return engine::ByteReader(folder.Read(std::string("index/") + std::string(name))).Read<int64_t>();
}

TEST(MultiFileQueue, RollsOverAtItsLimitAndDeletesWhatHasBeenRead) {
  test::TemporaryFolder folder;
  MultiFileQueue queue(folder.Path());
  EXPECT_EQ(queue.Dequeue(), std::nullopt);
  for (const char fill : {'a', 'b', 'c', 'd', 'e'}) queue.Enqueue(Record(fill));
  EXPECT_THAT(engine::ListFiles(folder / "data"), ElementsAre("0", "10000"));
  EXPECT_EQ(engine::FileSize(folder / "data/0"), 10000);
  EXPECT_EQ(Index(folder, "write_file_start_pos"), 10000);

  for (const char fill : {'a', 'b', 'c'}) EXPECT_EQ(queue.Dequeue(), Record(fill));
  EXPECT_EQ(queue.Dequeue(), Record('d'));
  EXPECT_THAT(engine::ListFiles(folder / "data"), ElementsAre("10000"));
  EXPECT_FALSE(engine::FileExists(folder / "index/read_pos_0"));
  EXPECT_EQ(Index(folder, "read_file_start_pos"), 10000);
  EXPECT_EQ(queue.Dequeue(), Record('e'));
  EXPECT_EQ(queue.Dequeue(), std::nullopt);
}

TEST(MultiFileQueue, GoesOnWhereItStoppedWhateverItsLimitIsNow) {
  for (const int64_t limit : {100, 10000, 100000}) {
    test::TemporaryFolder folder;
    {
      MultiFileQueue queue(folder.Path());
      for (const char fill : {'a', 'b', 'c', 'd', 'e', 'f'}) queue.Enqueue(Record(fill));
      EXPECT_EQ(queue.Dequeue(), Record('a'));
    }
    MultiFileQueue queue(folder.Path(), limit);
    std::string read;
    while (const std::optional<std::string> record = queue.Dequeue()) read += record->at(0);
    EXPECT_EQ(read, "bcdef") << limit;
    queue.Enqueue("g");
    EXPECT_EQ(queue.Dequeue(), "g") << limit;
  }
}

TEST(MultiFileQueue, DestroyLeavesNothingForANewQueueToDeliver) {
  test::TemporaryFolder folder;
  {
    MultiFileQueue queue(folder.Path(), 3000);
    for (const char fill : {'a', 'b', 'c', 'd'}) queue.Enqueue(Record(fill));
    EXPECT_THAT(engine::ListFiles(folder / "data"), ElementsAre("0", "10000", "5000"));
    queue.Destroy();
  }
  EXPECT_FALSE(engine::FolderExists(folder / "data"));
  EXPECT_FALSE(engine::FolderExists(folder / "index"));
  MultiFileQueue queue(folder.Path(), 3000);
  EXPECT_EQ(queue.Dequeue(), std::nullopt);
}

TEST(FileUtil, ReadsNoRecordWhoseLengthRunsOffTheFile) {
  test::TemporaryFolder folder;
  QueueFile file;
  file.stream =
      engine::New<engine::FileStream>(folder.Write("data", ""), engine::FileMode::Open, engine::FileAccess::ReadWrite);
  FileUtil::WriteQueueData(file, "abc");
  EXPECT_EQ(FileUtil::ReadQueueData(file, 0), "abc");
  for (const int32_t length : {-1, 4, 2000000000}) {
    engine::ByteWriter damaged;
    damaged.Write(length);
    file.stream->Seek(0);
    file.stream->Write(damaged.bytes);
    EXPECT_EQ(FileUtil::ReadQueueData(file, 0), std::nullopt) << length;
  }
  EXPECT_EQ(FileUtil::ReadQueueData(file, 5), std::nullopt);
  EXPECT_EQ(FileUtil::ReadQueueData(file, -1), std::nullopt);
}

}  // namespace
}  // namespace drumosdk
