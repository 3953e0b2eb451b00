#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "analytics/Records.h"

namespace drumosdk {

/// The device: the work folder under which the SDK keeps its files, the operating system's name, and an identifier
/// made once per installation. Its attributes go into the head of every batch. Any thread may read it.
class DrumoSDKEnvironment : public BaseInfo {
 public:
  DrumoSDKEnvironment(std::string workDir, std::string os) : workDir_(std::move(workDir)), os_(std::move(os)) {}

  const std::string& WorkDir() const { return workDir_; }
  const std::string& OS() const { return os_; }

  /// The identifier, read or made on first use; none when it can be neither, and then tried again next time.
  OptionalText DeviceId() { return GetDeviceId(); }
  OptionalText GetDeviceId();
  /// Reads `<WorkDir>/drumosdk-cs/deviceid.txt` as it stands, or makes a new UUID and writes it there in one step.
  OptionalText ReadDeviceId();

 private:
  std::string workDir_;
  std::string os_;
  std::mutex mutex_;
  OptionalText deviceId_;
};

/// What the SDK is configured with. The address of the server and the salt of the message key are the settings
/// "analyticsUrl" and "analyticsSalt"; the numbers are read once, when the sender chain is built.
class DrumoSDKConfig {
 public:
  explicit DrumoSDKConfig(std::shared_ptr<DrumoSDKEnvironment> env);

  const std::shared_ptr<DrumoSDKEnvironment>& Env() const { return env_; }
  /// `<WorkDir>/drumosdk-cs/<AppId>`. Throws when the app id is none, empty, "." or "..", or holds a separator.
  std::string MessageStoreDir() const;

  OptionalText AppId;
  OptionalText AppVersion;
  /// Scheme and host, without a trailing "/".
  std::string DataUrl;
  OptionalText Channel;
  /// 32 hexadecimal characters, shared with the server. Never logged.
  std::string Salt;
  int32_t BatchSize = 50;
  int32_t SendIntervalSeconds = 10;
  int32_t CheckIsQuietIntervalSeconds = 1;
  int32_t CheckSendIntervalSeconds = 1;
  int32_t MaxMsgCountInBuffer = 10000;
  int32_t MaxMsgCountInFile = 10000;
  int32_t HttpTimeoutSeconds = 3;

 private:
  std::shared_ptr<DrumoSDKEnvironment> env_;
};

/// The folder of the SDK's own files under a work folder.
std::string SdkFolder(const std::string& workDir);

}  // namespace drumosdk
