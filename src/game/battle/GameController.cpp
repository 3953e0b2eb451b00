/*
 * Copies a scene component's switches into the static fields of the resource facade when the
 * component wakes, and offers a static call that sets the screen resolution.
 */
#include "game/battle/GameController.h"

#include "assets/ResourcesHelper.h"
#include "engine/reflect/Class.h"
#include "engine/window/Screen.h"

namespace vesk {

void GameController::Reflect(engine::Class<GameController>& type) {
  type.Field("loadEffect", &GameController::loadEffect)
      .Field("stopClientUpdate", &GameController::stopClientUpdate)
      .Field("stopLuaUpdate", &GameController::stopLuaUpdate)
      .Field("hideScene", &GameController::hideScene)
      .Field("hideUI", &GameController::hideUI)
      .Field("hideFocusCamera", &GameController::hideFocusCamera)
      .Field("hideBattleUICamera", &GameController::hideBattleUICamera)
      .Field("hideBattleHero", &GameController::hideBattleHero)
      .Field("useAnimation", &GameController::useAnimation)
      .Field("hideSkeleton", &GameController::hideSkeleton)
      .Field("useScreenshotBG", &GameController::useScreenshotBG);
}

// The copy is made once. Changing a field of the component afterwards does not reach the facade,
// and since the facade's fields are static, the component that wakes last decides them for
// everyone. A new switch needs a line here as well as one in Reflect.
void GameController::Awake() {
  using Facade = pz::framework::ResourcesHelper;
  Facade::loadEffect = loadEffect;
  Facade::stopClientUpdate = stopClientUpdate;
  Facade::stopLuaUpdate = stopLuaUpdate;
  Facade::hideScene = hideScene;
  Facade::hideUI = hideUI;
  Facade::hideFocusCamera = hideFocusCamera;
  Facade::hideBattleUICamera = hideBattleUICamera;
  Facade::hideBattleHero = hideBattleHero;
  Facade::useAnimation = useAnimation;
  Facade::hideSkeleton = hideSkeleton;
  Facade::useScreenshotBG = useScreenshotBG;
}

void PhoneHelper::Reflect(engine::Class<PhoneHelper>& type) {
  // Reflection offers the static call only, with no way to make an object.
  type.NotConstructible().Static("setDesignContentScale", &PhoneHelper::setDesignContentScale);
}

void PhoneHelper::setDesignContentScale(int width, int height) { engine::Screen::SetResolution(width, height, true); }

}  // namespace vesk
