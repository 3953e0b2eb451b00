#pragma once

namespace pz::framework {

void RegisterLuaHostTypes();

}  // namespace pz::framework
