/*
 * Builds a Result from separate codes and texts or from a bridge reply, and writes it out as one
 * line for logs. Both text forms read the optional texts through Shown, so an absent one leaves
 * its place empty. Reflect offers the constructors, the fields and these operations by name.
 */
#include "sdk/services/Result.h"

#include <fmt/format.h>

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "sdk/client/GLog.h"
#include "sdk/services/InnerTools.h"
#include "sdk/services/JsonText.h"

namespace QSDK {
namespace {

// The view points into the given text and is good only as long as that text lives; the format
// calls below finish with it at once.
std::string_view Shown(const Text& text) { return text ? std::string_view(*text) : std::string_view(); }

}  // namespace

Result::Result(int32_t errorCode, int32_t extraCode, int32_t optionalCode, Text message, Text extraMessage,
               const Text& optionalMessage)
    : Error(errorCode), Message(std::move(message)), ExtraCode(extraCode), ExtraMessage(std::move(extraMessage)) {
  // The message decides: code 7 with "x" gives "ExtraCode2: 7, ExtraMessage2: x", while code 7
  // with no message leaves AddtionalInfo none and the 7 unrecorded.
  if (optionalMessage && !optionalMessage->empty()) {
    AddtionalInfo = fmt::format("ExtraCode2: {}, ExtraMessage2: {}", optionalCode, *optionalMessage);
  }
}

std::string Result::ToString() const {
  // Result(5), for example, gives "ErrorCode:5, Message:, ExtraCode:0, ExtraMessage:,
  // AddtionalInfo:".
  return fmt::format("ErrorCode:{}, Message:{}, ExtraCode:{}, ExtraMessage:{}, AddtionalInfo:{}", Error, Shown(Message),
                     ExtraCode, Shown(ExtraMessage), Shown(AddtionalInfo));
}

std::string Result::ToDetailedString() const {
  // A code that has no name leaves the brackets empty.
  return fmt::format("ErrorCode:{}[{}], Message:{}, ExtraCode:{}, ExtraMessage:{}, AddtionalInfo:{}", Error,
                     InnerTools::ConvertErrorCode(Error).value_or(""), Shown(Message), ExtraCode, Shown(ExtraMessage),
                     Shown(AddtionalInfo));
}

Ref<Result> Result::ResultFromJson(const Value& json) {
  if (!HasKey(json, "code") && !HasKey(json, "message")) {
    RXSDK::GLog::LogWarning("JsonData don't contain \"code\" or \"message\"");
    return nullptr;
  }
  auto result = engine::New<Result>();
  // Optional keys that are missing give 0 and empty texts, whereas a default Result has texts that
  // are none.
  result->ExtraCode = HasKey(json, "extraErrorCode") ? DecimalInt32(KeyText(json, "extraErrorCode")) : 0;
  result->ExtraMessage = HasKey(json, "extraErrorMessage") ? KeyText(json, "extraErrorMessage") : "";
  result->AddtionalInfo = HasKey(json, "additionalInfo") ? KeyText(json, "additionalInfo") : "";
  result->Error = DecimalInt32(KeyText(json, "code"));
  result->Message = KeyText(json, "message");
  return result;
}

void Result::Reflect(engine::Class<Result>& type) {
  // No two of these take the same number of arguments: 1, 3, 5 and 6.
  type.Constructor<int32_t>()
      .Constructor<int32_t, Text, Text>()
      .Constructor<int32_t, Text, int32_t, Text, Text>()
      .Constructor<int32_t, int32_t, int32_t, Text, Text, Text>()
      .Field("Error", &Result::Error)
      .Field("Message", &Result::Message)
      .Field("ExtraCode", &Result::ExtraCode)
      .Field("ExtraMessage", &Result::ExtraMessage)
      .Field("AddtionalInfo", &Result::AddtionalInfo)
      .Property("IsSuccess", &Result::IsSuccess)
      .Method("ToString", &Result::ToString)
      .Method("ToDetailedString", &Result::ToDetailedString)
      .Static("ResultFromJson", &Result::ResultFromJson);
}

}  // namespace QSDK
