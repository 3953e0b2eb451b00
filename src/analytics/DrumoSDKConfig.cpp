#include "analytics/DrumoSDKConfig.h"

#include "analytics/Log.h"
#include "engine/base/Digest.h"
#include "engine/base/Environment.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"

namespace drumosdk {

std::string SdkFolder(const std::string& workDir) { return workDir + "/drumosdk-cs"; }

OptionalText DrumoSDKEnvironment::GetDeviceId() {
  const std::lock_guard lock(mutex_);
  if (!deviceId_) deviceId_ = ReadDeviceId();
  return deviceId_;
}

OptionalText DrumoSDKEnvironment::ReadDeviceId() {
  const std::string folder = SdkFolder(workDir_);
  const std::string path = folder + "/deviceid.txt";
  if (engine::FileExists(path)) {
    if (OptionalText existing = engine::TryReadFile(path)) return existing;
  }
  try {
    engine::CreateFolder(folder);
    std::string id = engine::NewUuid();
    // A cut-off file would be the identifier for good, so it appears whole or not at all.
    engine::AtomicFile file(path);
    file.Write(id);
    file.Commit();
    return id;
  } catch (const std::exception& failure) {
    Log::Error("DrumoSDKEnvironment.ReadDeviceId()", failure);
    return std::nullopt;
  }
}

DrumoSDKConfig::DrumoSDKConfig(std::shared_ptr<DrumoSDKEnvironment> env) : env_(std::move(env)) {
  const engine::Environment& settings = engine::Environment::Current();
  DataUrl = settings.Text("analyticsUrl");
  Salt = settings.Text("analyticsSalt");
}

std::string DrumoSDKConfig::MessageStoreDir() const {
  // Every file in this folder is posted and then deleted, so the app id must name one folder of its own.
  if (!AppId || AppId->empty() || *AppId == "." || *AppId == ".." ||
      AppId->find_first_of(std::string_view("/\\\0", 3)) != std::string::npos) {
    engine::Fail("the app id must name a folder of its own");
  }
  return SdkFolder(env_->WorkDir()) + "/" + *AppId;
}

}  // namespace drumosdk
