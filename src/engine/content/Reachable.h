#pragma once

#include <unordered_set>

#include "engine/base/Object.h"

namespace engine {

/// The objects that others lead to through their registered data. Any part of a scene object's tree leads to all of it.
class Reachable {
 public:
  void Add(Object& object);
  /// A scene object must be a root.
  bool Contains(const Object& object) const { return reached_.contains(object.InstanceId()); }

 private:
  std::unordered_set<int64_t> reached_;
};

}  // namespace engine
