#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace pz::framework {

/// The prefetch screen: it stops the background prefetch and caches the rest of the manifest's bundles with several
/// workers, which carry on when the screen is gone. The stored position follows the slowest worker, so that a restart
/// misses nothing.
class AssetBundleDownloader : public engine::Component {
 public:
  static void Reflect(engine::Class<AssetBundleDownloader>& type);

  /// Shows "done/total": any component with a text field "text", by default that of the child
  /// "content_node/progress_speed_text".
  engine::Handle<engine::Component> ProgressText;
  /// Shows the fraction done: any component with a number field "value", by default that of the child
  /// "content_node/progress_slider".
  engine::Handle<engine::Component> ProgressBar;
  int CoroutineCount = 5;
  /// Bundles gone through, by worker.
  std::vector<int> CoroutineTicks;
  int TotalCount = 0;

  void DownLoadAllCache();
  void RefreshProgress();
  /// Stores `nextIndex` when `worker` is the slowest of those that have work left.
  void ChechSave(int worker, int nextIndex) const;

 private:
  void Start() override;
};

}  // namespace pz::framework
