#pragma once

#include <string>

#include "engine/base/Object.h"

namespace engine {

template <class T>
class Class;

/// Shared content such as a texture, a material or a clip. Its users hold it by Ref, and it ends with the last of
/// them, or earlier through Destroy; from then on every Ref and Handle to it tests as none.
class Asset : public Object {
 public:
  static void Reflect(Class<Asset>& type);

  std::string name;

 protected:
  /// Frees what the asset holds when it is destroyed early. The destructor must cope with both cases.
  virtual void OnDestroy() {}

 private:
  friend void DestroyImmediate(Handle<Object> object);

  void DestroyNow();
};

}  // namespace engine
