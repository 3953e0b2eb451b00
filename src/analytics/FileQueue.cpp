#include "analytics/FileQueue.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>

#include "analytics/Log.h"
#include "engine/base/Bytes.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Stream.h"
#include "engine/base/Text.h"

namespace drumosdk {
namespace {

void Console(const std::string& line) {
  fmt::print("{}\n", line);
  std::fflush(stdout);
}

engine::Ref<engine::FileStream> Open(const std::string& path) {
  return engine::New<engine::FileStream>(path, engine::FileMode::OpenOrCreate, engine::FileAccess::ReadWrite);
}

void Close(QueueFile& file) {
  const std::lock_guard lock(file.mutex);
  try {
    if (file.stream) file.stream->Close();
  } catch (const std::exception&) {
    // A file that cannot be closed is let go all the same.
  }
  file.stream = nullptr;
}

}  // namespace

void FileUtil::CreateWhenNoExist(const std::string& dir) {
  if (!engine::FolderExists(dir)) engine::CreateFolder(dir);
}

void FileUtil::WriteQueueData(QueueFile& file, std::string_view data) {
  const std::lock_guard lock(file.mutex);
  engine::ByteWriter record;
  record.Write(static_cast<int32_t>(data.size()));
  record.bytes += data;
  const int64_t end = file.stream->Length();
  file.stream->Seek(end);
  try {
    file.stream->Write(record.bytes);
    file.stream->Sync();
  } catch (const engine::Error&) {
    // The part of a record that a full disk took would be read as the start of the next one.
    file.stream->SetLength(end);
    throw;
  }
}

std::optional<std::string> FileUtil::ReadQueueData(QueueFile& file, int64_t readPos) {
  const std::lock_guard lock(file.mutex);
  const int64_t length = file.stream->Length();
  if (readPos < 0 || readPos > length - 4) return std::nullopt;
  file.stream->Seek(readPos);
  const std::string head = file.stream->Read(4);
  const auto size = engine::ByteReader(head).Read<int32_t>();
  if (size < 0 || size > length - readPos - 4) return std::nullopt;
  std::string data = file.stream->Read(size);
  if (static_cast<int32_t>(data.size()) != size) return std::nullopt;
  return data;
}

int64_t FileUtil::ReadIndexFile(QueueFile& file) {
  const std::lock_guard lock(file.mutex);
  if (file.stream->Length() < 8) return 0;
  file.stream->Seek(0);
  return engine::ByteReader(file.stream->Read(8)).Read<int64_t>();
}

void FileUtil::WriteIndexFile(QueueFile& file, int64_t index) {
  const std::lock_guard lock(file.mutex);
  engine::ByteWriter bytes;
  bytes.Write(index);
  file.stream->Seek(0);
  file.stream->Write(bytes.bytes);
  file.stream->Sync();
}

void FileUtil::DeleteFile(const std::string& path) { engine::DeleteFile(path); }

void FileUtil::DeleteDirWhenEmpty(const std::string& dir) {
  if (engine::FolderExists(dir) && engine::ListFiles(dir).empty() && engine::ListFolders(dir).empty()) {
    engine::DeleteFolder(dir, false);
  }
}

QueueIndexFile::QueueIndexFile(std::string indexFileName) : indexFileName_(std::move(indexFileName)) {
  Console("new QueueIndexFile:" + indexFileName_);
  indexFile_.stream = Open(indexFileName_);
}

void QueueIndexFile::Dispose() {
  if (!indexFile_.stream) return;
  Console("Dispose QueueIndexFile:" + indexFileName_);
  Close(indexFile_);
}

void QueueIndexFile::Destroy() {
  Dispose();
  FileUtil::DeleteFile(indexFileName_);
}

SimpleFileQueue::SimpleFileQueue(const std::string& workDir, const std::string& fileName) {
  Console("new SimpleFileQueue: " + fileName);
  const std::lock_guard lock(mutex_);
  if (inited_) engine::Fail("you can only call Init() one time.");
  indexDir_ = workDir + "/" + INDEX_FILE_DIR;
  dataDir_ = workDir + "/" + DATA_FILE_DIR;
  FileUtil::CreateWhenNoExist(workDir);
  FileUtil::CreateWhenNoExist(indexDir_);
  FileUtil::CreateWhenNoExist(dataDir_);
  queueFileName_ = dataDir_ + "/" + fileName;
  queueFile_.stream = Open(queueFileName_);
  readPosFile_ = std::make_unique<QueueIndexFile>(indexDir_ + "/" + READ_POS + "_" + fileName);
  readPos_ = readPosFile_->Read();
  inited_ = true;
}

SimpleFileQueue::SimpleFileQueue(const std::string& workDir, const std::string& fileName, int64_t readPos)
    : SimpleFileQueue(workDir, fileName) {
  SetReadPos(readPos);
}

void SimpleFileQueue::SetReadPos(int64_t readPos) {
  readPosFile_->Write(readPos);
  readPos_ = readPos;
}

int64_t SimpleFileQueue::FileSize() {
  const std::lock_guard lock(queueFile_.mutex);
  return queueFile_.stream->Length();
}

void SimpleFileQueue::Enqueue(std::string_view data) {
  if (!data.empty()) FileUtil::WriteQueueData(queueFile_, data);
}

std::optional<std::string> SimpleFileQueue::Dequeue() {
  const int64_t size = FileSize();
  if (readPos_ == size) return std::nullopt;
  std::optional<std::string> data = readPos_ < size ? FileUtil::ReadQueueData(queueFile_, readPos_) : std::nullopt;
  if (!data) {
    // No whole record starts at the stored position, or it lies past the end: the file or its position is damaged.
    // Reading goes on at the end, so that the records queued from now on still come out instead of waiting for ever.
    Log::Error(fmt::format("the queue file {} is damaged at byte {}; reading goes on at its end, byte {}",
                           queueFileName_, readPos_, size));
    SetReadPos(size);
    return std::nullopt;
  }
  SetReadPos(readPos_ + 4 + static_cast<int64_t>(data->size()));
  return data;
}

void SimpleFileQueue::Dispose() {
  if (!inited_) return;
  Console("Dispose SimpleFileQueue");
  Close(queueFile_);
  if (readPosFile_) readPosFile_->Dispose();
  inited_ = false;
}

void SimpleFileQueue::Destroy() {
  Close(queueFile_);
  FileUtil::DeleteFile(queueFileName_);
  if (readPosFile_) readPosFile_->Destroy();
  inited_ = false;
  FileUtil::DeleteDirWhenEmpty(dataDir_);
  FileUtil::DeleteDirWhenEmpty(indexDir_);
}

MultiFileQueue::MultiFileQueue(const std::string& workDir, int64_t maxFileSize) : maxFileSize_(maxFileSize) {
  Init(workDir);
}

void MultiFileQueue::Init(const std::string& workDir) {
  if (inited_) engine::Fail("you can only call Init() one time.");
  workDir_ = workDir;
  indexDir_ = workDir + "/" + INDEX_FILE_DIR;
  FileUtil::CreateWhenNoExist(workDir_);
  FileUtil::CreateWhenNoExist(indexDir_);
  readIndexFile_ = std::make_unique<QueueIndexFile>(indexDir_ + "/" + READ_FILE_START_POS);
  readFileStartPos_ = readIndexFile_->Read();
  readQueue_ = std::make_shared<SimpleFileQueue>(workDir_, std::to_string(readFileStartPos_));
  writeIndexFile_ = std::make_unique<QueueIndexFile>(indexDir_ + "/" + WRITE_FILE_START_POS);
  writeFileStartPos_ = writeIndexFile_->Read();
  writeQueue_ = readFileStartPos_ != writeFileStartPos_
                    ? std::make_shared<SimpleFileQueue>(workDir_, std::to_string(writeFileStartPos_))
                    : readQueue_;
  inited_ = true;
}

void MultiFileQueue::SetReadFileStartPos(int64_t position) {
  readIndexFile_->Write(position);
  readFileStartPos_ = position;
}

void MultiFileQueue::SetWriteFileStartPos(int64_t position) {
  writeIndexFile_->Write(position);
  writeFileStartPos_ = position;
}

void MultiFileQueue::Enqueue(std::string_view data) {
  if (!data.empty()) writeQueue_->Enqueue(data);
  const int64_t size = writeQueue_->FileSize();
  if (size < maxFileSize_) return;
  if (readFileStartPos_ != writeFileStartPos_) writeQueue_->Dispose();
  SetWriteFileStartPos(writeFileStartPos_ + size);
  writeQueue_ = std::make_shared<SimpleFileQueue>(workDir_, std::to_string(writeFileStartPos_));
}

int64_t MultiFileQueue::FileAfter(int64_t start, int64_t size) const {
  int64_t next = 0;
  const bool fits = !__builtin_add_overflow(start, size, &next);
  if (fits && next == writeFileStartPos_) return next;
  if (fits && size > 0 && next < writeFileStartPos_ && engine::FileExists(workDir_ + "/data/" + std::to_string(next))) {
    return next;
  }
  // The positions of a damaged chain do not meet: the first data file past this one follows, or else the one being
  // written, so that reading ends and no file that holds records is passed over.
  next = writeFileStartPos_;
  for (const std::string& file : engine::ListFiles(workDir_ + "/data")) {
    const std::optional<int64_t> position = engine::ParseInt64(file);
    if (position && std::to_string(*position) == file && *position > start && *position < next) next = *position;
  }
  Log::Error(
      fmt::format("the analytics queue's file {} does not lead on to another; reading goes on at {}", start, next));
  return next;
}

void MultiFileQueue::NextReadFile() {
  // The new position is stored before the finished file goes, so that a crash between them reads nothing twice.
  const int64_t next = FileAfter(readFileStartPos_, readQueue_->FileSize());
  SetReadFileStartPos(next);
  readQueue_->Destroy();
  readQueue_ =
      next == writeFileStartPos_ ? writeQueue_ : std::make_shared<SimpleFileQueue>(workDir_, std::to_string(next), 0);
}

std::optional<std::string> MultiFileQueue::Dequeue() {
  for (;;) {
    std::optional<std::string> record = readQueue_->Dequeue();
    // A file is finished once it is read to its end and writing has moved on, whatever the size limit is now.
    const bool finished = readFileStartPos_ != writeFileStartPos_ && readQueue_->ReadPos() >= readQueue_->FileSize();
    if (finished) NextReadFile();
    if (record || !finished) return record;
  }
}

void MultiFileQueue::Dispose() {
  if (!inited_) return;
  readQueue_->Dispose();
  writeQueue_->Dispose();
  readIndexFile_->Dispose();
  writeIndexFile_->Dispose();
  inited_ = false;
}

void MultiFileQueue::Destroy() {
  Dispose();
  // Every data file and read position, also those between the read and the write file.
  for (const std::string& file :
       engine::FolderExists(workDir_ + "/data") ? engine::ListFiles(workDir_ + "/data") : std::vector<std::string>{}) {
    FileUtil::DeleteFile(workDir_ + "/data/" + file);
  }
  for (const std::string& file : engine::ListFiles(indexDir_)) {
    if (file.starts_with(std::string(SimpleFileQueue::READ_POS) + "_") || file == READ_FILE_START_POS ||
        file == WRITE_FILE_START_POS) {
      FileUtil::DeleteFile(indexDir_ + "/" + file);
    }
  }
  FileUtil::DeleteDirWhenEmpty(workDir_ + "/data");
  FileUtil::DeleteDirWhenEmpty(indexDir_);
}

}  // namespace drumosdk
