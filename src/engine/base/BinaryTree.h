#pragma once

#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

/// A self-describing binary form of a tree that, unlike JSON, keeps every kind, raw bytes and NaN exactly. Each value
/// is its kind's byte and its data, little-endian; texts, lists and maps have a 32-bit count first.
/// Throws on an object and on a cycle.
std::string WriteBinaryTree(const Value& value);
/// Throws on anything but exactly one tree.
Value ParseBinaryTree(std::string_view bytes);

}  // namespace engine
