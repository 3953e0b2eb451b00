#pragma once

#include <cstdint>

#include "engine/base/Object.h"
#include "engine/base/Text.h"

namespace engine {
template <class T>
class Class;
}

/// The scripts' way into the analytics SDK: each operation builds the SDK's record from plain values and calls the
/// SDK's facade, which logs every failure, so nothing here raises an error to Lua. For the main thread.
class DrumoSdkHelper : public engine::Object {
 public:
  using OptionalText = engine::OptionalText;

  static void Reflect(engine::Class<DrumoSdkHelper>& type);
  static DrumoSdkHelper& Instance();

  /// Initialises the SDK on the persistent folder, as "Android", then reports the device's connection.
  void InitSDK(const OptionalText& appId, const OptionalText& verson, const OptionalText& channel);
  void OnDeviceConnect();
  void OnGameLoadResource();
  void OnGameLoadConfig();
  void OnAccountLogin(const OptionalText& accountId);
  void OnAccountLogout();
  void OnRoleLogin(const OptionalText& Id, const OptionalText& Name, const OptionalText& Type, int32_t lv,
                   const OptionalText& serverId, const OptionalText& serverName, const OptionalText& gender);
  void OnRoleLevelUp(int32_t lv);
  void OnRoleLogout();
  void OnPause();
  void OnResume();
  void OnPayFinish(const OptionalText& currency, int32_t money, const OptionalText& gameTradeNo);
  void OnVirtualCurrencyGainForPurchased(int32_t amount, const OptionalText& type, int32_t total,
                                         const OptionalText& trade_no);
  /// These two always report the same fixed records.
  void OnVirtualCurrencyGain();
  void OnVirtualCurrencyConsume();
  void OnPrivateFunCodeUse(const OptionalText& code, const OptionalText& desc, const OptionalText& type,
                           const OptionalText& batch);
  void OnPublicFunCodeUse(const OptionalText& code, const OptionalText& desc, const OptionalText& type,
                          const OptionalText& batch);
  void OnMissionBegin(const OptionalText& id, const OptionalText& name, int32_t tim, int32_t power);
  /// Spelled as the scripts call it.
  void OnMissionSucess(const OptionalText& id, const OptionalText& name, int32_t tim, int32_t power);
  void OnMissionFail(const OptionalText& id, const OptionalText& name, int32_t tim, int32_t power);
};

/// An older reporting class whose connection to the Java side is never made: every operation returns at once.
class StatisticsHelper {
 public:
  using OptionalText = engine::OptionalText;

  static void Reflect(engine::Class<StatisticsHelper>& type);

  static void Init() {}
  static void onCreateRoleToBi(const OptionalText&) {}
  static void onUserLevelChangeToBi(const OptionalText&) {}
  static void onEnterGameToBi(const OptionalText&) {}
  static void payBeginToBi(const OptionalText&) {}
  static void paySuccessToBi(const OptionalText&) {}
  static void logToBI(const OptionalText&) {}
  static void logToBIByEvent(const OptionalText&, const OptionalText&) {}
};
