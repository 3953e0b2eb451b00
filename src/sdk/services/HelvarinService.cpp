#include "sdk/services/HelvarinService.h"

#include "sdk/client/Modules.h"

namespace QSDK {

void HelvarinService::Reflect(engine::Class<HelvarinService>& type) {
  type.Method("Show", &HelvarinService::Show).Method("Hide", &HelvarinService::Hide);
}

void HelvarinService::Show() { RXSDK::RXHelvarinMgr::instance().SDK()->ShowHelvarin(); }
void HelvarinService::Hide() { RXSDK::RXHelvarinMgr::instance().SDK()->HideHelvarin(); }

}  // namespace QSDK
