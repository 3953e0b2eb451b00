#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace pz::framework {

/// Shows a picture fetched from a URL on the image of its object, or of the nearest parent that has one.
class WebTextureLoader : public engine::Component {
 public:
  using Completion = engine::Action<bool>;

  static void Reflect(engine::Class<WebTextureLoader>& type);

  /// Fetches `webUrl` within `timeoutSeconds` and then calls `callback`: true once the picture is shown, also when
  /// there is no image to show it on; false after a network or HTTP error, or a body that is no picture.
  void LoadWeb(std::string webUrl, int32_t timeoutSeconds, Completion callback);

  Completion endEvent;
  int32_t timeout = 3;
  std::string url;

 private:
  engine::Routine Load();
};

}  // namespace pz::framework
