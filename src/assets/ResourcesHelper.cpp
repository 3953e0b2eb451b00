#include "assets/ResourcesHelper.h"

#include "engine/reflect/Class.h"

namespace pz::framework {

void ResourcesHelper::Reflect(engine::Class<ResourcesHelper>& type) {
  type.StaticField("useAssetBundle", &useAssetBundle)
      .StaticField("loadEffect", &loadEffect)
      .StaticField("stopClientUpdate", &stopClientUpdate)
      .StaticField("stopLuaUpdate", &stopLuaUpdate)
      .StaticField("hideScene", &hideScene)
      .StaticField("hideUI", &hideUI)
      .StaticField("hideFocusCamera", &hideFocusCamera)
      .StaticField("hideBattleUICamera", &hideBattleUICamera)
      .StaticField("hideBattleHero", &hideBattleHero)
      .StaticField("useAnimation", &useAnimation)
      .StaticField("hideSkeleton", &hideSkeleton)
      .StaticField("useScreenshotBG", &useScreenshotBG)
      .StaticField("useTest", &useTest)
      .StaticField("useHovBattle", &useHovBattle);
}

}  // namespace pz::framework
