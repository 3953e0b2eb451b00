#include "platform/SdkComponent.h"

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "platform/DrumoSdkHelper.h"
#include "platform/SDKHelper.h"

namespace {

constexpr std::string_view kLb4gDownload = "lb4GDownload";

struct ComponentSlot {
  engine::Handle<SdkComponent> live;
  /// Outlives the component: the facade is the process's own.
  engine::Ref<SDKHelper> helper;
};

ComponentSlot& Slot() { return engine::Singleton<ComponentSlot>(); }

}  // namespace

void SdkComponent::Reflect(engine::Class<SdkComponent>& type) {
  type.StaticProperty("__instanceSDKComp", &Live, &SetLive)
      .Property("sdk_helper", &SdkComponent::sdk_helper)
      .Field("isExitGame", &SdkComponent::isExitGame)
      .Field("isBrolvik", &SdkComponent::isBrolvik)
      .Property("drumo_helper",
                [](const SdkComponent& self) {
                  return self.drumo_helper ? engine::Ref<DrumoSdkHelper>(self.drumo_helper) : nullptr;
                })
      .Method("receiveMessage", &SdkComponent::receiveMessage)
      .Method("setLB4gCallback", &SdkComponent::setLB4gCallback)
      .Static("isExit", &isExit)
      .Static("exitGame", &exitGame)
      .Static("doExitGame", &doExitGame);
}

engine::Handle<SdkComponent> SdkComponent::Live() { return Slot().live ? Slot().live : nullptr; }

void SdkComponent::SetLive(engine::Handle<SdkComponent> component) { Slot().live = component; }

engine::Ref<SDKHelper> SdkComponent::sdk_helper() const {
  ComponentSlot& slot = Slot();
  if (slot.helper) return slot.helper;
  engine::Log::Info("SdkComponent start");
  if (!isBrolvik) slot.helper = engine::Ref<SDKHelper>(&SDKHelper::Instance());
  engine::Log::Info(std::string("SdkComponent end ") + (slot.helper ? "SDKHelper" : ""));
  return slot.helper;
}

void SdkComponent::receiveMessage(const std::string& param) {
  if (param == kLb4gDownload) {
    if (lualb4gCallback_) lualb4gCallback_();
    return;
  }
  if (const engine::Ref<SDKHelper> helper = sdk_helper()) helper->sdkCallLua(param);
}

void SdkComponent::setLB4gCallback(engine::Action<> luacallback) { lualb4gCallback_ = std::move(luacallback); }

bool SdkComponent::isExit() {
  const engine::Handle<SdkComponent> live = Live();
  return live && live->isExitGame;
}

void SdkComponent::exitGame() {
  if (const engine::Handle<SdkComponent> live = Live()) live->isExitGame = true;
}

void SdkComponent::doExitGame() {
  const engine::Handle<SdkComponent> live = Live();
  if (!live) return;
  if (const engine::Ref<SDKHelper> helper = live->sdk_helper()) helper->exitGame();
}

void SdkComponent::Start() {
  SetLive(this);
  if (const engine::Ref<SDKHelper> helper = sdk_helper()) helper->onStart();
  drumo_helper = &DrumoSdkHelper::Instance();
}

void SdkComponent::OnApplicationPause(bool paused) {
  const engine::Ref<SDKHelper> helper = sdk_helper();
  if (!helper) return;
  if (paused) {
    helper->onPause();
  } else {
    helper->onResume();
  }
}

void SdkComponent::OnDestroy() {
  SetLive(nullptr);
  if (const engine::Ref<SDKHelper> helper = sdk_helper()) helper->OnDestroy();
}
