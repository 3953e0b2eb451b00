#include "platform/Module.h"

#include "engine/reflect/Class.h"
#include "platform/SDKHelper.h"

namespace platform {

void RegisterPlatformTypes() { engine::Register<SDKHelper>("SDKHelper"); }

}  // namespace platform
