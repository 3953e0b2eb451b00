/*
 * Answers questions about pictures from one table, which Set replaces as a whole. The tests
 * compare an object's class with the table's; the sprite functions run such a test first and then
 * call the table's function, if there is one.
 */
#include "engine/content/Pictures.h"

#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Type.h"

namespace engine {
namespace {

// Built at the first call, so that Set works whatever the order in which other statics start.
Pictures& Table() {
  static Pictures pictures;
  return pictures;
}

bool Is(const Object* object, const ClassInfo* kind) {
  if (!object || object->IsDestroyed() || !kind) return false;
  const ClassInfo* type = ClassOf(*object);
  return type && type->IsA(*kind);
}

}  // namespace

void Pictures::Set(const Pictures& pictures) { Table() = pictures; }

const Pictures& Pictures::Get() { return Table(); }

bool Pictures::IsTexture(const Object* object) { return Is(object, Get().texture); }
bool Pictures::IsAtlas(const Object* object) { return Is(object, Get().atlas); }

Ref<Object> Pictures::SpriteOfTexture(const Ref<Object>& texture) {
  if (!IsTexture(texture.GetObject()) || !Get().spriteOfTexture) return nullptr;
  return Get().spriteOfTexture(*texture);
}

Ref<Object> Pictures::SpriteOfAtlas(const Ref<Object>& atlas, std::string_view name) {
  if (!IsAtlas(atlas.GetObject()) || !Get().spriteOfAtlas) return nullptr;
  return Get().spriteOfAtlas(*atlas, name);
}

}  // namespace engine
