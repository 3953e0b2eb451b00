#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace QSDK {

// Reading bridge JSON the way the services do: a key's value as plain text (a number gives its digits, a text its
// characters), and decimal codes.

bool HasKey(const engine::Value& json, std::string_view key);
/// The plain text of the key's value; throws when the key is missing.
std::string KeyText(const engine::Value& json, std::string_view key);
/// The plain text of the key's value; none when the key is missing or null.
std::optional<std::string> OptionalKeyText(const engine::Value& json, std::string_view key);
/// The plain text of a value; null gives "".
std::string PlainText(const engine::Value& value);
/// A synchronous answer as a flag: true, a non-zero number or the text "true"; anything else, none included, is false.
bool AnswerFlag(const engine::Value& answer);
/// A synchronous answer as a whole number, also from its digits as text; none when it is neither.
std::optional<int64_t> AnswerNumber(const engine::Value& answer);
/// A message as JSON text for the log, with its tokens and identity numbers masked.
std::string LoggedJson(const engine::Value& message);
/// Throws unless the text is a decimal 32-bit integer.
int32_t DecimalInt32(std::string_view text);

}  // namespace QSDK
