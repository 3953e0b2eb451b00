/*
 * Drives a queue of records that lives in a folder and outlasts the object that wrote it. Records
 * go into files under data, each named by the position in the whole chain at which it starts, and
 * the files under index hold the start of the file being read, the start of the file being written
 * and the read position within a file. Some tests only enqueue and dequeue; others write these
 * files by hand first, to start a queue from a state that does not add up. Each test works in a
 * temporary folder of its own.
 */
#include "analytics/FileQueue.h"

#include <gmock/gmock.h>

#include "engine/base/Bytes.h"
#include "engine/base/File.h"
#include "support/Folders.h"
#include "support/FullDisk.h"

namespace drumosdk {
namespace {

using testing::ElementsAre;

// With the 4-byte length before it, a record takes 2500 bytes, so four of them make exactly 10000.
std::string Record(char fill) { return std::string(2496, fill); }

// Positions are stored as raw 64-bit integers, not as text.
int64_t Index(const test::TemporaryFolder& folder, std::string_view name) {
  return engine::ByteReader(folder.Read(std::string("index/") + std::string(name))).Read<int64_t>();
}

TEST(MultiFileQueue, RollsOverAtItsLimitAndDeletesWhatHasBeenRead) {
  test::TemporaryFolder folder;
  MultiFileQueue queue(folder.Path());
  EXPECT_EQ(queue.Dequeue(), std::nullopt);
  for (const char fill : {'a', 'b', 'c', 'd', 'e'}) queue.Enqueue(Record(fill));
  // Records a to d fill the first file, and e begins the one named after the 10000 bytes before
  // it.
  EXPECT_THAT(engine::ListFiles(folder / "data"), ElementsAre("0", "10000"));
  EXPECT_EQ(engine::FileSize(folder / "data/0"), 10000);
  EXPECT_EQ(Index(folder, "write_file_start_pos"), 10000);

  for (const char fill : {'a', 'b', 'c'}) EXPECT_EQ(queue.Dequeue(), Record(fill));
  // Taking the last record of a file is what deletes it: data/0 and its read position go with this
  // call, before e is asked for.
  EXPECT_EQ(queue.Dequeue(), Record('d'));
  EXPECT_THAT(engine::ListFiles(folder / "data"), ElementsAre("10000"));
  EXPECT_FALSE(engine::FileExists(folder / "index/read_pos_0"));
  EXPECT_EQ(Index(folder, "read_file_start_pos"), 10000);
  EXPECT_EQ(queue.Dequeue(), Record('e'));
  EXPECT_EQ(queue.Dequeue(), std::nullopt);
}

TEST(MultiFileQueue, GoesOnWhereItStoppedWhateverItsLimitIsNow) {
  // The first queue writes with the default limit, leaving a to d in one file and e and f in the
  // next. The second must follow the files as they are, whether its own limit is smaller or larger
  // than they are.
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
    // Two records bring a file to 5000, past the limit of 3000, so the files start at 0, 5000 and
    // 10000. The last is still empty: the next file is made as soon as one is full. The names sort
    // as text, which puts 10000 before 5000.
    EXPECT_THAT(engine::ListFiles(folder / "data"), ElementsAre("0", "10000", "5000"));
    queue.Destroy();
  }
  // Checked after the queue's destructor has run, which must not bring the folders back.
  EXPECT_FALSE(engine::FolderExists(folder / "data"));
  EXPECT_FALSE(engine::FolderExists(folder / "index"));
  MultiFileQueue queue(folder.Path(), 3000);
  EXPECT_EQ(queue.Dequeue(), std::nullopt);
}

std::string Position(int64_t value) {
  engine::ByteWriter bytes;
  bytes.Write(value);
  return bytes.bytes;
}

// Builds a data file as the queue lays it out, each record after its length: "a" and "b" take 5
// bytes each, 10 in all.
std::string Records(std::initializer_list<std::string_view> records) {
  engine::ByteWriter bytes;
  for (const std::string_view record : records) bytes.WriteCounted(record);
  return bytes.bytes;
}

TEST(MultiFileQueue, PassesOverADamagedRecordAndDeliversWhatIsQueuedAfterIt) {
  // Stored read positions inside the first record, where no record starts, and past the end of the file.
  for (const int64_t position : {int64_t{2}, int64_t{1000}, INT64_MAX}) {
    // At position 2, half of the length and the letters "fi" are read as a length, far more than
    // the 19 bytes of the file. Nothing more of that file is delivered, "second" included, but the
    // queue must still take and return new records.
    test::TemporaryFolder folder;
    folder.Write("index/read_file_start_pos", Position(0));
    folder.Write("index/write_file_start_pos", Position(0));
    folder.Write("index/read_pos_0", Position(position));
    folder.Write("data/0", Records({"first", "second"}));
    MultiFileQueue queue(folder.Path());
    EXPECT_EQ(queue.Dequeue(), std::nullopt) << position;
    queue.Enqueue("third");
    EXPECT_EQ(queue.Dequeue(), "third") << position;
    EXPECT_EQ(queue.Dequeue(), std::nullopt) << position;
  }
}

TEST(MultiFileQueue, EndsReadingWhereTheFilesOfTheChainDoNotMeet) {
  // The read file, its size and the files after it disagree with the write position, as after a lost file.
  struct Case {
    int64_t readStart, writeStart;
    std::vector<std::pair<std::string, std::string>> files;
    std::string expected;
  };
  const std::string records = Records({"a", "b"});
  // The file at 0 ends at 10, where no file starts. Reading then goes on with a later file if
  // there is one, at 40 or at the write position 100, and otherwise ends. In the fifth case
  // reading starts beyond the write position and still gets to the file at 10. In the last, start
  // plus size would overflow 64 bits.
  for (const Case& c : std::vector<Case>{
           {0, 100, {{"0", records}}, "ab"},
           {0, 100, {}, ""},
           {0, 100, {{"0", records}, {"40", Records({"c"})}}, "abc"},
           {0, 100, {{"0", records}, {"100", Records({"d"})}}, "abd"},
           {50, 10, {{"50", records}, {"10", Records({"e"})}}, "abe"},
           {INT64_MAX - 2, 0, {{std::to_string(INT64_MAX - 2), records}}, "ab"},
       }) {
    test::TemporaryFolder folder;
    folder.Write("index/read_file_start_pos", Position(c.readStart));
    folder.Write("index/write_file_start_pos", Position(c.writeStart));
    for (const auto& [name, bytes] : c.files) folder.Write("data/" + name, bytes);
    MultiFileQueue queue(folder.Path(), 1000);
    std::string read;
    // The bound ends the loop even if a queue were to deliver the same records over and over.
    for (int taken = 0; taken < 10; ++taken) {
      const std::optional<std::string> record = queue.Dequeue();
      if (!record) break;
      read += *record;
    }
    EXPECT_EQ(read, c.expected) << c.readStart << " " << c.writeStart;
    queue.Enqueue("z");
    EXPECT_EQ(queue.Dequeue(), "z") << c.readStart << " " << c.writeStart;
  }
}

TEST(FileUtil, ReadsNoRecordWhoseLengthRunsOffTheFile) {
  test::TemporaryFolder folder;
  QueueFile file;
  file.stream =
      engine::New<engine::FileStream>(folder.Write("data", ""), engine::FileMode::Open, engine::FileAccess::ReadWrite);
  FileUtil::WriteQueueData(file, "abc");
  EXPECT_EQ(FileUtil::ReadQueueData(file, 0), "abc");
  // The file holds 7 bytes, 4 of length and 3 of text, so a length of 4 is already one byte too
  // many. Only the length is overwritten; "abc" stays behind it.
  for (const int32_t length : {-1, 4, 2000000000}) {
    engine::ByteWriter damaged;
    damaged.Write(length);
    file.stream->Seek(0);
    file.stream->Write(damaged.bytes);
    EXPECT_EQ(FileUtil::ReadQueueData(file, 0), std::nullopt) << length;
  }
  // From 5 only two bytes are left, too few for a length. Near INT64_MAX, adding the length's 4
  // bytes to the position would overflow.
  EXPECT_EQ(FileUtil::ReadQueueData(file, 5), std::nullopt);
  EXPECT_EQ(FileUtil::ReadQueueData(file, -1), std::nullopt);
  EXPECT_EQ(FileUtil::ReadQueueData(file, INT64_MAX - 1), std::nullopt);
}

TEST(MultiFileQueue, ARecordThatMeetsAFullDiskLeavesNoPartForTheNextToRunInto) {
  test::TemporaryFolder folder;
  MultiFileQueue queue(folder.Path());
  queue.Enqueue("before");
  {
    // The file has 10 bytes and the limit is 110, so the record of 2500 cannot fit.
    const test::FullDisk disk(engine::FileSize(folder / "data/0") + 100);
    EXPECT_THROW(queue.Enqueue(Record('x')), engine::Error);
  }
  // The file is back to "before" alone. Bytes left from the failed record would stand where
  // "after" is to begin, and its length would be misread.
  EXPECT_EQ(engine::FileSize(folder / "data/0"), 4 + 6);
  queue.Enqueue("after");
  EXPECT_EQ(queue.Dequeue(), "before");
  EXPECT_EQ(queue.Dequeue(), "after");
  EXPECT_EQ(queue.Dequeue(), std::nullopt);
}

}  // namespace
}  // namespace drumosdk
