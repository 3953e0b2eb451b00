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

  /// What the workers have done, which they go on counting when the screen is gone.
  struct Progress {
    /// Bundles gone through, by worker.
    std::vector<int> ticks;
    int total = 0;
  };

  std::vector<int>& CoroutineTicks() { return progress_->ticks; }
  int& TotalCount() { return progress_->total; }

  void DownLoadAllCache();
  void RefreshProgress();
  /// Stores `nextIndex` when `worker` is the slowest of those that have work left.
  void ChechSave(int worker, int nextIndex) const { Save(*progress_, worker, nextIndex); }

  static void Save(const Progress& progress, int worker, int nextIndex);
  /// Reports the end once every bundle has been gone through.
  static void CheckComplete(const Progress& progress);

 private:
  void Start() override;

  std::shared_ptr<Progress> progress_ = std::make_shared<Progress>();
};

}  // namespace pz::framework
