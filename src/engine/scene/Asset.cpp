/*
 * Ends an asset early by marking it destroyed and then letting OnDestroy free what it holds.
 */
#include "engine/scene/Asset.h"

#include "engine/reflect/Class.h"

namespace engine {

void Asset::Reflect(Class<Asset>& type) {
  type.Field("name", &Asset::name).Method("ToString", [](const Asset& self) { return self.name; });
}

void Asset::DestroyNow() {
  // Keeps the object in memory should OnDestroy release the last other Ref.
  const Ref<Asset> alive = this;
  MarkDestroyed();
  OnDestroy();
}

}  // namespace engine
