#pragma once

#include "engine/scene/SceneObject.h"

namespace vesk {

/// Carries presentation and debugging switches with a scene, and hands them to the resource facade when it wakes.
class GameController : public engine::Component {
 public:
  static void Reflect(engine::Class<GameController>& type);

  bool loadEffect = true;
  bool stopClientUpdate = false;
  bool stopLuaUpdate = false;
  bool hideScene = false;
  bool hideUI = false;
  bool hideFocusCamera = false;
  bool hideBattleUICamera = false;
  bool hideBattleHero = false;
  /// Off here though the facade's own default is on: a scene with this component plays no unit clips.
  bool useAnimation = false;
  bool hideSkeleton = false;
  bool useScreenshotBG = false;

 private:
  void Awake() override;
};

/// Sets the screen for the design size.
class PhoneHelper {
 public:
  static void Reflect(engine::Class<PhoneHelper>& type);

  /// Full screen, width x height pixels.
  static void setDesignContentScale(int width, int height);
};

}  // namespace vesk
