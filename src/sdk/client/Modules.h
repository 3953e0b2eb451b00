#pragma once

#include "engine/reflect/Class.h"
#include "sdk/client/ServiceSingleton.h"

namespace RXSDK {

/// The optional modules that the client carries. Making one sends its registration message over the bridge; each
/// module's operations join its class.
class SdkModule : public engine::Object {
 protected:
  explicit SdkModule(std::string_view registration);
};

class BaseHelvarinSDK : public SdkModule {
 public:
  BaseHelvarinSDK() : SdkModule("registerDebugSdk") {}
};

class BasePushSDK : public SdkModule {
 public:
  BasePushSDK() : SdkModule("registerPush") {}
};

class BaseRatingSDK : public SdkModule {
 public:
  BaseRatingSDK() : SdkModule("registerRating") {}
};

class ShareSDK : public SdkModule {
 public:
  ShareSDK() : SdkModule("registerShare") {}
};

class BaseUpgradeSDK : public SdkModule {
 public:
  BaseUpgradeSDK() : SdkModule("registerUpgrade") {}
};

/// The manager of one module: the module is made with it, which happens on first use.
template <class Self, class Module>
class ModuleManager : public engine::Object, public ServiceSingleton<Self> {
 protected:
  ModuleManager() {
    if (!m_sdk) m_sdk = engine::New<Module>();
  }

  engine::Ref<Module> m_sdk;
};

class RXHelvarinMgr : public ModuleManager<RXHelvarinMgr, BaseHelvarinSDK> {
 public:
  const engine::Ref<BaseHelvarinSDK>& SDK() const { return m_sdk; }
};

class RXPushMgr : public ModuleManager<RXPushMgr, BasePushSDK> {
 public:
  const engine::Ref<BasePushSDK>& SDK() const { return m_sdk; }
};

class RXRatingMgr : public ModuleManager<RXRatingMgr, BaseRatingSDK> {
 public:
  const engine::Ref<BaseRatingSDK>& SDK() const { return m_sdk; }
};

class RXShareMgr : public ModuleManager<RXShareMgr, ShareSDK> {
 public:
  const engine::Ref<ShareSDK>& sSDK() const { return m_sdk; }
};

class RXUpgradeMgr : public ModuleManager<RXUpgradeMgr, BaseUpgradeSDK> {
 public:
  const engine::Ref<BaseUpgradeSDK>& SDK() const { return m_sdk; }
};

}  // namespace RXSDK
