/*
 * Links the nodes of an animated graph, keeps a value node's number and offset, and reads node
 * configs. Parents own their children through the references in mChildren, and each link or unlink
 * is reported to the child. The config readers turn page values into doubles or saturated 32-bit
 * integers for node constructors.
 */
#include "reacthost/views/animated/AnimatedNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Error.h"

namespace reacthost {

void AnimatedNode::AddChild(AnimatedNode& child) {
  if (!mChildren) {
    mChildren.emplace();
    mChildren->reserve(DEFAULT_ANIMATED_NODE_CHILD_COUNT);
  }
  mChildren->emplace_back(child);
  child.OnAttachedToNode(*this);
}

void AnimatedNode::RemoveChild(AnimatedNode& child) {
  if (!mChildren) return;
  // The child may live only in this list: keep it until it has been told.
  const engine::Ref<AnimatedNode> keep(child);
  // The child is told even if it is not in the list. When it was added twice, one entry goes and
  // the other stays.
  child.OnDetachedFromNode(*this);
  const auto found = std::find_if(mChildren->begin(), mChildren->end(),
                                  [&](const engine::Ref<AnimatedNode>& entry) { return entry.Get() == &child; });
  if (found != mChildren->end()) mChildren->erase(found);
}

// NaN marks a value not yet computed, and GetValue stays NaN until mValue is set.
ValueAnimatedNode::ValueAnimatedNode() : AnimatedNode(Kind::Value), mValue(std::numeric_limits<double>::quiet_NaN()) {}

ValueAnimatedNode::ValueAnimatedNode(const engine::Value& config)
    : AnimatedNode(Kind::Value),
      mValue(AnimatedConfig::Double(AnimatedConfig::Required(config, "value"))),
      mOffset(AnimatedConfig::Double(AnimatedConfig::Required(config, "offset"))) {}

// GetValue is unchanged: value 3 with offset 2 becomes value 5 with offset 0.
void ValueAnimatedNode::FlattenOffset() {
  mValue += mOffset;
  mOffset = 0;
}

// The reverse of FlattenOffset, again with the same sum: value 3 and offset 2 become 0 and 5.
void ValueAnimatedNode::ExtractOffset() {
  mOffset += mValue;
  mValue = 0;
}

void ValueAnimatedNode::OnValueUpdate() {
  if (mValueListener) mValueListener->OnValueUpdate(GetValue());
}

const engine::Value& AnimatedConfig::Required(const engine::Value& config, std::string_view key) {
  const engine::Value* found = config.IsMap() ? config.Find(key) : nullptr;
  if (!found) engine::Fail("the animated config has no \"{}\"", key);
  return *found;
}

double AnimatedConfig::Double(const engine::Value& value) { return value.AsDouble(); }

int32_t AnimatedConfig::Truncate(double number) {
  // NaN is tested first because it fails both comparisons below. The limits come before the cast
  // since converting an out-of-range double is undefined; 3.9 gives 3, -3.9 gives -3 and 5e9 gives
  // 2147483647.
  if (std::isnan(number)) return 0;
  if (number >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (number <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(number);
}

int32_t AnimatedConfig::Int(const engine::Value& value) {
  // Integers are clamped in 64 bits, without a detour through double.
  if (value.IsInteger()) {
    const int64_t whole = value.AsInt64();
    if (whole > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (whole < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(whole);
  }
  return Truncate(value.AsDouble());
}

std::vector<double> AnimatedConfig::Doubles(const engine::Value& list) {
  std::vector<double> numbers;
  numbers.reserve(list.AsList().size());
  for (const engine::Value& entry : list.AsList()) numbers.push_back(entry.AsDouble());
  return numbers;
}

std::vector<int32_t> AnimatedConfig::Tags(const engine::Value& list) {
  std::vector<int32_t> tags;
  tags.reserve(list.AsList().size());
  // Uses Int, so an oversized tag saturates instead of wrapping to another one.
  for (const engine::Value& entry : list.AsList()) tags.push_back(Int(entry));
  return tags;
}

}  // namespace reacthost
