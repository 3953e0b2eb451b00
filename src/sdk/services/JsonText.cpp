/*
 * Reads bridge JSON leniently, taking a number either as itself or as digits in a text. Both key
 * readers end in PlainText; a missing key or a malformed number throws only in KeyText and
 * DecimalInt32.
 */
#include "sdk/services/JsonText.h"

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "sdk/bridge/MsgUtils.h"

namespace QSDK {

bool HasKey(const engine::Value& json, std::string_view key) { return json.IsMap() && json.Find(key); }

std::string KeyText(const engine::Value& json, std::string_view key) {
  const engine::Value* found = json.IsMap() ? json.Find(key) : nullptr;
  // Only a missing key throws; a key that is present with null gives "" through PlainText.
  if (!found) engine::Fail("the key \"{}\" is missing", key);
  return PlainText(*found);
}

std::optional<std::string> OptionalKeyText(const engine::Value& json, std::string_view key) {
  const engine::Value* found = json.IsMap() ? json.Find(key) : nullptr;
  if (!found || found->IsNull()) return std::nullopt;
  return PlainText(*found);
}

std::string LoggedJson(const engine::Value& message) {
  // Masking works on the written text, so the message itself stays unchanged.
  return SparlinkLib::MsgUtils::Masked(engine::WriteJson(message));
}

std::string PlainText(const engine::Value& value) {
  if (value.IsNull()) return "";
  // Returned bare, because WriteJson would put quotes around it.
  if (value.IsText()) return value.AsText();
  return engine::WriteJson(value);
}

bool AnswerFlag(const engine::Value& answer) {
  if (answer.IsBool()) return answer.AsBool();
  if (answer.IsInteger()) return answer.AsInt64() != 0;
  // Case and outer blanks do not matter, so " TRUE " is true; the text "1" is false, although the
  // number 1 is true.
  if (answer.IsText()) return engine::ToLower(engine::Trim(answer.AsText())) == "true";
  return false;
}

std::optional<int64_t> AnswerNumber(const engine::Value& answer) {
  if (answer.IsInteger()) return answer.AsInt64();
  if (answer.IsText()) return engine::ParseInt64(engine::Trim(answer.AsText()));
  return std::nullopt;
}

int32_t DecimalInt32(std::string_view text) {
  const std::string trimmed = engine::Trim(text);
  const std::optional<int32_t> number = engine::ParseInt(trimmed);
  // The character test admits only signs and digits, whatever else ParseInt may accept: " 42 "
  // gives 42, while "" and "0x1F" throw.
  if (!number || trimmed.empty() || trimmed.find_first_not_of("+-0123456789") != std::string::npos) {
    engine::Fail("\"{}\" is not a decimal integer", text);
  }
  return *number;
}

}  // namespace QSDK
