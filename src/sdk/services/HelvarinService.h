#pragma once

#include "engine/reflect/Class.h"
#include "sdk/services/IHelvarinService.h"
#include "sdk/services/IService.h"

namespace QSDK {

/// Shows and hides the publisher's in-game activity box. Nothing is answered.
class HelvarinService final : public IHelvarinService {
 public:
  void Show() override;
  void Hide() override;
};

/// Registers the service for scripts, with its records and enumerations.
void RegisterHelvarinTypes();

}  // namespace QSDK
