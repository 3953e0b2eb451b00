#include "reacthost/views/widgets/ReactPrefabTmp.h"

#include <fmt/format.h>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/render/Material.h"
#include "engine/scene/Transform.h"
#include "reacthost/runtime/ZevHost.h"
#include "reacthost/views/widgets/WidgetEvents.h"

namespace reacthost {

ReactPrefabTmp::ReactPrefabTmp() : realGameObject(engine::SceneObject::Create()) {
  realGameObject->AddComponent<engine::RectTransform>();
}

engine::SceneObject& ReactPrefabTmp::GetGameObject() {
  if (!realGameObject) engine::Fail("view {} has been destroyed", id);
  return *realGameObject;
}

void ReactPrefabTmp::Destroy() {
  if (realGameObject) engine::Destroy(realGameObject);
}

void ReactPrefabTmp::SetPrefabName(const std::string& id) {
  ZevHost* host = ZevHost::Current();
  if (!host) return;
  const engine::Handle<ReactPrefabTmp> self(this);
  host->LoadGameObject(id, [self, id](engine::Handle<engine::SceneObject> prefab) {
    if (!prefab) return ZevHost::LogIfAny(fmt::format("LoadGameObjectByIDAsync with name {} get null", id));
    if (!self || !self->realGameObject) {
      return ZevHost::LogIfAny("realGameObject is null, LoaGameObjectByIDAsync return");
    }
    self->Show(id, prefab);
  });
}

void ReactPrefabTmp::Show(const std::string& id, engine::Handle<engine::SceneObject> prefab) {
  engine::Transform& parent = realGameObject->GetTransform();
  if (parent.ChildCount() > 0) {
    // Destroying waits for the end of the frame: the old clone leaves at once, so that a second template that comes
    // in the same frame replaces the first one and not this one again.
    engine::SceneObject& shown = parent.GetChild(0).GetSceneObject();
    shown.SetActive(false);
    shown.GetTransform().SetParent(nullptr, false);
    engine::Destroy(shown);
  }
  engine::SceneObject& clone = engine::Instantiate(*prefab);
  engine::RectTransform* rect = clone.GetComponent<engine::RectTransform>().Get();
  if (!rect) {
    try {
      rect = &clone.AddComponent<engine::RectTransform>();
    } catch (const std::exception& error) {
      engine::Log::Error(fmt::format("ReactHost: the template {} takes no rect transform: {}", id, error.what()));
      engine::Destroy(clone);
      return;
    }
  }
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 0});
  clone.GetTransform().SetParent(parent, false);
}

void ReactPrefabTmpManager::Reflect(engine::Class<ReactPrefabTmpManager>& type) {
  type.NotConstructible();
  DeclareProp(type, "prefabName", &ReactPrefabTmpManager::setPrefabName);
}

void ReactPrefabTmpManager::setPrefabName(BaseView& view, const std::string& id) {
  ViewAs<ReactPrefabTmp>(view, ReactViewName).SetPrefabName(id);
}

engine::Ref<BaseView> ReactPrefabTmpManager::createViewInstance() { return engine::New<ReactPrefabTmp>(); }

// BorderMatHandler

void BorderMatHandler::Reflect(engine::Class<BorderMatHandler>& type) {
  type.Field("r", &BorderMatHandler::r)
      .Field("material", &BorderMatHandler::material)
      .Field("rect2props", &BorderMatHandler::rect2props)
      .Method("Refresh", &BorderMatHandler::Refresh);
}

void BorderMatHandler::RecalculateProps(engine::Vector2 size) {
  const float W = size.x, H = size.y;
  const engine::Vector2 a{W, r.x - H + r.z};
  const float halfWidth = engine::Dot(a, wNorm) * 0.5f;
  const engine::Vector2 b{W, H - r.w - r.y};
  const float halfHeight = engine::Dot(b, hNorm) * 0.5f;
  const engine::Vector2 e{W - r.x - r.y, 0};
  const engine::Vector2 g = hNorm * engine::Dot(e, hNorm);
  const engine::Vector2 p{r.x - W * 0.5f, H * 0.5f};
  const engine::Vector2 origin = p + g + wNorm * halfWidth + hNorm * -halfHeight;
  rect2props = {origin.x, origin.y, halfWidth, halfHeight};
}

void BorderMatHandler::Refresh() {
  const engine::Handle<engine::RectTransform> rect = GetSceneObject().GetComponent<engine::RectTransform>();
  const engine::Vector2 size = rect ? rect->Size() : engine::Vector2{0, 0};
  RecalculateProps(size);
  if (!material) return ZevHost::LogIfAny("material is null, can not SetVector, return");
  material->SetVector(prop_rect2props, rect2props);
  material->SetVector(prop_halfSize, {size.x / 2, size.y / 2, 0, 0});
  material->SetVector(prop_radiuses, r);
}

}  // namespace reacthost
