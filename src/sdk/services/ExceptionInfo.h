#pragma once

#include <optional>
#include <string>

#include "engine/base/Object.h"
#include "engine/reflect/Class.h"

namespace QSDK {

/// An exception that a caller hands to the monitor service.
class ExceptionInfo : public engine::Record {
 public:
  static void Reflect(engine::Class<ExceptionInfo>& type);

  ExceptionInfo() = default;
  ExceptionInfo(std::optional<std::string> name, std::optional<std::string> reason, std::optional<std::string> stack,
                std::optional<std::string> filterJson, std::optional<std::string> extraParamsJson)
      : Name(std::move(name)),
        Reason(std::move(reason)),
        Stack(std::move(stack)),
        FilterJson(std::move(filterJson)),
        ExtraParamsJson(std::move(extraParamsJson)) {}

  std::optional<std::string> Name;
  std::optional<std::string> Reason;
  std::optional<std::string> Stack;
  std::optional<std::string> FilterJson;
  std::optional<std::string> ExtraParamsJson;
};

inline void ExceptionInfo::Reflect(engine::Class<ExceptionInfo>& type) {
  using Text = std::optional<std::string>;
  type.Constructor<Text, Text, Text, Text, Text>()
      .Field("Name", &ExceptionInfo::Name)
      .Field("Reason", &ExceptionInfo::Reason)
      .Field("Stack", &ExceptionInfo::Stack)
      .Field("FilterJson", &ExceptionInfo::FilterJson)
      .Field("ExtraParamsJson", &ExceptionInfo::ExtraParamsJson);
}

}  // namespace QSDK
