/*
 * Keeps the list of enabled lights and picks from it those that shaders use for one camera. Lights
 * enter and leave the list as they are enabled and disabled. Gather reads the list and replaces
 * the current choice, which stays in force until the next Gather, so it has to run for a camera
 * before its lit surfaces read Current.
 */
#include <algorithm>

#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/render/Lighting.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

struct LightState {
  std::vector<Handle<Light>> enabled;
  SceneLights current;
};

LightState& State() { return Singleton<LightState>(); }

// Alpha does not count.
float Brightness(const Light& light) { return (light.color.r + light.color.g + light.color.b) * light.intensity; }

}  // namespace

// Drops handles whose light is gone before it returns a copy, so callers can dereference the
// handles and enable or disable lights while they walk the result.
std::vector<Handle<Light>> Light::All() {
  std::vector<Handle<Light>>& enabled = State().enabled;
  std::erase_if(enabled, [](const Handle<Light>& light) { return !light; });
  return enabled;
}

void Light::OnEnable() { State().enabled.emplace_back(this); }
void Light::OnDisable() { std::erase(State().enabled, Handle<Light>(this)); }

const SceneLights& SceneLights::Current() { return State().current; }

void SceneLights::Gather(Vector3 eye) {
  SceneLights lights;
  const Light* sun = nullptr;
  std::vector<const Light*> points;
  for (const Handle<Light>& handle : Light::All()) {
    const Light& light = *handle;
    if (light.type == LightType::Directional) {
      // On equal brightness the light enabled first stays.
      if (!sun || Brightness(light) > Brightness(*sun)) sun = &light;
    } else {
      points.push_back(&light);
    }
  }
  // Without a directional light the defaults remain: direction up and a clear color.
  if (sun) {
    lights.direction = -sun->GetTransform().Forward();
    lights.color = sun->color * sun->intensity;
  }
  // Two point lights per quality level: level 3 allows six, level 0 none. A negative level is
  // raised to 0 first, as the cast would turn it into a huge count.
  const size_t wanted = static_cast<size_t>(std::max(QualitySettings::GetQualityLevel(), 0)) * 2;
  // Squared distances give the same order without a root. The stable sort keeps lights at equal
  // distance in the order of enabling, so the choice does not flicker between them.
  std::stable_sort(points.begin(), points.end(), [&](const Light* a, const Light* b) {
    return (a->GetTransform().Position() - eye).SqrMagnitude() < (b->GetTransform().Position() - eye).SqrMagnitude();
  });
  for (size_t i = 0; i < std::min(wanted, points.size()); ++i) {
    lights.points.push_back(
        {points[i]->GetTransform().Position(), points[i]->color * points[i]->intensity, points[i]->range});
  }
  State().current = std::move(lights);
}

void Light::Reflect(Class<Light>& type) {
  type.Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("cullingMask", &Light::cullingMask);
}

}  // namespace engine
