#include "analytics/Records.h"

namespace drumosdk {

BaseInfo& BaseInfo::operator=(const BaseInfo& other) {
  if (this != &other) attributes = other.attributes.DeepCopy();
  return *this;
}

Value BaseInfo::GetAttribute(std::string_view key) const {
  const Value* found = attributes.Find(key);
  return found ? *found : Value();
}

void BaseInfo::SetAttribute(std::string_view key, Value value) { attributes.Set(key, std::move(value)); }

void BaseInfo::AddAttributes(const Value& map) {
  if (map.IsNull()) return;
  for (const auto& [key, value] : map.AsMap()) attributes.Set(key, value);
}

OptionalText BaseInfo::Text(std::string_view key) const {
  const Value* found = attributes.Find(key);
  if (!found || found->IsNull()) return std::nullopt;
  return found->AsText();
}

}  // namespace drumosdk
