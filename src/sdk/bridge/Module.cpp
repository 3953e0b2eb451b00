/*
 * Registers the bridge's types with the engine's reflection under "SparlinkLib." names, so that
 * they can be found by name at run time.
 */
#include "sdk/bridge/Module.h"

#include "engine/reflect/Class.h"
#include "sdk/bridge/BridgeCore.h"
#include "sdk/bridge/LogUtils.h"
#include "sdk/bridge/Loom.h"
#include "sdk/bridge/MockUtils.h"
#include "sdk/bridge/Sparlink.h"

namespace SparlinkLib {

using engine::Register;

// A second template argument names the base a type is registered with, as for the two components
// and the mock records.
void RegisterBridgeTypes() {
  Register<LogUtils>("SparlinkLib.LogUtils");
  Register<BridgeMsg>("SparlinkLib.BridgeMsg");
  Register<MsgUtils>("SparlinkLib.MsgUtils");
  Register<BridgeCallBack>("SparlinkLib.BridgeCallBack");
  Register<SparlinkContext>("SparlinkLib.SparlinkContext").NotConstructible();
  Register<IBridgeAPI>("SparlinkLib.IBridgeAPI").Interface();
  Register<BridgeAPI>("SparlinkLib.BridgeAPI");
  Register<BridgeVersion>("SparlinkLib.BridgeVersion").Constant("VERSION_CODE", BridgeVersion::VERSION_CODE);
  Register<BridgeCore>("SparlinkLib.BridgeCore");
  Register<Loom, engine::Component>("SparlinkLib.Loom");
  Register<Sparlink, engine::Component>("SparlinkLib.Sparlink");
  // The value names are listed by hand, so a new MockMode value needs an entry here as well as in
  // the enum.
  engine::RegisterEnum<MockMode>(
      "SparlinkLib.MockMode",
      {{"Optional", MockMode::Optional}, {"EnableAll", MockMode::EnableAll}, {"DisableAll", MockMode::DisableAll}});
  Register<MockMethod, engine::Record>("SparlinkLib.MockMethod");
  Register<MockEvent, engine::Record>("SparlinkLib.MockEvent");
  Register<MockModule, engine::Record>("SparlinkLib.MockModule");
  Register<MockUtils>("SparlinkLib.MockUtils");
}

}  // namespace SparlinkLib
