#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/reflect/Class.h"
#include "sdk/client/MainSDK.h"
#include "sdk/client/Requests.h"
#include "sdk/services/IService.h"
#include "sdk/services/Result.h"

namespace QSDK {

enum class PermissionCode : int32_t { AlwaysAllow = 0, Deny = -1, DenyWithoutPromp = -2 };

enum class QSDKPermissionTypeKey : int32_t {
  QSDKPermissionTypeKeyCamera = 1,
  QSDKPermissionTypeKeyPhotoLibrary = 2,
  QSDKPermissionTypeKeyPhotoLibraryAdd = 3,
  QSDKPermissionTypeKeyMicrophone = 4,
  QSDKPermissionTypeKeyUserTracking = 5,
  QSDKPermissionTypeKeyLocation = 6,
  QSDKPermissionTypeKeyContacts = 7,
  QSDKPermissionTypeKeyPhone = 8,
  QSDKPermissionTypeKeySMS = 9,
  QSDKPermissionTypeKeyStorage = 10,
};

/// The answer to a permission request.
class PermissionInfo : public engine::Record {
 public:
  static void Reflect(engine::Class<PermissionInfo>& type);

  bool IsAllGranted = false;
  std::map<std::string, PermissionCode> GrantResults;
};

using RequestDeviceInfoCallback =
    engine::Action<engine::Ref<Result>, std::optional<std::string>, std::optional<std::string>>;
using RequestDeviceInfoUpdateEventHandler = engine::Action<std::optional<std::string>, std::optional<std::string>>;
using RequestPermissionDelegate = engine::Action<engine::Ref<Result>, engine::Ref<PermissionInfo>>;
using RequestDeepLinkURLEventHandler = engine::Action<std::optional<std::string>>;

class IAppService : public IService {
 public:
  static void Reflect(engine::Class<IAppService>& type);

  /// Handlers take effect at the next Initialize: add them first.
  engine::Event<std::optional<std::string>> DeeplinkURLEvent;

  /// Listens for the deep-link URL with the handlers there are now, and registers the service.
  virtual void Initialize() = 0;
  virtual void updateConfiguration(const engine::Value& configuration) = 0;
  // The synchronous reads give "" when the Android side does not answer.
  virtual std::string DeviceID() = 0;
  /// Asks for the ids; the callback hears once.
  virtual void FetchDeviceInfo(int32_t timeout, RequestDeviceInfoCallback callback) = 0;
  /// Calls the handler at once when both ids are known, else once when they arrive.
  virtual void RegisterDeviceInfoUpdateHandler(RequestDeviceInfoUpdateEventHandler handler) = 0;
  virtual std::string InstalledID() = 0;
  virtual std::string AppID() = 0;
  virtual std::string DownloadSource() = 0;
  virtual std::string ChannelOp() = 0;
  /// Throws when the answer names a permission that is no number.
  virtual std::map<QSDKPermissionTypeKey, bool> RequestAllPermissionsStates() = 0;
  virtual void changePermissionStates(QSDKPermissionTypeKey key, bool newState) = 0;
  virtual std::string Channel() = 0;
  // The switches read false when the Android side does not answer.
  virtual void EnableDebugMode(bool enable) = 0;
  virtual bool EnableDebugMode() = 0;
  virtual void EnableRNDebugMode(bool enable) = 0;
  virtual bool EnableRNDebugMode() = 0;
  /// Sent with the QTX switch: set it first. "prod" until set.
  virtual void QTXHeader(std::string header) = 0;
  virtual std::string QTXHeader() = 0;
  virtual void EnableQTXMode(bool enable) = 0;
  virtual bool EnableQTXMode() = 0;
  virtual void EnableSandboxMode(bool enable) = 0;
  virtual bool EnableSandboxMode() = 0;
  virtual std::string QSDKNativeVersion() = 0;
  /// Every later result reaches the delegate of the latest request. Extra data that is not JSON throws.
  virtual void RequestPermission(const std::vector<std::string>& permissions, RequestPermissionDelegate callback,
                                 const std::optional<std::string>& extraJsonData) = 0;
};

}  // namespace QSDK
