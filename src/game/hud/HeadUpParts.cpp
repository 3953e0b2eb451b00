/*
 * Finds the parts that head-up widgets are built from: sprites, pooled UI templates, unit anchors
 * and child images. HeadUpItem works through the camera rig, while UnitAnchor goes through
 * reflection. UnitAnchor and FindImage give none when a step on the way finds nothing, so callers
 * test the result.
 */
#include "game/hud/HeadUpParts.h"

#include "assets/AssetLoaderHelper.h"
#include "assets/SpriteAtlasHelper.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/battle/ResourceUtil.h"
#include "game/camera/CameraController.h"
#include "luahost/LuaTransformHelper.h"

namespace vesk {
namespace {

constexpr const char* kUiBundle = "ui_prefabs";

}  // namespace

using engine::Handle;
using engine::Ref;

Ref<engine::Sprite> BattleSprite(const std::string& spriteName, const std::string& atlasName) {
  const std::string atlas = pz::framework::AssetLoaderHelper::isUseBundle ? atlasName : "Atlas/" + atlasName;
  return engine::Cast<engine::Sprite>(pz::framework::SpriteAtlasHelper::GetSprite(spriteName, atlas));
}

Handle<engine::SceneObject> HeadUpItem(const std::string& name) {
  Handle<engine::SceneObject> parent;
  // Without a rig, or without its hpContent, the template is still asked for, with an empty
  // parent.
  if (const Handle<CameraController> rig = CameraController::Inst()) {
    if (rig->hpContent) parent = rig->hpContent->GetSceneObject();
  }
  return ResourceUtil::GetUIItem(name, parent, kUiBundle);
}

Handle<engine::Transform> UnitAnchor(const engine::HandleBase& unit, std::string_view name) {
  engine::Object* view = unit.GetObject();
  if (!view) return nullptr;
  // The field is looked up on the view's runtime class, so unit classes need no common base, only
  // a reflected field of that name.
  const engine::FieldInfo* field = engine::ClassOf(*view)->FindField(name);
  if (!field) return nullptr;
  const engine::Value anchor = field->Get(engine::Ref<engine::Object>(view));
  return anchor.IsObject() ? Handle<engine::Transform>(engine::Cast<engine::Transform>(anchor.AsObject())) : nullptr;
}

Handle<engine::Image> FindImage(engine::Transform& root, const std::string& name) {
  const Handle<engine::SceneObject> found = LuaTransformHelper::FindObj(root, name);
  return found ? found->GetComponent<engine::Image>() : nullptr;
}

}  // namespace vesk
