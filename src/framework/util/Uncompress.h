#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Text.h"
#include "engine/scene/Component.h"

namespace pz::framework {

/// Unpacks an update package into the persistent folder. A package's files replace the old ones together, once all of
/// them are written (see StagedUpdate); one whose extraction was stopped, failed or was cut short leaves the old files
/// and can be extracted again. One extraction runs at a time, whichever the component.
class Uncompress : public engine::Component {
 public:
  /// Takes ("UncompressCode", 0 when finished or stopped, 1 when failed).
  using Completion = engine::Action<const std::string&, int64_t>;
  /// Takes the bytes of the package that have been consumed, and its size.
  using Progress = engine::Action<int64_t, int64_t>;

  static void Reflect(engine::Class<Uncompress>& type);

  /// A ".zip" is extracted on a thread, and deleted once its files are in place. A ".7z" is extracted inside the call,
  /// makes no callback and throws when it is damaged. Anything else is passed over. Throws while another extraction
  /// runs.
  void DecompressFile(const std::string& path, Completion onCompletion, Progress onProgress);
  /// Extracts the package that was downloaded last.
  void Decompress(Completion onCompletion, Progress onProgress);
  /// Finishes the update that a crash cut short after its commit, or discards one that it cut short before. Start-up
  /// calls it before any script runs; it does nothing while an extraction runs.
  static void Recover();
  /// Packs a file (a path with an extension) or a folder of the read-only folder as a ".7z".
  void Compress7z(const std::string& inputPath, const std::string& outputPath) const;

  Completion callback;
  Progress sliderValue;

  static inline engine::OptionalText fileToUnZip;
  static inline engine::OptionalText zipedFolder;
  static inline engine::OptionalText password;
  /// What Decompress extracts; a download that is accepted sets it.
  static inline engine::OptionalText fileName;

 private:
  void OnDestroy() override;

  void DecompressZip(const std::string& path);
  engine::Routine checkSlider(std::shared_ptr<const std::atomic<bool>> finished);

  /// Clearing it stops the thread before its next entry. The thread may outlive the component.
  std::shared_ptr<std::atomic<bool>> threed_run = std::make_shared<std::atomic<bool>>(true);
  engine::RoutineHandle reporter_;
};

}  // namespace pz::framework
