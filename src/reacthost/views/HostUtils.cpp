#include "reacthost/views/HostUtils.h"

#include <cmath>

#include "engine/base/Clock.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

namespace reacthost {

int64_t HostUtils::GetTimeStamp() {
  const int64_t ticks = engine::Clock::LocalTicks() - engine::DateTime::kUnixEpochTicks;
  return static_cast<int64_t>(
      std::nearbyint(static_cast<double>(ticks) / static_cast<double>(engine::DateTime::kTicksPerMillisecond)));
}

engine::Color HostUtils::GetColor(int64_t color) {
  const auto byte = [&](int shift) { return static_cast<float>((color >> shift) & 0xff) / 255.0f; };
  return {byte(16), byte(8), byte(0), byte(24)};
}

void HostUtils::AddOrUpdateComponentScript(engine::SceneObject& object, const std::string& classPath,
                                           const engine::ValueMap& props) {
  const engine::ClassInfo* type = engine::Registry::Find(classPath);
  if (!type) type = engine::Registry::FindLoosely(classPath);
  const engine::ClassInfo* componentType = engine::Registry::Find("engine.Component");
  if (!type || !componentType || !type->IsA(*componentType)) return;
  engine::Handle<engine::Component> component = object.FindComponent(*type);
  if (!component) component = object.AddComponent(*type);
  const engine::Value self = engine::Value(engine::Ref<engine::Component>(component.Get()));
  for (const auto& [name, value] : props) {
    if (const engine::FieldInfo* field = type->FindField(name)) field->Set(self, value);
  }
}

std::string HostUtils::ConvertTex2DToByte(engine::Texture& texture) { return texture.EncodeToPNG(); }

}  // namespace reacthost
