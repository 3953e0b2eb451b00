#pragma once

namespace SparlinkLib {

void RegisterBridgeTypes();

}  // namespace SparlinkLib
