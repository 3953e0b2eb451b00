/*
 * Sends a fixed sample session through the analytics SDK, from initialisation to the end of quiet
 * mode. The engine's environment must be set beforehand, as its persistent folder is read first.
 */
#include "analytics-console/Console.h"

#include "analytics/DSDK.h"
#include "engine/base/Environment.h"

namespace drumosdk_console {

using namespace drumosdk;

void Main(int sendIntervalSeconds) {
  auto environment = std::make_shared<DrumoSDKEnvironment>(engine::Environment::Current().persistentFolder, "android");
  DrumoSDKConfig config(environment);
  config.AppId = "demo";
  config.AppVersion = "1.0.0";
  config.SendIntervalSeconds = sendIntervalSeconds;
  DSDK::InitDrumoSDK(config);

  // Opened before the first event and closed after the last, so that the whole session falls
  // inside.
  DSDK::Quiet();

  CustomEvent event;
  event.SetEventId("console.start");
  event.SetEventDesc("the console sample");
  event.EventBody().Set("answer", 42);
  event.EventBody().Set("from", "console");
  DSDK::OnEvent(&event);

  // The account logs in before the role, and both come before the mission.
  DSDK::OnAccountLogin("console-account");
  auto role = std::make_shared<RoleInfo>();
  role->SetRoleId("role-1");
  role->SetZoneId("zone-1");
  role->SetRoleName("Ayla");
  role->SetServerName("Square");
  role->SetExt(engine::Value::Map({{"guild", "Lanterns"}}));
  DSDK::OnRoleLogin(role);

  // One record for both: what the begin sent is a copy, so the success does not change it.
  MissionInfo mission;
  mission.SetMissionId("mill");
  mission.SetMissionName("The old mill");
  DSDK::OnMissionBegin(&mission);
  DSDK::OnMissionSuccess(&mission);

  DSDK::EndQuiet();
}

}  // namespace drumosdk_console
