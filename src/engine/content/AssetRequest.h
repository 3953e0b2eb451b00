#pragma once

#include <memory>
#include <vector>

#include "engine/base/Callback.h"

namespace engine {

template <class T>
class Class;
struct Decoding;

/// An asset or scene on its way. Its files are read and decoded on other threads, and it finishes at the start of a
/// later frame, whether or not anyone still holds it. A routine can `co_await` it.
class AssetRequest final : public Object {
 public:
  static void Reflect(Class<AssetRequest>& type);

  /// Calls `finish` for the result once all `decodings` are done. Its failure is logged.
  static Ref<AssetRequest> Start(std::vector<std::shared_ptr<Decoding>> decodings, Callback<Ref<Object>()> finish);
  /// Finishes the requests that are ready. Part of every frame.
  static void FinishReady();

  bool IsDone() const { return done_; }
  /// None until it is done, for a scene, and when the load has failed.
  Ref<Object> GetAsset() const { return asset_; }

 private:
  AssetRequest() = default;

  std::vector<std::shared_ptr<Decoding>> decodings_;
  Callback<Ref<Object>()> finish_;
  Ref<Object> asset_;
  bool done_ = false;
};

}  // namespace engine
