/*
 * Reads the token and open id from the account service's login record anew on each call, so a
 * changed login shows at once and nothing is stored here.
 */
#include "sdk/services/LoginRecord.h"

#include "sdk/services/AccountTypes.h"
#include "sdk/services/Facades.h"
#include "sdk/services/IAccountService.h"

namespace QSDK {
namespace {

Ref<AccountInfo> Current() {
  const Ref<IService> service = ServiceProvider::Instance().GetService(ServiceType::Account, kVornikastModule);
  // The cast gives null both for no service and for one of another type.
  auto* account = dynamic_cast<IAccountService*>(service.Get());
  return account ? account->GetLoginRecord() : nullptr;
}

}  // namespace

Text LoginRecord::Token() {
  const Ref<AccountInfo> record = Current();
  return record ? record->Token : std::nullopt;
}

Text LoginRecord::OpenID() {
  const Ref<AccountInfo> record = Current();
  return record ? record->OpenID : std::nullopt;
}

}  // namespace QSDK
