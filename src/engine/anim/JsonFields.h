#pragma once

// Internal to engine/anim: the members of the JSON formats of clips, controllers and skeletons.

#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine::anim {

/// The number under `key`, or `fallback` when it is absent or null; throws for anything else.
float Number(const Value& json, std::string_view key, float fallback);
/// The text under `key`, or empty when it is absent or null; throws for anything else.
std::string Text(const Value& json, std::string_view key);

}  // namespace engine::anim
