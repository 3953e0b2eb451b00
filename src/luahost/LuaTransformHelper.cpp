#include "luahost/LuaTransformHelper.h"

#include <ifaddrs.h>
#include <netpacket/packet.h>

#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Application.h"
#include "engine/scene/DebugLines.h"
#include "framework/util/GlobalTools.h"

using engine::Handle;
using engine::SceneObject;

namespace {

const engine::ClassInfo* ComponentClass(const std::string& typeName) {
  const engine::ClassInfo* type = engine::Registry::FindLoosely(typeName);
  return type && type->IsA(engine::ClassOf<engine::Component>()) ? type : nullptr;
}

}  // namespace

void LuaTransformHelper::Awake() {
  const engine::ClassInfo* animator = ComponentClass("Animator");
  if (!animator) return;
  for (const Handle<engine::Component>& component : GetSceneObject().GetComponentsInChildren<engine::Component>()) {
    if (animator->IsInstance(*component)) {
      m_anim = component;
      return;
    }
  }
}

void LuaTransformHelper::SetAnimator(bool enabled) {
  if (m_anim) m_anim->SetEnabled(enabled);
}

Handle<SceneObject> LuaTransformHelper::FindObj(Handle<engine::Transform> root, const std::string& name) {
  const Handle<engine::Transform> found = GlobalTools::FindTransform(root, name);
  return found ? Handle<SceneObject>(&found->GetSceneObject()) : nullptr;
}

std::vector<Handle<engine::Component>> LuaTransformHelper::GetComponentsInChildren(SceneObject& root,
                                                                                   const std::string& typeName) {
  std::vector<Handle<engine::Component>> found;
  const engine::ClassInfo* type = ComponentClass(typeName);
  if (!type) return found;
  for (const Handle<engine::Component>& component : root.GetComponentsInChildren<engine::Component>()) {
    if (type->IsInstance(*component)) found.push_back(component);
  }
  return found;
}

bool LuaTransformHelper::HasComponent(engine::Transform& transform, const std::string& typeName) {
  const engine::ClassInfo* type = ComponentClass(typeName);
  if (!type) return false;
  for (const Handle<engine::Component>& component : transform.GetSceneObject().GetComponents<engine::Component>()) {
    if (type->IsInstance(*component)) return true;
  }
  return false;
}

void LuaTransformHelper::SetPos(float x, float y, float z, int at) {
  if (at < 0 || static_cast<size_t>(at) >= pos_list.size()) return;
  pos_list[static_cast<size_t>(at)] = {x, y, z};
}

void LuaTransformHelper::LateUpdate() {
  // Most helpers have no line to draw, and each damage number has one: the setting is read only when there is.
  const bool lines = target != engine::Vector3{} || targetEnmey != engine::Vector3{} || !pos_list.empty();
  if (!lines || !engine::Application::IsEditor()) return;
  const engine::Vector3 position = GetTransform().Position();
  if (target != engine::Vector3{}) engine::DebugLines::Draw(position + offset, target + offset, mPosCol);
  if (targetEnmey != engine::Vector3{})
    engine::DebugLines::Draw(position + offset, targetEnmey + offset, {1, 0.92f, 0.016f, 1});
  for (const engine::Vector3& point : pos_list) engine::DebugLines::Draw(position, point, mPosCol);
}

std::string PlatformUtil::GetMacAddress() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return {};
  std::string address;
  for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) continue;
    const std::string name = entry->ifa_name ? entry->ifa_name : "";
    engine::Log::Info(name);
    const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
    address.clear();
    bool any = false;
    for (int i = 0; i < link->sll_halen && i < 8; ++i) {
      address += fmt::format("{:02X}", link->sll_addr[i]);
      any = any || link->sll_addr[i] != 0;
    }
    // A loopback device has a hardware address of zeros, which stands for none.
    if (!any) address.clear();
    if (name == "en0" || !address.empty()) break;
  }
  freeifaddrs(interfaces);
  return address;
}

void LuaTransformHelper::Reflect(engine::Class<LuaTransformHelper>& type) {
  type.Field("camp", &LuaTransformHelper::camp)
      .Field("index", &LuaTransformHelper::index)
      .Field("target", &LuaTransformHelper::target)
      .Field("targetEnmey", &LuaTransformHelper::targetEnmey)
      .Field("mPosCol", &LuaTransformHelper::mPosCol)
      .Field("pos_list", &LuaTransformHelper::pos_list)
      .Field("m_anim", &LuaTransformHelper::m_anim)
      .Transient()
      .Field("offset", &LuaTransformHelper::offset)
      .Method("SetAnimator", &LuaTransformHelper::SetAnimator)
      .Static("FindObj", &LuaTransformHelper::FindObj)
      .Static("GetComponentsInChildren", &LuaTransformHelper::GetComponentsInChildren)
      .Static("HasComponent", &LuaTransformHelper::HasComponent)
      .Method("SetTarget", &LuaTransformHelper::SetTarget)
      .Method("SetTargetEnemy", &LuaTransformHelper::SetTargetEnemy)
      .Method("AddPos", &LuaTransformHelper::AddPos)
      .Method("SetPos", &LuaTransformHelper::SetPos);
}

void PlatformUtil::Reflect(engine::Class<PlatformUtil>& type) {
  type.Static("GetMacAddress", &PlatformUtil::GetMacAddress);
}
