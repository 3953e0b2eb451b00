#include "luahost/Module.h"

#include "engine/reflect/Class.h"
#include "luahost/HostObjectExtention.h"
#include "luahost/LODSetter.h"
#include "luahost/LuaBehaviour.h"
#include "luahost/LuaGameObjectUpdater.h"
#include "luahost/LuaManager.h"
#include "luahost/LuaTransformHelper.h"
#include "luahost/LuaUpdater.h"

namespace pz::framework {

void RegisterLuaHostTypes() {
  using engine::Component;
  using engine::Register;
  Register<LuaManager, Component>("pz.framework.LuaManager");
  Register<LuaUpdater, Component>("pz.framework.LuaUpdater");
  Register<LuaGameObjectUpdater, Component>("pz.framework.LuaGameObjectUpdater");
  Register<LuaBehaviour, Component>("pz.framework.LuaBehaviour");
  Register<LODSetter, Component>("LODSetter");
  Register<LuaTransformHelper, Component>("LuaTransformHelper");
  Register<PlatformUtil>("PlatformUtil");
  Register<HostObjectExtention>("HostObjectExtention").Static("IsNull", &HostObjectExtention::IsNull);
}

}  // namespace pz::framework
