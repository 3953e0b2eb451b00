#pragma once

#include <string>
#include <string_view>

#include "engine/base/Object.h"

namespace engine {
class Image;
class SceneObject;
class Sprite;
class Transform;
}  // namespace engine

// What the head-up widgets (bars, labels, foot rings) share: where their parts come from and where they attach.

namespace vesk {

/// The sprite of that name in the atlas, as the battle finds it: outside bundle mode the atlas "Atlas/" + name.
engine::Ref<engine::Sprite> BattleSprite(const std::string& spriteName, const std::string& atlasName);
/// The UI template `name` of bundle "ui_prefabs" from the pool, under the camera rig's head-up content.
engine::Handle<engine::SceneObject> HeadUpItem(const std::string& name);
/// The transform in the field `name` ("head", "body") of a unit view, or none.
engine::Handle<engine::Transform> UnitAnchor(const engine::HandleBase& unit, std::string_view name);
/// The image on the object of that name in `root`'s tree, the root included.
engine::Handle<engine::Image> FindImage(engine::Transform& root, const std::string& name);

}  // namespace vesk
