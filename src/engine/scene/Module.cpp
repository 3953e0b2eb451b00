/*
 * Makes the scene's classes and enums known to reflection under their script names. Instantiate
 * and AddComponent work from this class information: a component whose class is not registered
 * cannot be copied.
 */
#include "engine/scene/Module.h"

#include "engine/reflect/Class.h"
#include "engine/scene/Application.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SystemInfo.h"
#include "engine/scene/Time.h"

namespace engine {

void RegisterSceneTypes() {
  Register<SceneObject>("engine.SceneObject");
  Register<Component>("engine.Component");
  // The second type argument names the base class, which is registered just above.
  Register<Transform, Component>("engine.Transform");
  Register<Asset>("engine.Asset");
  Register<Time>("engine.Time");
  Register<Layers>("engine.Layers");
  Register<Application>("engine.Application");
  Register<SystemInfo>("engine.SystemInfo");
  // The strings are the names for scripts; a new enumerator needs its own pair here.
  RegisterEnum<Platform>("engine.Platform", {{"Android", Platform::Android},
                                             {"iOS", Platform::iOS},
                                             {"Web", Platform::Web},
                                             {"Editor", Platform::Editor},
                                             {"Other", Platform::Other}});
  RegisterEnum<Reachability>(
      "engine.Reachability",
      {{"None", Reachability::None}, {"Carrier", Reachability::Carrier}, {"LocalArea", Reachability::LocalArea}});
}

}  // namespace engine
