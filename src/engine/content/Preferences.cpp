/*
 * Keeps keys and values in memory and writes them as a whole to one file with a checksum. Setters
 * change the Store's values and raise its revision; a frame hook then hands a snapshot to a
 * background worker, while Save writes on the calling thread. Both end in PreferenceFile::Write,
 * which lets a newer revision win.
 */
#include "engine/content/Preferences.h"

#include <atomic>
#include <mutex>

#include "engine/base/BinaryTree.h"
#include "engine/base/Bytes.h"
#include "engine/base/Digest.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Worker.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

constexpr double kSecondsBetweenWrites = 1;

/// Any thread may write; an older state never replaces a newer one.
class PreferenceFile {
 public:
  // The file is a 32-bit CRC followed by the tree that it covers. A missing file is normal at the
  // first start and gives an empty map without a log entry.
  Value Read() const {
    if (!FileExists(path_)) return Value::Map();
    try {
      const std::string bytes = ReadFile(path_);
      ByteReader reader(bytes);
      const auto checksum = reader.Read<uint32_t>();
      const std::string_view tree = reader.ReadBytes(reader.Remaining());
      if (Crc32(tree) != checksum) Fail("it is corrupt");
      return ParseBinaryTree(tree).AsMap();
    } catch (const Error& error) {
      Log::Error("cannot read the preferences in {}: {}", path_, error.what());
      // Moved aside, so that the next write does not replace the unreadable file.
      LogFailures([&] { RenameFile(path_, path_ + ".corrupt"); });
      return Value::Map();
    }
  }

  /// False when the disk refused it; the file then holds the last state that was written.
  bool Write(const std::string& tree, int64_t revision) {
    const std::lock_guard lock(mutex_);
    // A background write can come late: if Save has written revision 7, a waiting revision 5
    // returns here and does not undo it. That is no failure, hence true.
    if (revision <= written_) return true;
    try {
      ByteWriter writer;
      writer.Write(Crc32(tree));
      CreateFolder(ParentFolder(path_));
      WriteFile(path_, writer.bytes + tree);
      // Raised after WriteFile has returned, so that a failure leaves the revision due.
      written_ = revision;
      if (std::exchange(failing_, false)) Log::Info("the preferences are written again");
      return true;
    } catch (const Error& error) {
      // A full disk fails every try until space returns; one entry says so.
      if (!std::exchange(failing_, true)) Log::Error("cannot save the preferences: {}", error.what());
      return false;
    }
  }

  /// The newest revision on the disk; read without waiting for a write.
  int64_t Written() const { return written_; }

 private:
  const std::string path_ = Application::PersistentFolder() + "/preferences.bin";
  std::mutex mutex_;
  std::atomic<int64_t> written_ = 0;
  bool failing_ = false;
};

class Store {
 public:
  Store() { FrameLoop::Add(Phase::Present, &Store::SaveWhenDue); }
  ~Store() { Save(); }

  static Store& Get() { return Singleton<Store>(); }

  const Value& operator[](std::string_view key) const { return values_[key]; }

  void Set(std::string_view key, Value value) {
    // The kind is compared too: storing the int 1 over the float 1 must count, or GetInt would go
    // on giving its fallback.
    if (values_[key].GetKind() == value.GetKind() && values_[key] == value) return;
    values_.Set(key, std::move(value));
    ++revision_;
  }

  void Remove(std::string_view key) { revision_ += values_.Remove(key); }

  void Clear() {
    values_ = Value::Map();
    ++revision_;
  }

  bool Save() { return file_->Write(WriteBinaryTree(values_), revision_); }

 private:
  /// Until the changes are on the disk: a write that failed is tried again at the next turn.
  static void SaveWhenDue() {
    Store& store = Get();
    if (store.file_->Written() == store.revision_ || Time::PreciseUnscaledTime() < store.nextWrite_) return;
    // Moved on before the write starts, so a disk that refuses is tried about once a second and
    // not at each frame.
    store.nextWrite_ = Time::PreciseUnscaledTime() + kSecondsBetweenWrites;
    // Syncing a file takes too long for a frame.
    RunInBackground([file = store.file_, tree = WriteBinaryTree(store.values_), revision = store.revision_] {
      // The worker has its own copy of the tree, made before it starts, and shares ownership of
      // the file. It touches nothing of the Store and may outlast it.
      file->Write(tree, revision);
    });
  }

  // Declared before `values_`, whose initializer reads through it.
  const std::shared_ptr<PreferenceFile> file_ = std::make_shared<PreferenceFile>();
  Value values_ = file_->Read();
  // Starts equal to the file's `written_`, so values just read are not written back.
  int64_t revision_ = 0;
  double nextWrite_ = 0;
};

}  // namespace

void Preferences::Reflect(Class<Preferences>& type) {
  type.Static("GetInt", &GetInt)
      .Defaults({0})
      .Static("GetFloat", &GetFloat)
      .Defaults({0})
      .Static("GetString", &GetString)
      .Defaults({""})
      .Static("SetInt", &SetInt)
      .Static("SetFloat", &SetFloat)
      .Static("SetString", &SetString)
      .Static("HasKey", &HasKey)
      .Static("DeleteKey", &DeleteKey)
      .Static("DeleteAll", &DeleteAll)
      .Static("Save", &Save);
}

int32_t Preferences::GetInt(std::string_view key, int32_t fallback) {
  const Value& value = Store::Get()[key];
  // Nothing is converted: a key that holds a float gives the fallback here, and so does an absent
  // one.
  return value.GetKind() == Value::Kind::Int32 ? value.AsInt() : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
  const Value& value = Store::Get()[key];
  return value.GetKind() == Value::Kind::Float ? value.AsFloat() : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string fallback) {
  const Value& value = Store::Get()[key];
  return value.IsText() ? value.AsText() : fallback;
}

void Preferences::SetInt(std::string_view key, int32_t value) { Store::Get().Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Store::Get().Set(key, value); }
void Preferences::SetString(std::string_view key, std::string value) { Store::Get().Set(key, std::move(value)); }

bool Preferences::HasKey(std::string_view key) { return !Store::Get()[key].IsNull(); }
void Preferences::DeleteKey(std::string_view key) { Store::Get().Remove(key); }
void Preferences::DeleteAll() { Store::Get().Clear(); }
bool Preferences::Save() { return Store::Get().Save(); }

}  // namespace engine
