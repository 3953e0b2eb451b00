#pragma once

#include "sdk/services/IService.h"

namespace QSDK {

/// The operations of the React Native page service, as the facade `ReactNative` gives it.
class IReactNativeService : public IService {};

}  // namespace QSDK
