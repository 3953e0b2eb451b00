#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Object.h"

namespace engine {

/// Bytes with a position. Every failure throws, and so does any use after Close.
class Stream : public Object {
 public:
  virtual bool CanRead() const = 0;
  virtual bool CanWrite() const = 0;
  virtual int64_t Length() const = 0;
  virtual int64_t Position() const = 0;
  virtual void Seek(int64_t position) = 0;
  /// Fills `buffer` as far as the stream reaches, and says how far that was.
  virtual size_t ReadInto(char* buffer, size_t size) = 0;
  virtual void Write(std::string_view bytes) = 0;
  /// Waits until what was written is on the disk.
  virtual void Sync() {}
  virtual void Close() = 0;

  /// At most `count` bytes; never allocates more than the stream holds.
  std::string Read(int64_t count);
  std::string ReadToEnd() { return Read(INT64_MAX); }
};

enum class FileMode { CreateNew = 1, Create = 2, Open = 3, OpenOrCreate = 4, Truncate = 5, Append = 6 };
enum class FileAccess { Read, Write, ReadWrite };

/// An unbuffered file.
class FileStream final : public Stream {
 public:
  FileStream(std::string path, FileMode mode, FileAccess access);
  FileStream(const FileStream&) = delete;
  ~FileStream() override { Close(); }

  bool CanRead() const override { return descriptor_ >= 0 && access_ != FileAccess::Write; }
  bool CanWrite() const override { return descriptor_ >= 0 && access_ != FileAccess::Read; }
  int64_t Length() const override;
  int64_t Position() const override;
  void Seek(int64_t position) override;
  size_t ReadInto(char* buffer, size_t size) override;
  void Write(std::string_view bytes) override;
  void Sync() override;
  void Close() override;

  /// Cuts or extends the file; the position stays.
  void SetLength(int64_t length);

 private:
  int64_t Checked(int64_t result, std::string_view action) const;

  std::string path_;
  FileAccess access_;
  int descriptor_ = -1;
};

/// Bytes in memory, for reading.
class MemoryStream final : public Stream {
 public:
  explicit MemoryStream(std::string bytes) : bytes_(std::move(bytes)) {}

  bool CanRead() const override { return open_; }
  bool CanWrite() const override { return false; }
  int64_t Length() const override;
  int64_t Position() const override { return static_cast<int64_t>(position_); }
  void Seek(int64_t position) override;
  size_t ReadInto(char* buffer, size_t size) override;
  void Write(std::string_view bytes) override;
  void Close() override;

 private:
  std::string bytes_;
  size_t position_ = 0;
  bool open_ = true;
};

}  // namespace engine
