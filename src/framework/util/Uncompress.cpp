/*
 * Extracts a package into the local data folder, a zip on a worker thread and a 7z inside the
 * call. For a zip, DecompressFile hands a job to the single extractor; its thread stages the
 * entries, commits them together and then raises the job's finished flag. Meanwhile a routine of
 * the component polls the extractor's atomics once a frame and makes the callbacks, so the thread
 * itself never calls them. The running flag is shared between component and job, which lets either
 * side end the extraction. The opposite direction, Compress7z, packs files inside the call.
 */
#include "framework/util/Uncompress.h"

#include <chrono>
#include <thread>

#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Worker.h"
#include "engine/base/Zip.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Application.h"
#include "framework/data/PathManager.h"
#include "framework/log/Log.h"
#include "framework/util/RecordContainer.h"
#include "framework/util/StagedUpdate.h"

namespace pz::framework {
namespace {

using Flag = std::shared_ptr<std::atomic<bool>>;

constexpr int kFinished = 0;
constexpr int kFailed = 1;

// Both flags are shared pointers because the thread, the component and its routine hold them
// independently. The finished flag is new for each job, so a routine waits for its own job and not
// for a later one.
struct ZipJob {
  std::string package;
  std::string folder;
  std::string password;
  Flag running;
  Flag finished = std::make_shared<std::atomic<bool>>(false);
};

/// The one thread that extracts zips, and what it tells the main thread.
class ZipExtractor : public engine::Object {
 public:
  static ZipExtractor& Get() { return engine::Singleton<ZipExtractor>(); }

  ZipExtractor() { engine::Application::Quitting().Add({this, &ZipExtractor::Stop}); }
  ~ZipExtractor() override { Stop(); }

  /// Waits for a job that is ending, and throws for one that is not.
  void RequireIdle() {
    if (Busy()) engine::Fail("{} is still being extracted", job_.package);
    worker_.reset();
  }

  // False as soon as the running flag is cleared, even if the thread is still writing its current
  // entry. RequireIdle then gets past its check and waits for the thread while resetting the
  // worker.
  bool Busy() const { return worker_ && *job_.running && !*job_.finished; }

  void Start(ZipJob job) {
    // The thread reads job_ without a lock, so the previous thread must be gone before job_ is
    // overwritten, and the new one starts only after it is filled.
    RequireIdle();
    job_ = std::move(job);
    // Progress counts this package's bytes, never those of the one before.
    position = 0;
    worker_.emplace([this](engine::Worker::Control&) { UnZip(); });
  }

  std::atomic<int64_t> totalSize{0};
  std::atomic<int64_t> position{0};
  std::atomic<int> stateCode{kFinished};

 private:
  void Stop() {
    // The flag is cleared before the worker is reset; the other way round, the wait could last for
    // the rest of the package.
    if (worker_) *job_.running = false;
    worker_.reset();
  }

  void UnZip() {
    Log::LogInfo("--------> fileToUnZip = " + job_.package);
    Log::LogInfo("--------> zipedFolder = " + job_.folder);
    // The state code is stored before the finished flag is raised, since checkSlider reads it as
    // soon as it sees that flag.
    stateCode = engine::FileExists(job_.package) ? ExtractAndDelete() : kFailed;
    *job_.running = false;
    *job_.finished = true;
  }

  int ExtractAndDelete() {
    int result = kFinished;
    // An exception that left this method would keep the finished flag from being raised, and the
    // waiting routine would never end. A stop throws nothing, so it yields 0 just like a complete
    // extraction.
    try {
      Extract();
    } catch (const std::exception& error) {
      Log::LogError(error.what());
      result = kFailed;
    }
    Log::LogInfo("---------> uncompress finally");
    return result;
  }

  /// The package is spent once its files are in place. A stop or a failure before that leaves the old files and the
  /// package as they were.
  void Extract() {
    StagedUpdate update(job_.folder);
    totalSize = engine::FileSize(job_.package);
    // The running flag is tested once more because a stop during the last entry comes too late for
    // the loop's own test.
    if (StageEntries(update) && *job_.running) update.Commit(job_.package);
  }

