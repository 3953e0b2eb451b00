/*
 * Binds marked methods of tree objects to events and lets containers number their children and
 * pass events to them. Start hands the object to AttributeTools::Set, which goes through the
 * methods of its class, reads their marks with MarksOf and adds a listener to the object's own
 * sender or to EventCenter. A later dispatch then calls the method through its reflected
 * MethodInfo.
 */
#include "framework/events/PZObj.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "framework/log/Log.h"

namespace pz::framework {
namespace {

// The attribute may hold one mark or a list of them; both come back as a vector. Values that are
// not ObjEventAttribute objects are left out, so an empty result means the method is not marked.
std::vector<engine::Ref<ObjEventAttribute>> MarksOf(const engine::MethodInfo& method) {
  std::vector<engine::Ref<ObjEventAttribute>> marks;
  const engine::Value* found = method.attributes.Find("ObjEventAttribute");
  if (!found) return marks;
  const auto take = [&](const engine::Value& value) {
    if (value.IsObject()) {
      if (auto mark = engine::Cast<ObjEventAttribute>(value.AsObject())) marks.push_back(mark);
    }
  };
  if (found->IsList()) {
    for (const engine::Value& value : found->AsList()) take(value);
  } else {
    take(*found);
  }
  return marks;
}

// Text for the log: the class name, unless the class has a reflected ToString, which is then
// called by name and may run the object's own code.
std::string TextOf(PZObjRoot& root, const engine::ClassInfo& type) {
  if (type.FindMethods("ToString").empty()) return type.name;
  return engine::CallByName(root, "ToString").ToString();
}

}  // namespace

const std::string PZObjRoot::kAccessText = "pz-tree-index";

void PZObjRoot::Reflect(engine::Class<PZObjRoot>& type) {
  type.Property("Index_z", &PZObjRoot::Index_z)
      .Method("Start", &PZObjRoot::Start)
      .Method("Update", &PZObjRoot::Update)
      .Method("Destory", &PZObjRoot::Destory)
      .Method("SetIndex", &PZObjRoot::SetIndex);
}

// An override that does not call this version leaves the marked methods unbound.
void PZObjRoot::Start() { AttributeTools::Set(*this); }

// A refused call leaves the index as it was.
void PZObjRoot::SetIndex(int32_t index, const std::string& password) {
  if (password != kAccessText) {
    engine::Log::Error("外界无法访问这个index");
    return;
  }
  _index_z = index;
}

void PZObjEvent::Reflect(engine::Class<PZObjEvent>& type) {
  type.Field("m_event_sender", &PZObjEvent::m_event_sender)
      .Method("Dispatch", &PZObjEvent::Dispatch)
      .Defaults({nullptr, 0.0f})
      .Method("AddEventListener", &PZObjEvent::AddEventListener)
      .Method("RemoveEventListener", &PZObjEvent::RemoveEventListener)
      .Method("ClearEvent", &PZObjEvent::ClearEvent);
}

void PZObjContainer::Reflect(engine::Class<PZObjContainer>& type) {
  type.Property("Count", &PZObjContainer::Count)
      .Method("AddChild", &PZObjContainer::AddChild)
      .Method("RemoveChild", &PZObjContainer::RemoveChild)
      .Method("GetChild", &PZObjContainer::GetChild);
}

void PZObjContainer::AddChild(PZObj& child) {
  // Count is read before the append: with two children present, the new one gets index 2.
  child.SetIndex(Count(), kAccessText);
  childs.emplace_back(child);
}

void PZObjContainer::RemoveChild(PZObj& child) {
  const auto found = std::ranges::find(childs, engine::Ref<PZObj>(child));
  if (found != childs.end()) childs.erase(found);
  // Renumbering starts from 0 whether or not the child was found. Removing B from A, B, C leaves A
  // at 0 and moves C from 2 to 1.
  for (int32_t index = 0; index < Count(); ++index) childs[index]->SetIndex(index, kAccessText);
}

engine::Ref<PZObj> PZObjContainer::GetChild(int32_t index) const {
  return index < 0 || index >= Count() ? nullptr : childs[index];
}

void PZObjContainer::Dispatch(const std::string& eventType, const engine::Value& param1, float param2) {
  // Callbacks may add or remove children, which would invalidate iterators into childs, so the
  // loop walks a copy. The copy also holds references that keep removed children alive. A child
  // added meanwhile waits for the next dispatch.
  const std::vector<engine::Ref<PZObj>> children = childs;
  for (const engine::Ref<PZObj>& child : children) {
    if (std::ranges::find(childs, child) != childs.end()) child->Dispatch(eventType, param1, param2);
  }
}

void ObjEventAttribute::Reflect(engine::Class<ObjEventAttribute>& type) {
  // EventName and IsLocal return references to the same members that the two fields expose, so a
  // write through either name is seen through the other.
  type.Constructor<std::string, bool>()
      .Field("_eventName", &ObjEventAttribute::_eventName)
      .Field("_isLocal", &ObjEventAttribute::_isLocal)
      .Property("EventName", [](ObjEventAttribute& mark) -> std::string& { return mark._eventName; })
      .Property("IsLocal", [](ObjEventAttribute& mark) -> bool& { return mark._isLocal; });
}

engine::Value ObjEventAttribute::Mark(std::string eventName, bool islocal) {
  return engine::Value(engine::New<ObjEventAttribute>(std::move(eventName), islocal));
}

void AttributeTools::Reflect(engine::Class<AttributeTools>& type) { type.Static("Set", &AttributeTools::Set); }

void AttributeTools::Set(PZObjRoot& root) {
  const engine::ClassInfo* type = engine::ClassOf(root);
  // An object without class information has no methods to go through, so nothing is bound.
  if (!type) return;
  // Holds the object for the whole pass, as TextOf can run its code between bindings.
  const engine::Ref<PZObjRoot> keep(root);
  for (const engine::MethodInfo* method : type->AllMethods()) {
    if (method->isStatic) continue;
    const std::vector<engine::Ref<ObjEventAttribute>> marks = MarksOf(*method);
    if (marks.empty()) continue;
    if (marks.size() > 1) {
      Log::LogError(" 方法 " + method->name + " 不能同时注册多个 ObjEventAttribute ");
      continue;
    }
    try {
      const ObjEventAttribute& mark = *marks.front();
      // The lambda keeps only a plain reference to root, so a listener on the global bus does not
      // keep the object alive. WhileAlive ties the call to the object's life, because the bus can
      // outlast it.
      const EventHelper::CallBack call =
          engine::WhileAlive(&root, [&root, method](const engine::Value& param1, float param2) {
            // The method is called by reflection, so the float is boxed and both arguments are
            // passed as values in the order of the event's parameters.
            const engine::Value arguments[] = {param1, engine::Value(param2)};
            method->Call(engine::Value(engine::Ref<PZObjRoot>(root)), arguments);
          });
      if (mark._isLocal) {
        // A local mark needs an object with its own sender. One derived from PZObjRoot alone has
        // none, so the mark is logged and skipped.
        auto* events = dynamic_cast<PZObjEvent*>(&root);
        if (!events) {
          Log::LogError(" 对象 : {" + TextOf(root, *type) + " 不是事件对象，不能发自身事件 }");
          continue;
        }
        events->AddEventListener(mark._eventName, call);
        Log::LogInfo(" 对象 : { " + TextOf(root, *type) + "注册自身事件 [" + mark._eventName + "] 成功 }");
      } else {
        EventCenter::AddEventListener(mark._eventName, call);
        Log::LogInfo(" 对象 : {" + TextOf(root, *type) + "注册全局事件 [" + mark._eventName + "] 成功 }");
      }
    } catch (const std::exception& error) {
      Log::LogError(method->name + " error: " + error.what());
      Log::LogError(engine::StackOf(error));
    }
  }
}

}  // namespace pz::framework
