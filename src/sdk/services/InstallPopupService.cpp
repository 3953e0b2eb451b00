/*
 * Passes the install pop-up's commands to the bridge and raises PopupAvailableEvent when the
 * bridge announces a pop-up. The commands go out with an empty map and no answer is read; only
 * AvailablePopupType waits for an answer, which it turns into an enumeration value. Listening
 * starts in the constructor, so a service hears the bridge from the moment it is made.
 */
#include "sdk/services/InstallPopupService.h"

#include "sdk/bridge/BridgeCallBack.h"
#include "sdk/bridge/Sparlink.h"
#include "sdk/services/JsonText.h"

namespace QSDK {

using SparlinkLib::Sparlink;

InstallPopupService::InstallPopupService() {
  // The lambda holds a plain this while the listener is handed over to the bridge, so the handler
  // is wrapped in WhileAlive instead of being stored bare.
  auto listener = engine::New<SparlinkLib::BridgeCallBack>();
  // The event's content is not read; its handlers are called as they are.
  listener->OnSuccess = engine::WhileAlive(this, [this](const Value&) { PopupAvailableEvent(); });
  // Comes after OnSuccess is set, so that an event arriving at once already finds its handler.
  Sparlink::Listen(InstallPopupEventName::PopupAvailableEvent, listener);
}

void InstallPopupService::Show() { Sparlink::Call(InstallPopupMethodName::Show, Value::Map()); }

InstallPopupType InstallPopupService::AvailablePopupType() {
  const Value answer = Sparlink::CallSync(InstallPopupMethodName::PopupType, Value::Map());
  // AnswerNumber also reads digits sent as text, so both 2 and "2" give System. An answer that is
  // no number becomes 0 and, like an unlisted number such as 7, gives None.
  switch (AnswerNumber(answer).value_or(0)) {
    case 1:
      return InstallPopupType::Guidance;
    case 2:
      return InstallPopupType::System;
    default:
      return InstallPopupType::None;
  }
}

void InstallPopupService::OnConfirmButtonClicked() {
  Sparlink::Call(InstallPopupMethodName::OnClickConfirm, Value::Map());
}

void InstallPopupService::OnCancelButtonClicked() {
  Sparlink::Call(InstallPopupMethodName::OnClickCancel, Value::Map());
}

void InstallPopupService::OnCloseButtonClicked() { Sparlink::Call(InstallPopupMethodName::OnClickClose, Value::Map()); }

void IInstallPopupService::Reflect(engine::Class<IInstallPopupService>& type) {
  type.Interface()
      .Field("PopupAvailableEvent", &IInstallPopupService::PopupAvailableEvent)
      .Method("Show", &IInstallPopupService::Show)
      .Method("AvailablePopupType", &IInstallPopupService::AvailablePopupType)
      .Method("OnConfirmButtonClicked", &IInstallPopupService::OnConfirmButtonClicked)
      .Method("OnCloseButtonClicked", &IInstallPopupService::OnCloseButtonClicked)
      .Method("OnCancelButtonClicked", &IInstallPopupService::OnCancelButtonClicked);
}

void RegisterInstallPopupTypes() {
  using engine::Register;
  // A new enumerator has to be added to this list by hand, and to the switch in
  // AvailablePopupType, whose default would otherwise answer None for it.
  engine::RegisterEnum<InstallPopupType>("QSDK.InstallPopupType", {{"None", InstallPopupType::None},
                                                                   {"Guidance", InstallPopupType::Guidance},
                                                                   {"System", InstallPopupType::System}});
  Register<IInstallPopupService, IService>("QSDK.IInstallPopupService");
  Register<InstallPopupService, IInstallPopupService>("QSDK.InstallPopupService");
  // Gives scripts the same strings that the service sends to the bridge; a constant added to the
  // struct is visible to them only once it is listed here.
  Register<InstallPopupService::InstallPopupMethodName>("QSDK.InstallPopupMethodName")
      .Constant("Show", InstallPopupService::InstallPopupMethodName::Show)
      .Constant("PopupType", InstallPopupService::InstallPopupMethodName::PopupType)
      .Constant("OnClickConfirm", InstallPopupService::InstallPopupMethodName::OnClickConfirm)
      .Constant("OnClickCancel", InstallPopupService::InstallPopupMethodName::OnClickCancel)
      .Constant("OnClickClose", InstallPopupService::InstallPopupMethodName::OnClickClose);
  Register<InstallPopupService::InstallPopupEventName>("QSDK.InstallPopupEventName")
      .Constant("PopupAvailableEvent", InstallPopupService::InstallPopupEventName::PopupAvailableEvent);
}

}  // namespace QSDK
