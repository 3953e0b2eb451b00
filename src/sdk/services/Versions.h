#pragma once

#include <string_view>

#include "engine/reflect/Class.h"

namespace QSDK {

struct VersionCode {
  static void Reflect(engine::Class<VersionCode>& type) { type.Constant("HostVersion", HostVersion); }
  /// The version that this layer reports everywhere.
  static constexpr std::string_view HostVersion = "3.16.6.1";
};

struct PluginName {
  static void Reflect(engine::Class<PluginName>& type) { type.Constant("QSDK", QSDK); }
  static constexpr std::string_view QSDK = "qsdk";
};

}  // namespace QSDK
