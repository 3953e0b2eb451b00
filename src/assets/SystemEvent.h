#pragma once

#include <string>

#include "engine/base/Object.h"

namespace pz::framework {

/// The names of the framework's own events, for the scripts.
struct SystemEvent : engine::Object {
  static inline std::string downloadbundles = "downloadbundles";
};

}  // namespace pz::framework
