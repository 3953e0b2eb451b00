#pragma once

#include <string_view>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

class ClassInfo;

/// Textures, sprites and atlases, for those below the renderer or beside it: the renderer brings the classes and the
/// client fills this in when it registers them. Like the loader table it serves the whole process. Until it is filled
/// in, nothing counts as a picture and every operation gives none.
struct Pictures {
  const ClassInfo* texture = nullptr;
  const ClassInfo* sprite = nullptr;
  const ClassInfo* atlas = nullptr;
  /// A new sprite over the whole texture, with its pivot at the lower left corner and the texture's name.
  Ref<Object> (*spriteOfTexture)(Object& texture) = nullptr;
  /// The atlas's sprite of that name, or none.
  Ref<Object> (*spriteOfAtlas)(Object& atlas, std::string_view name) = nullptr;

  static void Set(const Pictures& pictures);
  static const Pictures& Get();

  /// Whether the object is one of these kinds; false for none.
  static bool IsTexture(const Object* object);
  static bool IsAtlas(const Object* object);
  /// None unless `texture` is a texture.
  static Ref<Object> SpriteOfTexture(const Ref<Object>& texture);
  /// None unless `atlas` is an atlas that has the sprite.
  static Ref<Object> SpriteOfAtlas(const Ref<Object>& atlas, std::string_view name);
};

}  // namespace engine
