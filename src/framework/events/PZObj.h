#pragma once

#include <string>
#include <vector>

#include "framework/events/EventHelper.h"

namespace pz::framework {

/// The base of the plain logic objects of a tree. Start binds the methods that carry an ObjEventAttribute.
class PZObjRoot : public engine::Object {
 public:
  static void Reflect(engine::Class<PZObjRoot>& type);

  /// Binds the marked methods again on each call, so that two starts make two calls per event.
  virtual void Start();
  virtual void Update() {}
  virtual void Destory() {}

  /// Only a container may place the object: any other text is refused and logged.
  void SetIndex(int32_t index, const std::string& password);
  int32_t Index_z() const { return _index_z; }

 protected:
  friend class PZObjContainer;
  static const std::string kAccessText;

 private:
  int32_t _index_z = 0;
};

/// A tree object with its own events.
class PZObjEvent : public PZObjRoot {
 public:
  static void Reflect(engine::Class<PZObjEvent>& type);

  virtual void Dispatch(const std::string& eventType, const engine::Value& param1 = {}, float param2 = 0) {
    m_event_sender->Dispatch(eventType, param1, param2);
  }
  virtual void AddEventListener(const std::string& eventType, const EventHelper::CallBack& callBack) {
    m_event_sender->AddEventListener(eventType, callBack);
  }
  virtual void RemoveEventListener(const std::string& eventType, const EventHelper::CallBack& callBack) {
    m_event_sender->RemoveEventListener(eventType, callBack);
  }
  virtual void ClearEvent() { m_event_sender->ClearEvent(); }

  const engine::Ref<EventHelper> m_event_sender = engine::New<EventHelper>();
};

class PZObj : public PZObjEvent {};
class PZObjComponent : public PZObjEvent {};

/// Holds children in order, numbers them, and passes its events down to them rather than to its own listeners.
class PZObjContainer : public PZObjEvent {
 public:
  static void Reflect(engine::Class<PZObjContainer>& type);

  /// The child's index becomes the number of children before it.
  void AddChild(PZObj& child);
  /// Removes the first occurrence and numbers the rest again from 0.
  void RemoveChild(PZObj& child);
  /// None for an index outside the children.
  engine::Ref<PZObj> GetChild(int32_t index) const;
  int32_t Count() const { return static_cast<int32_t>(childs.size()); }

  /// Each child that is still a child when its turn comes dispatches the event.
  void Dispatch(const std::string& eventType, const engine::Value& param1 = {}, float param2 = 0) override;

 private:
  std::vector<engine::Ref<PZObj>> childs;
};

/// Marks a registered method as a listener of an event of its object (local) or of the global bus:
/// `.Method("OnHit", &Knight::OnHit).With("ObjEventAttribute", ObjEventAttribute::Mark("hit", true))`.
/// The method takes (object, float). A list of marks counts as several, which the binder refuses.
class ObjEventAttribute : public engine::Object {
 public:
  static void Reflect(engine::Class<ObjEventAttribute>& type);

  ObjEventAttribute(std::string eventName, bool islocal) : _eventName(std::move(eventName)), _isLocal(islocal) {}
  static engine::Value Mark(std::string eventName, bool islocal);

  std::string _eventName;
  bool _isLocal;
};

class MainAttribute {};

/// Binds the marked methods of tree objects.
class AttributeTools {
 public:
  static void Reflect(engine::Class<AttributeTools>& type);

  /// Every failure is logged, and the next method is bound all the same.
  static void Set(PZObjRoot& root);
};

}  // namespace pz::framework

/// Marks a field as one that an editor does not show. It has no effect while playing.
class DisableAttribute {};
