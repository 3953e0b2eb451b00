#pragma once

namespace platform {

void RegisterPlatformTypes();

}  // namespace platform
