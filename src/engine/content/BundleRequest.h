#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/content/Bundle.h"
#include "engine/content/Hash128.h"

namespace engine {

/// Where downloaded bundles are kept. The key is the last part of the address with the hash, so that the cache
/// outlives a move to another server. Storing a bundle removes its other versions.
class DownloadCache {
 public:
  static void Reflect(Class<DownloadCache>& type);

  /// Until a folder is set, nothing is cached.
  static void SetFolder(std::string folder);
  static std::string Folder();
  static bool IsCached(std::string_view url, const Hash128& hash);
};

/// Fetches a bundle from a "file://" or HTTP(S) address. It moves on when it is polled, and is aborted when its last
/// Ref goes. A routine can `co_await` it. Main thread only.
class BundleRequest final : public Object {
 public:
  static void Reflect(Class<BundleRequest>& type);

  /// A download fails when nothing has arrived for so long.
  static constexpr double kStallSeconds = 20;

  /// With a hash, the download cache is tried first, and a download must have that hash and is then cached.
  static Ref<BundleRequest> Send(std::string url, std::optional<Hash128> hash = std::nullopt);

  ~BundleRequest() override;

  bool IsDone();
  /// Blocks until IsDone.
  void Wait();
  /// Empty without an error.
  const std::string& ErrorText() const { return error_; }
  /// Opens the bundle on the first call. None before the request is done, and when it has failed.
  Ref<Bundle> GetBundle();

 private:
  struct State;

  BundleRequest(std::string url, std::optional<Hash128> hash);

  void Advance(bool wait);

  std::unique_ptr<State> state_;
  std::shared_ptr<const BundleFile> file_;
  Ref<Bundle> bundle_;
  std::string error_;
};

}  // namespace engine
