#include "game/hud/PlayerLuaUI.h"

#include "engine/reflect/Class.h"
#include "game/view/PlayerLuaViewHelper.h"

namespace vesk {

void PlayerLuaUI::Reflect(engine::Class<PlayerLuaUI>& type) {
  type.Field("m_Table", &PlayerLuaUI::m_Table)
      .Field("m_player", &PlayerLuaUI::m_player)
      .Method("Init", &PlayerLuaUI::Init)
      .Method("SetTable", &PlayerLuaUI::SetTable)
      .Method("Update", &PlayerLuaUI::Update)
      .Method("LateUpdate", &PlayerLuaUI::LateUpdate)
      .Method("Destroy", &PlayerLuaUI::Destroy);
}

void PlayerLuaUI::Init(engine::Ref<engine::PinnedArray> mTable, engine::Handle<PlayerLuaViewHelper> player) {
  m_Table = std::move(mTable);
  m_player = player;
}

void PlayerLuaUI::SetTable(engine::Ref<engine::PinnedArray> mTable) {
  if (mTable) m_Table = std::move(mTable);
}

void PlayerLuaUI::Update(float) {}

void PlayerLuaUI::LateUpdate() {}

void PlayerLuaUI::Destroy() { m_Table = nullptr; }

}  // namespace vesk
