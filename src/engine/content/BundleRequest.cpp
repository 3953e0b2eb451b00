#include "engine/content/BundleRequest.h"

#include <unistd.h>

#include <future>

#include "engine/base/Digest.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Singleton.h"
#include "engine/base/Worker.h"
#include "engine/content/BundleFile.h"
#include "engine/reflect/Class.h"
#include "engine/web/WebRequest.h"

namespace engine {
namespace {

constexpr std::string_view kFileScheme = "file://";
/// Without a cache a download stays in memory.
constexpr size_t kLargestUncached = size_t{1} << 30;

using OpenFile = std::shared_ptr<const BundleFile>;

struct CacheSettings {
  std::string folder;
};

/// Empty without a cache, and for an address whose last part would lead out of it.
std::string CachePath(std::string_view url, const Hash128& hash) {
  const std::string& folder = Singleton<CacheSettings>().folder;
  const auto versions = folder.empty() ? std::nullopt : Confine(folder, FileName(url.substr(0, url.find('?'))));
  return versions ? *versions + "/" + hash.ToString() : "";
}

/// Takes in the body of a download, and makes it a bundle when it is complete and has its hash.
class Receiver {
 public:
  Receiver(std::optional<Hash128> hash, std::string cachePath) : hash_(hash), cachePath_(std::move(cachePath)) {}

  void Add(std::string_view piece) {
    digest_.Add(piece);
    if (cachePath_.empty()) {
      if (bytes_.size() + piece.size() > kLargestUncached) Fail("the download is too large");
      bytes_ += piece;
      return;
    }
    if (!file_) {
      CreateFolder(ParentFolder(cachePath_));
      file_.emplace(cachePath_);
    }
    file_->Write(piece);
  }

  OpenFile Finish() {
    if (hash_ && Hash128::FromDigest(digest_.Finish()) != *hash_) {
      file_.reset();
      Fail("the download does not have the manifest's hash");
    }
    if (!file_) return BundleFile::FromBytes(std::move(bytes_));
    file_->Commit();
    RemoveOtherVersions();
    return BundleFile::Open(cachePath_);
  }

 private:
  /// Also what a killed process left; this one's temporary files belong to downloads that are still running.
  void RemoveOtherVersions() const {
    const std::string folder = ParentFolder(cachePath_) + "/";
    for (const std::string& name : ListFiles(folder)) {
      if (folder + name != cachePath_ && !name.starts_with(fmt::format(".{}-", getpid()))) DeleteFile(folder + name);
    }
  }

  std::optional<Hash128> hash_;
  std::string cachePath_;
  Digest digest_{Digest::Sha256};
  std::optional<AtomicFile> file_;
  std::string bytes_;
};

/// Disk work stays off the main thread.
template <class Job>
std::future<OpenFile> InBackground(Job job) {
  const auto task = std::make_shared<std::packaged_task<OpenFile()>>(std::move(job));
  std::future<OpenFile> result = task->get_future();
  RunInBackground([task] { (*task)(); });
  return result;
}

}  // namespace

void DownloadCache::Reflect(Class<DownloadCache>& type) {
  type.StaticProperty("folder", &DownloadCache::Folder).Static("IsCached", &DownloadCache::IsCached);
}

void DownloadCache::SetFolder(std::string folder) {
  while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
  Singleton<CacheSettings>().folder = std::move(folder);
}

std::string DownloadCache::Folder() { return Singleton<CacheSettings>().folder; }

bool DownloadCache::IsCached(std::string_view url, const Hash128& hash) {
  const std::string path = CachePath(url, hash);
  return !path.empty() && FileExists(path);
}

/// A request either waits for `download` or for `opening`, and is done when it has neither.
struct BundleRequest::State {
  void Open(std::string path) {
    opening = InBackground([path = std::move(path)] { return BundleFile::Open(path); });
  }

  void Download() {
    receiver = std::make_shared<Receiver>(hash, cachePath);
    download = WebRequest::Send({.url = url, .stallSeconds = kStallSeconds},
                                [this](const WebRequest& request, std::string_view piece) {
                                  try {
                                    if (!request.IsHttpError()) receiver->Add(piece);
                                  } catch (const Error& error) {
                                    writeError = error.what();
                                  }
                                  return writeError.empty();
                                });
  }

  void FinishDownload() {
    const Ref<WebRequest> ended = std::exchange(download, nullptr);
    std::shared_ptr<Receiver> received = std::move(receiver);
    if (!ended->Succeeded()) throw Error(writeError.empty() ? ended->ErrorText() : writeError);
    opening = InBackground([received] { return received->Finish(); });
  }

  std::string url;
  std::optional<Hash128> hash;
  std::string cachePath;
  bool fromCache = false;
  std::shared_ptr<Receiver> receiver;
  std::string writeError;
  Ref<WebRequest> download;
  std::future<OpenFile> opening;
};

void BundleRequest::Reflect(Class<BundleRequest>& type) {
  type.Property("isDone", &BundleRequest::IsDone).Property("error", &BundleRequest::ErrorText);
}

Ref<BundleRequest> BundleRequest::Send(std::string url, std::optional<Hash128> hash) {
  return Ref<BundleRequest>::Adopt(new BundleRequest(std::move(url), hash));
}

BundleRequest::BundleRequest(std::string url, std::optional<Hash128> hash) : state_(new State{std::move(url), hash}) {
  State& state = *state_;
  if (hash) state.cachePath = CachePath(state.url, *hash);
  state.fromCache = !state.cachePath.empty() && FileExists(state.cachePath);
  if (state.fromCache) {
    state.Open(state.cachePath);
  } else if (!hash && state.url.starts_with(kFileScheme)) {
    state.Open(state.url.substr(kFileScheme.size()));
  } else {
    state.Download();
  }
}

BundleRequest::~BundleRequest() = default;

void BundleRequest::Advance(bool wait) {
  while (state_) {
    State& state = *state_;
    try {
      if (state.download) {
        if (wait) state.download->Wait();
        if (!state.download->IsDone()) return;
        state.FinishDownload();
      }
      if (!wait && state.opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
      file_ = state.opening.get();
      state_.reset();
    } catch (const std::exception& error) {
      if (std::exchange(state.fromCache, false)) {
        // The cached copy has been damaged; a new download replaces it.
        state.Download();
      } else {
        error_ = error.what();
        state_.reset();
      }
    }
  }
}

bool BundleRequest::IsDone() {
  Advance(false);
  return !state_;
}

void BundleRequest::Wait() { Advance(true); }

Ref<Bundle> BundleRequest::GetBundle() {
  if (file_) bundle_ = Bundle::Open(std::move(file_));
  return bundle_;
}

}  // namespace engine
