#pragma once

#include <string>

#include "engine/scene/Asset.h"

namespace engine {

/// The contents of a ".txt", ".json", ".xml", ".csv", ".lua", ".js", ".bin" or ".bytes" file.
class TextAsset : public Asset {
 public:
  static void Reflect(Class<TextAsset>& type);

  /// As UTF-8, without a byte-order mark.
  std::string Text() const;

  std::string bytes;

 private:
  void OnDestroy() override { bytes = std::string(); }
};

}  // namespace engine
