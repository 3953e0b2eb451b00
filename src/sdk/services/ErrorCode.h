#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/reflect/Class.h"
#include "sdk/services/ErrorCodeList.h"

namespace QSDK {

/// The named codes of the services and the Android side. A code reads -AABCCC: AA the area, B the kind (0 to 2 a
/// parameter or client error, 3 the network, 5 the server), and 9800 and 9999 an area's not-logged-in and
/// catch-all errors. The names keep their spelling: callers look codes up and log them by these names.
struct ErrorCode {
  static void Reflect(engine::Class<ErrorCode>& type);

#define QSDK_DECLARE_CODE(name, value) static constexpr int32_t name = value;
  QSDK_ERROR_CODES(QSDK_DECLARE_CODE)
#undef QSDK_DECLARE_CODE

  struct Named {
    std::string_view name;
    int32_t value;
  };
  /// Every code with its name, in declaration order.
  static std::span<const Named> All();
};

}  // namespace QSDK
