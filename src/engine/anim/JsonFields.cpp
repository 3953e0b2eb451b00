/*
 * Reads optional members of a JSON object, telling an absent or null member, which gets a default,
 * from one of the wrong type, which throws an error naming the key.
 */
#include "engine/anim/JsonFields.h"

#include "engine/base/Error.h"

namespace engine::anim {

float Number(const Value& json, std::string_view key, float fallback) {
  const Value* found = json.Find(key);
  if (!found || found->IsNull()) return fallback;
  if (!found->IsNumber()) throw Error(fmt::format("\"{}\" should be a number", key));
  return found->AsFloat();
}

std::string Text(const Value& json, std::string_view key) {
  const Value* found = json.Find(key);
  // Absent and empty texts look the same to the caller, so a caller that requires a name has to
  // test for empty.
  if (!found || found->IsNull()) return {};
  if (!found->IsText()) throw Error(fmt::format("\"{}\" should be a text", key));
  return found->AsText();
}

}  // namespace engine::anim
