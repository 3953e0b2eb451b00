#pragma once

namespace pz::framework {

void RegisterAssetTypes();

}  // namespace pz::framework
