/*
 * Moves bytes between a caller and either a POSIX file descriptor or a string in memory, behind
 * one interface. Stream::Read is built on the virtual Length, Position and ReadInto, so it serves
 * both kinds. FileStream leaves its position to the kernel and passes the results of its reads and
 * writes through Checked, which throws on a negative one; MemoryStream keeps its own index and an
 * open flag.
 */
#include "engine/base/Stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "engine/base/Error.h"

namespace engine {
namespace {

int OpenFlags(FileMode mode, FileAccess access) {
  const int flags = O_CLOEXEC | (access == FileAccess::Read    ? O_RDONLY
                                 : access == FileAccess::Write ? O_WRONLY
                                                               : O_RDWR);
  switch (mode) {
    case FileMode::CreateNew:
      return flags | O_CREAT | O_EXCL;
    case FileMode::Open:
      return flags;
    case FileMode::OpenOrCreate:
      return flags | O_CREAT;
    case FileMode::Truncate:
      return flags | O_TRUNC;
    case FileMode::Append:
      return flags | O_CREAT | O_APPEND;
    // Create lands here: a missing file is made and an existing one emptied, whereas Truncate
    // needs the file to exist.
    default:
      return flags | O_CREAT | O_TRUNC;
  }
}

}  // namespace

std::string Stream::Read(int64_t count) {
  if (count < 0) Fail("cannot read {} bytes", count);
  // With 10 bytes and position 7, Read(100) allocates 3. The lower bound of 0 covers a position
  // past the end, which a file allows after Seek or SetLength.
  std::string bytes(static_cast<size_t>(std::clamp<int64_t>(Length() - Position(), 0, count)), '\0');
  bytes.resize(ReadInto(bytes.data(), bytes.size()));
  return bytes;
}

FileStream::FileStream(std::string path, FileMode mode, FileAccess access) : path_(std::move(path)), access_(access) {
  descriptor_ = static_cast<int>(Checked(open(path_.c_str(), OpenFlags(mode, access), 0666), "open"));
  // O_APPEND moves the position only when writing; without this, Position would report 0 until the
  // first write.
  if (mode == FileMode::Append) lseek(descriptor_, 0, SEEK_END);
}

// Has to come straight after the system call, because the message is built from errno.
int64_t FileStream::Checked(int64_t result, std::string_view action) const {
  if (result < 0) Fail("cannot {} {}: {}", action, path_, std::generic_category().message(errno));
  return result;
}

int64_t FileStream::Length() const {
  struct stat status {};
  Checked(fstat(descriptor_, &status), "measure");
  return status.st_size;
}

int64_t FileStream::Position() const { return Checked(lseek(descriptor_, 0, SEEK_CUR), "seek in"); }
void FileStream::Seek(int64_t position) { Checked(lseek(descriptor_, position, SEEK_SET), "seek in"); }
void FileStream::SetLength(int64_t length) { Checked(ftruncate(descriptor_, length), "resize"); }
void FileStream::Sync() { Checked(fsync(descriptor_), "sync"); }

size_t FileStream::ReadInto(char* buffer, size_t size) {
  size_t done = 0;
  while (done < size) {
    // One read may deliver less than was asked, so the loop goes on until the buffer is full or a
    // count of 0 marks the end.
    const int64_t count = Checked(TEMP_FAILURE_RETRY(read(descriptor_, buffer + done, size - done)), "read");
    if (count == 0) break;
    done += static_cast<size_t>(count);
  }
  return done;
}

void FileStream::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const int64_t count = Checked(TEMP_FAILURE_RETRY(write(descriptor_, bytes.data(), bytes.size())), "write");
    // A write may take only part of the bytes; the rest goes into the next round. A throw midway
    // leaves the earlier part written.
    bytes.remove_prefix(static_cast<size_t>(count));
  }
}

void FileStream::Close() {
  // The descriptor becomes -1 first, so the destructor's Close after an explicit one does nothing
  // and cannot close a number that was since reused.
  if (descriptor_ >= 0) close(std::exchange(descriptor_, -1));
}

int64_t MemoryStream::Length() const {
  if (!open_) Fail("the stream is closed");
  return std::ssize(bytes_);
}

void MemoryStream::Seek(int64_t position) {
  // The end itself is a valid position. Keeping the index within the bytes matters to ReadInto, as
  // std::string::copy throws for a start beyond the size.
  if (position < 0 || position > Length()) Fail("position {} lies outside the stream", position);
  position_ = static_cast<size_t>(position);
}

size_t MemoryStream::ReadInto(char* buffer, size_t size) {
  if (!open_) Fail("the stream is closed");
  const size_t count = bytes_.copy(buffer, size, position_);
  position_ += count;
  return count;
}

void MemoryStream::Write(std::string_view) { Fail("the stream cannot be written"); }

void MemoryStream::Close() {
  open_ = false;
  bytes_ = std::string();
}

}  // namespace engine
