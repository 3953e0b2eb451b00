#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Text.h"
#include "engine/scene/Component.h"

namespace pz::framework {

/// Unpacks an update package into the persistent folder. Each file is replaced as one step, so a package whose
/// extraction was cut short can simply be extracted again. One extraction runs at a time, whichever the component.
class Uncompress : public engine::Component {
 public:
  /// Takes ("UncompressCode", 0 when finished or stopped, 1 when failed).
  using Completion = engine::Action<const std::string&, int64_t>;
  /// Takes the bytes of the package that have been consumed, and its size.
  using Progress = engine::Action<int64_t, int64_t>;

  static void Reflect(engine::Class<Uncompress>& type);

  /// A ".zip" is extracted on a thread, and deleted unless that is stopped. A ".7z" is extracted inside the call, makes
  /// no callback and throws when it is damaged. Anything else is passed over. Throws while another extraction runs.
  void DecompressFile(const std::string& path, Completion onCompletion, Progress onProgress);
  /// Extracts the package that was downloaded last.
  void Decompress(Completion onCompletion, Progress onProgress);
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
