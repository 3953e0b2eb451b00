#pragma once

#include "engine/lua/PinnedArray.h"
#include "engine/scene/SceneObject.h"

namespace vesk {

class PlayerLuaViewHelper;

/// A battle unit's head-up container: its screen-space companions, stepped with the unit and destroyed with it.
class PlayerLuaUI : public engine::Object {
 public:
  static void Reflect(engine::Class<PlayerLuaUI>& type);

  void Init(engine::Ref<engine::PinnedArray> mTable, engine::Handle<PlayerLuaViewHelper> player);
  /// None leaves the companions reading the array they had.
  void SetTable(engine::Ref<engine::PinnedArray> mTable);
  void Update(float time);
  void LateUpdate();
  void Destroy();

  engine::Ref<engine::PinnedArray> m_Table;
  engine::Handle<PlayerLuaViewHelper> m_player;
};

}  // namespace vesk
