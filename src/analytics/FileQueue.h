#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/base/Object.h"

namespace engine {
class FileStream;
}

namespace drumosdk {

/// An open file that one helper call at a time uses.
struct QueueFile {
  std::mutex mutex;
  engine::Ref<engine::FileStream> stream;
};

/// Helpers of the file queues. Records are a 32-bit little-endian length and that many bytes; index files hold one
/// 64-bit little-endian number at offset 0.
class FileUtil {
 public:
  static void CreateWhenNoExist(const std::string& dir);
  /// Appends a record. When the disk refuses it, the file is left as it was and the failure is thrown.
  static void WriteQueueData(QueueFile& file, std::string_view data);
  /// None when no whole record starts at `readPos`: a negative length or one past the file's end is refused before
  /// anything is allocated for it.
  static std::optional<std::string> ReadQueueData(QueueFile& file, int64_t readPos);
  /// 0 for an empty file.
  static int64_t ReadIndexFile(QueueFile& file);
  static void WriteIndexFile(QueueFile& file, int64_t index);
  static void DeleteFile(const std::string& path);
  static void DeleteDirWhenEmpty(const std::string& dir);
};

/// A file that keeps one position.
class QueueIndexFile {
 public:
  /// Opens the file, creating it when it is missing.
  explicit QueueIndexFile(std::string indexFileName);

  int64_t Read() { return FileUtil::ReadIndexFile(indexFile_); }
  void Write(int64_t index) { FileUtil::WriteIndexFile(indexFile_, index); }
  void Dispose();
  void Destroy();

 private:
  std::string indexFileName_;
  QueueFile indexFile_;
};

/// A first-in-first-out queue of byte records that outlives the process.
class IFileQueue {
 public:
  virtual ~IFileQueue() = default;
  /// None or empty data is ignored.
  virtual void Enqueue(std::string_view data) = 0;
  virtual std::optional<std::string> Dequeue() = 0;
  /// Deletes the queue's files.
  virtual void Destroy() = 0;
};

/// Appends records to data/NAME and keeps the read position in index/read_pos_NAME.
class SimpleFileQueue final : public IFileQueue {
 public:
  static constexpr const char* DATA_FILE_DIR = "data";
  static constexpr const char* INDEX_FILE_DIR = "index";
  static constexpr const char* READ_POS = "read_pos";

  SimpleFileQueue(const std::string& workDir, const std::string& fileName);
  SimpleFileQueue(const std::string& workDir, const std::string& fileName, int64_t readPos);
  ~SimpleFileQueue() override { Dispose(); }

  int64_t ReadPos() const { return readPos_; }
  /// Stored before it is taken.
  void SetReadPos(int64_t readPos);
  int64_t FileSize();

  void Enqueue(std::string_view data) override;
  std::optional<std::string> Dequeue() override;
  void Destroy() override;
  void Dispose();

 private:
  std::mutex mutex_;
  std::unique_ptr<QueueIndexFile> readPosFile_;
  std::string queueFileName_;
  QueueFile queueFile_;
  std::string indexDir_;
  std::string dataDir_;
  bool inited_ = false;
  int64_t readPos_ = 0;
};

/// Chains single-file queues: a new data file starts once the current one has reached `maxFileSize`, and a file is
/// deleted once it has been read to its end and writing has moved on. Files are named by their start in the stream
/// of all records. One thread at a time.
class MultiFileQueue final : public IFileQueue {
 public:
  static constexpr const char* INDEX_FILE_DIR = "index";
  static constexpr const char* READ_FILE_START_POS = "read_file_start_pos";
  static constexpr const char* WRITE_FILE_START_POS = "write_file_start_pos";
  static constexpr int64_t DEFAULT_MAX_FILE_SIZE = 10000;

  explicit MultiFileQueue(const std::string& workDir, int64_t maxFileSize = DEFAULT_MAX_FILE_SIZE);
  ~MultiFileQueue() override { Dispose(); }

  int64_t ReadFileStartPos() const { return readFileStartPos_; }
  void SetReadFileStartPos(int64_t position);
  int64_t WriteFileStartPos() const { return writeFileStartPos_; }
  void SetWriteFileStartPos(int64_t position);

  void Enqueue(std::string_view data) override;
  std::optional<std::string> Dequeue() override;
  /// Deletes every data and index file of the queue.
  void Destroy() override;
  void Dispose();

 private:
  void Init(const std::string& workDir);
  /// The start of the data file that follows the one at `start`, which holds `size` bytes.
  int64_t FileAfter(int64_t start, int64_t size) const;
  void NextReadFile();

  int64_t maxFileSize_;
  std::string workDir_;
  std::string indexDir_;
  bool inited_ = false;
  int64_t readFileStartPos_ = 0;
  int64_t writeFileStartPos_ = 0;
  std::shared_ptr<SimpleFileQueue> readQueue_;
  std::shared_ptr<SimpleFileQueue> writeQueue_;
  std::unique_ptr<QueueIndexFile> readIndexFile_;
  std::unique_ptr<QueueIndexFile> writeIndexFile_;
};

}  // namespace drumosdk
