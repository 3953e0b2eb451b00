#include "app/Modules.h"

#include "app/LuaGameLaunch.h"
#include "assets/Module.h"
#include "engine/content/Module.h"
#include "engine/lua/LuaState.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Module.h"
#include "framework/Module.h"
#include "luahost/Module.h"
#include "net/Module.h"

namespace app {

void RegisterAllTypes() {
  if (!engine::Registry::Classes().empty()) return;
  engine::RegisterBaseTypes();
  engine::RegisterSceneTypes();
  engine::RegisterLuaTypes();
  engine::RegisterContentTypes();
  pz::framework::RegisterFrameworkTypes();
  pz::framework::RegisterNetTypes();
  pz::framework::RegisterAssetTypes();
  pz::framework::RegisterLuaHostTypes();
  engine::Register<LuaGameLaunch, engine::Component>("LuaGameLaunch");
}

void InstallAll() {
  engine::InstallContent();
  pz::framework::InstallFramework();
  pz::framework::InstallNet();
}

}  // namespace app
