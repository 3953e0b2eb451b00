/*
 * Keeps the current quality level and opens the render and quality settings to reflection. The
 * level lives in a single Quality object and is written through SetQualityLevel alone, so it stays
 * a valid index into `kLevels`.
 */
#include "engine/render/RenderSettings.h"

#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"

namespace engine {
namespace {

const std::vector<std::string> kLevels = {"Low", "Medium", "High"};

struct Quality {
  // Follows the list of names: with three of them it starts at 2.
  int level = static_cast<int>(kLevels.size()) - 1;
};

}  // namespace

std::vector<std::string> QualitySettings::Names() { return kLevels; }
int QualitySettings::GetQualityLevel() { return Singleton<Quality>().level; }
// A level out of range is pulled in, not refused: 5 becomes 2 and -1 becomes 0. IncreaseLevel at
// the top and DecreaseLevel at the bottom thus change nothing.
void QualitySettings::SetQualityLevel(int level) {
  Singleton<Quality>().level = Clamp(level, 0, static_cast<int>(kLevels.size()) - 1);
}

void RenderSettings::Reflect(Class<RenderSettings>& type) {
  type.StaticField("ambientLight", &RenderSettings::ambientLight)
      .StaticField("fog", &RenderSettings::fog)
      .StaticField("fogColor", &RenderSettings::fogColor)
      .StaticField("fogStartDistance", &RenderSettings::fogStartDistance)
      .StaticField("fogEndDistance", &RenderSettings::fogEndDistance);
}

void QualitySettings::Reflect(Class<QualitySettings>& type) {
  type.StaticProperty("names", &QualitySettings::Names)
      .Static("GetQualityLevel", &QualitySettings::GetQualityLevel)
      .Static("SetQualityLevel", &QualitySettings::SetQualityLevel)
      .Static("IncreaseLevel", &QualitySettings::IncreaseLevel)
      .Static("DecreaseLevel", &QualitySettings::DecreaseLevel);
}

}  // namespace engine
