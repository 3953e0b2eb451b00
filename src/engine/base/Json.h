#pragma once

#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

/// Reads any JSON text, scalars included. Keys keep their order; whole numbers become Int32 or Int64 and all others
/// Double. Throws with the position on malformed or too deeply nested text.
Value ParseJson(std::string_view text);

struct JsonStyle {
  /// Blanks per level; 0 writes one compact line.
  int indent = 0;
  /// Writes everything beyond ASCII as \u escapes.
  bool asciiOnly = false;
};

/// A whole Float or Double keeps its ".0"; one that is not finite becomes null, and ill-formed UTF-8 becomes U+FFFD.
/// Throws on an object and on a cycle.
std::string WriteJson(const Value& value, const JsonStyle& style = {});

}  // namespace engine
