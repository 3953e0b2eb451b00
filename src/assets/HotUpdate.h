#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Text.h"
#include "engine/scene/Component.h"

namespace engine {
class WebRequest;
}

namespace pz::framework {

class HostDownloadFileHandler;

/// Downloads an update package into "tempZip/" of the persistent folder, resuming what an earlier attempt left, checks
/// it, and names it to Uncompress. docs/updates.md describes the exchange and the reports.
class HotUpdate : public engine::Component {
 public:
  /// Takes ("code", HTTP status), or ("isDone", 0 for an accepted package and 1 for a rejected one).
  using Report = engine::Action<const std::string&, int64_t>;
  /// Takes the bytes held and the package's size.
  using Slider = engine::Action<int64_t, int64_t>;

  static void Reflect(engine::Class<HotUpdate>& type);

  /// Only the last component of `name` counts. Without `md5`, which is in lower case, any complete file is accepted.
  void DownLoadFile(const std::string& name, std::string packageUrl, engine::OptionalText md5, Report callBack,
                    Slider slider);
  /// A package whose `fileSize` is above `minLength` is checked by that size in place of its digest.
  void DownLoadFileNew(const std::string& name, std::string packageUrl, engine::OptionalText md5, int64_t fileSize,
                       Report callBack, Slider slider);
  /// Abandons every transfer that is under way, without a report. The partial files stay.
  void Stop() const { isStop = true; }

  // Those of the download that was started last; each running one has its own.
  engine::OptionalText url;
  engine::OptionalText fileName;
  engine::OptionalText MD5;
  int64_t FileSize = 0;

  int64_t minLength = 104857600;

  static inline bool isStop = false;
  /// The fraction held of the package that moved last.
  static inline float progress = 0;
  /// Some download has been completed.
  static inline bool isDone = false;

 private:
  struct Package;

  engine::Routine Download(Package package);
  engine::Routine Deliver(const Package& package, const engine::WebRequest& head);
  static engine::Routine Fetch(const Package& package, int64_t total, HostDownloadFileHandler& file, bool& ended);
  void Finish(const Package& package, int64_t total) const;
  bool Accepts(const Package& package) const;
};

}  // namespace pz::framework
