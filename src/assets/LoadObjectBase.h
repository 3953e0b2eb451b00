#pragma once

#include <string>

#include "engine/base/Object.h"

namespace engine {
template <class T>
class Class;
}

namespace pz::framework {

/// What LoaderUpdate schedules. The flags are the contract between the two.
class LoadObjectBase : public engine::Object {
 public:
  static void Reflect(engine::Class<LoadObjectBase>& type);

  /// True once the load has ended, well or badly, and its callbacks have run.
  virtual bool CheckLoading() = 0;
  virtual void LoadAsync() = 0;
  virtual void LoadSync() = 0;
  virtual void UnLoadAsset() = 0;
  /// It cannot finish before another load has.
  virtual bool IsWaitingForDependency() const { return false; }

  std::string name;
  bool isAsync = true;
  /// Handed to the scheduler and not finished; such an object never unloads.
  bool isLoading = false;
  bool isLoadDone = false;
  bool isUnLoading = false;
  bool isUnLoadDone = false;
  /// Seconds left before a pending unload is carried out.
  float unLoadDelayTime = 0;
};

}  // namespace pz::framework
