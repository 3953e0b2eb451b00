#include "assets/Module.h"

#include "assets/ResourcesHelper.h"
#include "engine/reflect/Class.h"

namespace pz::framework {

void RegisterAssetTypes() { engine::Register<ResourcesHelper>("pz.framework.ResourcesHelper"); }

}  // namespace pz::framework
