#pragma once

#include <string>

#include "engine/reflect/Type.h"

/// Saves and loads a registered object with its stored fields, nested records included, in a binary form.
/// Data that cannot be serialised or read back is logged; failures of the file system throw.
class SerializeHelper {
 public:
  /// The old file stays when the object cannot be serialised.
  static void InstanceDataToFile(const engine::Object& object, const std::string& path);

  /// Creates a missing file. None when the file is empty or malformed; throws when it holds another class.
  static engine::Ref<engine::Object> FileInstanceData(const engine::ClassInfo& type, const std::string& path);

  template <class T>
  static engine::Ref<T> FileInstanceData(const std::string& path) {
    return engine::Cast<T>(FileInstanceData(engine::ClassOf<T>(), path));
  }
};