  /// False when it was stopped.
  bool StageEntries(StagedUpdate& update) {
    engine::ZipReader zip(job_.package, job_.password);
    for (int64_t index = 0; index < zip.EntryCount(); ++index) {
      if (!*job_.running) return false;
      const std::optional<std::string> target = update.Stage(zip.EntryName(index));
      // Entries without a target are skipped, and a target ending in a slash is a folder with no
      // content to write. Neither moves the position.
      if (!target || target->ends_with('/')) continue;

      Log::LogInfo("--------->fileName = " + *target + kExtractionSuffix);
      engine::AtomicFile file = engine::AtomicFile::WithSuffix(*target, kExtractionSuffix);
      zip.ReadEntry(index, [&](std::string_view piece) { file.Write(piece); });
      file.Commit();
      // Counted in bytes of the package, not of the extracted files, so that it can be set against
      // totalSize.
      position = zip.BytesConsumed();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  ZipJob job_;
  std::optional<engine::Worker> worker_;
};

// An atomic cannot be copied like a plain field, so scripts get a property that loads and stores
// the extractor's value.
template <class T>
void ReflectShared(engine::Class<Uncompress>& type, std::string_view name, std::atomic<T> ZipExtractor::*member) {
  type.StaticProperty(
      name, [member] { return (ZipExtractor::Get().*member).load(); },
      [member](T value) { ZipExtractor::Get().*member = value; });
}

/// From the last dot of the file's name on.
std::string Extension(std::string_view path) {
  // Without a dot, rfind gives npos, which min turns into the length, so the result is empty.
  // "a.tar.gz" gives ".gz", and ".keep" gives ".keep". Case is kept.
  const std::string name = engine::FileName(path);
  return name.substr(std::min(name.rfind('.'), name.size()));
}

/// A folder's files come before those of its subfolders. Hidden files such as ".keep" are left out.
void AllFiles(const std::string& folder, std::vector<std::string>& paths) {
  for (const std::string& name : engine::ListFiles(folder)) {
    // The two are equal when the last dot is the first character, as in ".keep".
    if (name != Extension(name)) paths.push_back(folder + "/" + name);
  }
  for (const std::string& name : engine::ListFolders(folder)) AllFiles(folder + "/" + name, paths);
}

}  // namespace

void Uncompress::Reflect(engine::Class<Uncompress>& type) {
  type.Field("callback", &Uncompress::callback)
      .Field("sliderValue", &Uncompress::sliderValue)
      .Property(
          "threed_run", [](const Uncompress& self) { return self.threed_run->load(); },
          [](Uncompress& self, bool running) { *self.threed_run = running; })
      .StaticField("fileToUnZip", &fileToUnZip)
      .StaticField("zipedFolder", &zipedFolder)
      .StaticField("password", &password)
      .StaticField("fileName", &fileName)
      .Method("DecompressFile", &Uncompress::DecompressFile)
      .Method("Decompress", &Uncompress::Decompress)
      .Method("Compress7z", &Uncompress::Compress7z);
  ReflectShared(type, "totalSize", &ZipExtractor::totalSize);
  ReflectShared(type, "position", &ZipExtractor::position);
  ReflectShared(type, "stateCode", &ZipExtractor::stateCode);
}

void Uncompress::Recover() {
  const ZipExtractor* extractor = engine::ExistingSingleton<ZipExtractor>();
  // A running extraction must be left alone, as recovery would discard what it has staged so far.
  if ((extractor && extractor->Busy()) || engine::Application::PersistentFolder().empty()) return;
  engine::LogFailures([] { StagedUpdate::Recover(PathManager::Path_Local_Data()); });
}

void Uncompress::Decompress(Completion onCompletion, Progress onProgress) {
  DecompressFile(fileName.value_or(""), std::move(onCompletion), std::move(onProgress));
}

void Uncompress::DecompressFile(const std::string& path, Completion onCompletion, Progress onProgress) {
  // This comes first for two reasons. If it throws, the callbacks and reporter of the running
  // extraction are untouched. It also ends this component's previous job, which shares threed_run
  // and would be revived if the flag were raised while that job was winding down.
  ZipExtractor::Get().RequireIdle();
  // The old routine is stopped before the callbacks are replaced; otherwise it could report the
  // previous job to the new ones.
  reporter_.Stop();
  callback = std::move(onCompletion);
  sliderValue = std::move(onProgress);
  *threed_run = true;

  const std::string extension = Extension(path);
  Log::LogInfo("--------> DecompressFile info Extension = " + extension);
  if (extension == ".zip") {
    Log::LogInfo("-------------call DecompressZip------------------");
    DecompressZip(path);
  } else if (extension == ".7z") {
    Log::LogInfo("-------------call Decompress7z------------------");
    ExtractRecordContainer(path, PathManager::Path_Local_Data());
  }
}

void Uncompress::DecompressZip(const std::string& path) {
  fileToUnZip = path;
  zipedFolder = PathManager::Path_Local_Data();
  const ZipJob job{path, *zipedFolder, password.value_or(""), threed_run};
  ZipExtractor::Get().Start(job);
  Log::LogInfo("--------> thread start");
  reporter_ = StartRoutine(checkSlider(job.finished));
}

// The flag is taken by value so that the coroutine keeps its own share across frames, even after
// the extractor has moved on to another job.
engine::Routine Uncompress::checkSlider(std::shared_ptr<const std::atomic<bool>> finished) {
  const ZipExtractor& extractor = ZipExtractor::Get();
  int64_t reported = 0;
  const auto report = [&] {
    const int64_t position = extractor.position;
    // The exchange remembers the new position and compares the old one with it, so an unchanged
    // position is not reported again: 0, 500, 500, 900 gives two calls, with 500 and 900.
    if (std::exchange(reported, position) != position && sliderValue) sliderValue(position, extractor.totalSize);
  };
  // The first step never reports the end, so that the callback comes after the call however fast the thread is.
  do {
    report();
    co_await engine::NextFrame();
  } while (!*finished);
  // The thread may have moved on and ended within the last frame: the bar ends where it did.
  report();
  if (callback) callback("UncompressCode", extractor.stateCode);
}

void Uncompress::Compress7z(const std::string& inputPath, const std::string& outputPath) const {
  const std::string root = PathManager::Path_Local_Old();
  const std::string input = engine::AbsolutePath(inputPath);
  // The added slashes make the comparison stop at a folder boundary. With the root "/data/old",
  // "/data/older/a.png" is refused, while the root itself is accepted.
  if (!(input + "/").starts_with(root + "/")) engine::Fail("{} lies outside the read-only folder", inputPath);
  std::vector<std::string> names;
  // The root is tested separately because its own name may contain a dot and would then pass for a
  // file.
  Extension(input).empty() || input == root ? AllFiles(input, names) : names.push_back(input);
  // Names are stored relative to the root, the extra 1 being the slash: "/data/old/ui/a.png"
  // becomes "ui/a.png".
  for (std::string& name : names) name.erase(0, root.size() + 1);
  WriteRecordContainer(outputPath, root, names);
}

// Only asks the thread to stop and does not wait. The extractor owns the thread, and the job's
// share keeps the flag alive after the component is gone.
void Uncompress::OnDestroy() { *threed_run = false; }

}  // namespace pz::framework
