#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Object.h"
#include "engine/base/Value.h"
#include "engine/reflect/Class.h"

namespace QSDK {

using engine::Ref;
using engine::Value;
using Text = std::optional<std::string>;

/// The answer of every operation of the typed SDK: 0 is success, any other code a failure. The extra code and
/// message carry the publisher's underlying error. Texts may be none, which the text forms write as nothing.
class Result : public engine::Record {
 public:
  static void Reflect(engine::Class<Result>& type);

  Result() = default;
  explicit Result(int32_t errorCode) : Error(errorCode), AddtionalInfo("") {}
  Result(int32_t errorCode, Text message, Text addtionalInfo)
      : Error(errorCode), Message(std::move(message)), AddtionalInfo(std::move(addtionalInfo)) {}
  Result(int32_t error, Text message, int32_t extraCode, Text extraMessage, Text addtionalInfo)
      : Error(error),
        Message(std::move(message)),
        ExtraCode(extraCode),
        ExtraMessage(std::move(extraMessage)),
        AddtionalInfo(std::move(addtionalInfo)) {}
  /// The three codes come first, then the three texts. A second code and message that are given become the
  /// additional information "ExtraCode2: .., ExtraMessage2: ..".
  Result(int32_t errorCode, int32_t extraCode, int32_t optionalCode, Text message, Text extraMessage,
         const Text& optionalMessage);

  /// Only the code counts.
  bool IsSuccess() const { return Error == 0; }
  std::string ToString() const;
  /// As ToString, with the code's name in brackets after it.
  std::string ToDetailedString() const;

  /// The result that a bridge reply carries as "code", "message" and the optional "extraErrorCode",
  /// "extraErrorMessage" and "additionalInfo". None, with a warning, when it has neither "code" nor "message";
  /// a code that is no decimal integer, or one of the two keys alone, throws.
  static Ref<Result> ResultFromJson(const Value& json);

  int32_t Error = 0;
  Text Message;
  int32_t ExtraCode = 0;
  Text ExtraMessage;
  /// So spelled.
  Text AddtionalInfo;
};

}  // namespace QSDK
