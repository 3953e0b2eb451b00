/*
 * Turns the transform lists of the page's JavaScript into TransformInfo values and places the
 * scene objects of views inside their parents. A new layout arrives through SetLayout, while a new
 * transform makes the view read its frame again from its shadow node. Both paths end in
 * SetLayoutFinal, which combines the frame with the stored transform. Angles and vertical
 * positions change sign on the way to the engine.
 */
#include "reacthost/views/BaseView.h"

#include <fmt/format.h>

#include <numbers>

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "reacthost/runtime/ZevHost.h"
#include "reacthost/views/ShadowNode.h"
#include "reacthost/views/UiManagerModule.h"
#include "reacthost/views/ViewManager.h"

namespace reacthost {
namespace {

bool EndsWith(std::string_view text, std::string_view end) {
  // The size is compared first, since the unsigned subtraction would wrap for a text shorter than
  // the ending.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Takes a number or a text that parses as one, so 12.5 and "12.5" give the same result; other
// kinds fail.
float Number(const engine::Value& value) {
  if (value.IsNumber()) return value.AsFloat();
  if (value.IsText()) {
    if (std::optional<float> number = engine::ParseFloat(value.AsText())) return *number;
  }
  engine::Fail("a transform value cannot be {}", value.ToString());
}

/// A rotation without a unit, which is radians; read in 64-bit, as it is computed.
double Radians(const std::string& text) {
  if (std::optional<double> number = engine::ParseDouble(text)) return *number;
  engine::Fail("a transform value cannot be {}", text);
}

// Lists a parent before its children and each child's subtree before the next sibling, so the
// starting object has index 0.
void CollectDepthFirst(engine::Transform& transform, std::vector<engine::Handle<engine::SceneObject>>& objects) {
  objects.emplace_back(transform.GetSceneObject());
  for (int i = 0; i < transform.ChildCount(); ++i) CollectDepthFirst(transform.GetChild(i), objects);
}

}  // namespace

// The result is negated degrees: "90deg" gives -90 and "1.5708rad" about -90. A text with neither
// ending gives 0, while an ending after something that is no number fails.
float TransformInfo::JsValueToDegree(const std::string& text) {
  const auto numberBefore = [&](size_t suffix) {
    const std::optional<double> number = engine::ParseDouble(std::string_view(text).substr(0, text.size() - suffix));
    if (!number) engine::Fail("\"{}\" is not an angle", text);
    return *number;
  };
  if (EndsWith(text, "deg")) {
    const double degrees = numberBefore(3);
    ZevHost::LogIfAny(fmt::format("deg: {}", degrees));
    return static_cast<float>(-degrees);
  }
  if (EndsWith(text, "rad")) return static_cast<float>(-(numberBefore(3) * 180 / std::numbers::pi));
  return 0;
}

std::optional<TransformInfo> TransformInfo::InitTransformInfoByJsList(const engine::ValueList& list) {
  // An empty list means no transform, but a list without a known key still returns the default
  // values, which are then applied.
  if (list.empty()) return std::nullopt;
  TransformInfo info;
  for (const engine::Value& element : list) {
    if (!element.IsMap()) continue;
    const auto take = [&](std::string_view key) { return element.Find(key); };
    // One key is taken from each element, the first that this chain finds, so
    // {"translateX":5,"translateY":6} sets x alone. Elements do not compose like matrices; a later
    // one overwrites the fields it names: [{"scale":2},{"scaleX":3}] ends as (3, 2, 2).
    if (const engine::Value* v = take("translateX")) {
      info.Translate.x = Number(*v);
    } else if ((v = take("translateY"))) {
      info.Translate.y = Number(*v);
    } else if ((v = take("scale"))) {
      const float scale = Number(*v);
      info.Scale = {scale, scale, scale};
    } else if ((v = take("scaleX"))) {
      info.Scale.x = Number(*v);
    } else if ((v = take("scaleY"))) {
      info.Scale.y = Number(*v);
    } else if ((v = take("scaleZ"))) {
      info.Scale.z = Number(*v);
    } else if ((v = take("rotate"))) {
      if (v->IsText() && (EndsWith(v->AsText(), "deg") || EndsWith(v->AsText(), "rad"))) {
        info.Rotate.z = JsValueToDegree(v->AsText());
      } else {
        // Without a unit the angle is in radians: 1.5708 becomes about -90 degrees.
        const double radians = v->IsText() ? Radians(v->AsText()) : v->AsDouble();
        info.Rotate.z = static_cast<float>(-(radians * 180 / std::numbers::pi));
      }
    } else {
      for (auto [key, axis] : {std::pair{"rotateX", &engine::Vector3::x}, std::pair{"rotateY", &engine::Vector3::y},
                               std::pair{"rotateZ", &engine::Vector3::z}}) {
        if ((v = take(key))) {
          // Unlike "rotate", these keys accept text only, and a text without a unit gives 0
          // instead of being read as radians.
          if (!v->IsText()) engine::Fail("{} must be a string, not {}", key, v->KindName());
          info.Rotate.*axis = JsValueToDegree(v->AsText());
          break;
        }
      }
    }
  }
  return info;
}

ViewManager& BaseView::GetVm() const {
  if (!vm) engine::Fail("view {} has no view manager", id);
  return *vm;
}

void BaseView::SetVm(ViewManager& manager) { vm = manager; }

// Numbers the objects below the view depth first: with children A and C, and B under A, 1 is A, 2
// is B and 3 is C. Index 0, the view's own object, gives null, as do negative and too large ones.
// The list is rebuilt on each call.
engine::Handle<engine::SceneObject> BaseView::GetGameObjectByIndex(int index) {
  std::vector<engine::Handle<engine::SceneObject>> objects;
  CollectDepthFirst(GetGameObject().GetTransform(), objects);
  if (index <= 0 || static_cast<size_t>(index) >= objects.size()) return nullptr;
  return objects[static_cast<size_t>(index)];
}

void SimpleBaseView::Destroy() { engine::Destroy(GetGameObject()); }

void SimpleBaseView::Add(BaseView& child) {
  child.GetGameObject().GetTransform().SetParent(GetContentObject().GetTransform(), false);
}

void SimpleBaseView::Insert(int index, BaseView& child) {
  // The child is attached first, because a sibling index only has meaning among the children of
  // its new parent.
  Add(child);
  child.GetGameObject().GetTransform().SetSiblingIndex(index);
}

void SimpleBaseView::Unset(BaseView& child) { child.GetGameObject().GetTransform().SetParent(nullptr, false); }

void SimpleBaseView::SetLayout(int32_t x, int32_t y, int32_t width, int32_t height) {
  SetLayoutFinal(x, y, width, height);
}

void SimpleBaseView::SetTransformInfo(std::optional<TransformInfo> transform) {
  transformInfo = std::move(transform);
  SetLayoutWithTransform();
}

void SimpleBaseView::SetLayoutWithTransform() {
  ZevHost* host = ZevHost::Current();
  UiManagerModule* manager = host ? host->GetUIManager() : nullptr;
  // With no host or manager the transform just stays stored, and the next SetLayout applies it.
  if (!manager) return;
  // The vector holds left, top, width and height in that order; fractions are cut off, so 10.7
  // becomes 10.
  const engine::Vector4 frame = manager->GetShadowNodeByTag(id).GetLayout();
  SetLayoutFinal(engine::TruncateToInt(frame.x), engine::TruncateToInt(frame.y), engine::TruncateToInt(frame.z),
                 engine::TruncateToInt(frame.w));
}

// Frames count down from the parent's top, offsets count up, hence the minus signs. A frame of x
// 10, y 20, width 100, height 50 gives offsets (10, -70) and (110, -20); a translation of 5 in y
// makes them (10, -75) and (110, -25).
void SimpleBaseView::SetLayoutFinal(int32_t x, int32_t y, int32_t width, int32_t height) {
  engine::SceneObject& object = GetGameObject();
  engine::RectTransform& rect = object.GetOrAddComponent<engine::RectTransform>();
  float left = static_cast<float>(x), top = static_cast<float>(y);
  if (transformInfo) {
    object.GetTransform().SetLocalEulerAngles(transformInfo->Rotate);
    object.GetTransform().SetLocalScale(transformInfo->Scale);
    left += transformInfo->Translate.x;
    top += transformInfo->Translate.y;
  }
  // The pivot goes first: moving it afterwards would shift the rectangle.
  rect.SetPivot({0.5f, 0.5f});
  // Both anchors sit on the parent's top-left corner, so the offsets are measured from there and
  // the size does not follow the parent's.
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({0, 1});
  rect.SetOffsetMin({left, -(top + static_cast<float>(height))});
  rect.SetOffsetMax({left + static_cast<float>(width), -top});
}

}  // namespace reacthost
