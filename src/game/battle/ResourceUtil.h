#pragma once

#include <string>

#include "engine/base/Callback.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Material;
}

namespace vesk {

/// Where the battle gets its objects, materials and sprites: from bundles through the pool in bundle mode, or from
/// the built-in resources. Callers pass short names; the bundle and path names follow fixed rules. Every failed load
/// ends in none, returned or handed to the callback.
class ResourceUtil {
 public:
  using Instance = engine::Handle<engine::SceneObject>;
  using Parent = engine::Handle<engine::SceneObject>;
  using Arrival = engine::Action<Instance>;

  static void Reflect(engine::Class<ResourceUtil>& type);

  /// A pooled instance, or none when it cannot be loaded.
  static Instance GetItem(const std::string& name, Parent parent, const std::string& bundleName);
  static void GetItemAsync(const std::string& name, Parent parent, const std::string& bundleName, Arrival callBack,
                           bool AddRefCount);
  /// A pooled UI instance: in bundle mode as GetItem, otherwise the built-in resource "UI/" + `name`.
  static Instance GetUIItem(const std::string& name, Parent parent, const std::string& bundleName);
  /// The material of the bundle "material", or the resource "Material/" + `name`; none when it is not one.
  static void GetMaterial(const std::string& name, engine::Action<engine::Ref<engine::Material>> callBack);
  /// "Role3d/NAME" gives the model NAME of bundle "role3d_name". A path without a name after its "/" is an error.
  static Instance LoadRole3d(const std::string& path, Parent parent);
  static engine::Ref<engine::Object> GetSprite(const std::string& spriteName, const std::string& atlasName);

  static void LoadCommonEffectAsync(const std::string& name, Parent parent, Arrival callBack, bool AddRefCount);
  /// The common effect of that name when there is one, else the role's own at the effect level of detail.
  static void LoadRole3dEffectAsync(const std::string& role, const std::string& name, Parent parent, Arrival callBack,
                                    bool AddRefCount);
  static Instance LoadCommonEffect(const std::string& name, Parent parent);
  static Instance LoadRole3dEffect(const std::string& role, const std::string& name, Parent parent);
  /// Follows the resource facade's bundle switch, where everything else here follows the asset loader's.
  static bool HasGameObject(const std::string& name, const std::string& bundleName);
  /// The template whose mesh mirrored billboard particles take.
  static void LoadParticleSystemPlan(Arrival callBack);
};

}  // namespace vesk
