/*
 * Lets callers show and hide the service; neither call takes arguments or returns a result.
 */
#pragma once

#include "engine/reflect/Class.h"
#include "sdk/services/IService.h"

namespace QSDK {

class IHelvarinService : public IService {
 public:
  static void Reflect(engine::Class<IHelvarinService>& type);

  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace QSDK
