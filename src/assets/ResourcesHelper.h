#pragma once

namespace engine {
template <class T>
class Class;
}

namespace pz::framework {

/// The client-wide switches that the boot sets and that scripts and views read.
class ResourcesHelper {
 public:
  static void Reflect(engine::Class<ResourcesHelper>& type);

  static inline bool useAssetBundle = true;
  static inline bool loadEffect = true;
  static inline bool stopClientUpdate = false;
  static inline bool stopLuaUpdate = false;
  static inline bool hideScene = false;
  static inline bool hideUI = false;
  static inline bool hideFocusCamera = false;
  static inline bool hideBattleUICamera = false;
  static inline bool hideBattleHero = false;
  static inline bool useAnimation = true;
  static inline bool hideSkeleton = false;
  static inline bool useScreenshotBG = false;
  static inline bool useTest = true;
  static inline bool useHovBattle = true;
};

}  // namespace pz::framework
