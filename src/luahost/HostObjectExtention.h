#pragma once

#include "engine/base/Object.h"

/// How a script tests an object that it holds: a destroyed one is not nil, but it is null.
class HostObjectExtention {
 public:
  static bool IsNull(engine::Handle<engine::Object> object) { return !object; }
};
