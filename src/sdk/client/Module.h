#pragma once

namespace RXSDK {

void RegisterClientTypes();

}  // namespace RXSDK
