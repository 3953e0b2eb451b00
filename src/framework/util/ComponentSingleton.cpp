#include "framework/util/ComponentSingleton.h"

namespace pz::framework {

void ParentUnderBoot(engine::SceneObject& object) {
  engine::Handle<engine::SceneObject> boot = engine::SceneObject::Find("Boot");
  if (!boot) {
    boot = engine::SceneObject::Create("Boot");
    boot->KeepAcrossScenes();
  }
  object.GetTransform().SetParent(boot->GetTransform());
}

}  // namespace pz::framework
