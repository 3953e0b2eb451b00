/*
 * Forwards show and hide requests to the SDK object of RXHelvarinMgr, which is fetched anew on
 * each call and not kept, and registers the interface and its class for scripts.
 */
#include "sdk/services/HelvarinService.h"

#include "sdk/client/Modules.h"

namespace QSDK {

void IHelvarinService::Reflect(engine::Class<IHelvarinService>& type) {
  type.Method("Show", &IHelvarinService::Show).Method("Hide", &IHelvarinService::Hide);
}

void HelvarinService::Show() { RXSDK::RXHelvarinMgr::instance().SDK()->ShowHelvarin(); }
void HelvarinService::Hide() { RXSDK::RXHelvarinMgr::instance().SDK()->HideHelvarin(); }

void RegisterHelvarinTypes() {
  using engine::Register;
  Register<IHelvarinService, IService>("QSDK.IHelvarinService").Interface();
  Register<HelvarinService, IHelvarinService>("QSDK.HelvarinService");
}

}  // namespace QSDK
