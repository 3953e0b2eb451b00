#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Value.h"

namespace drumosdk {

/// Turns a message or a batch into text.
class IToJsoner {
 public:
  virtual ~IToJsoner() = default;
  virtual std::optional<std::string> ToJson(const engine::Value& value) = 0;
};

/// The JSON text that the analytics server reads: compact, keys in map order, everything outside printable ASCII
/// escaped as \u with lower-case digits, and numbers as the shortest text of 15 or else 17 digits.
class JsonUtil {
 public:
  /// None for a null value.
  static std::optional<std::string> ToJson(const engine::Value& value);

  /// The writer in use; the first call installs the default one.
  static std::shared_ptr<IToJsoner> ToJsoner();
  static void SetToJsoner(std::shared_ptr<IToJsoner> writer);
};

}  // namespace drumosdk
