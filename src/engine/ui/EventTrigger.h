/*
 * Turns the calls that ExecuteEvents makes on an object's handlers into script callbacks. Each
 * handler method passes its data to Raise with the kind it stands for, and Raise runs the entries
 * of that kind. Scripts fill the list through AddListener or through the reflected field.
 */
#pragma once

#include "engine/ui/EventSystem.h"

namespace engine {

/// Calls script functions for the events of its object, each entry naming its event by number.
class EventTrigger final : public Component,
                           public PointerEnterHandler,
                           public PointerExitHandler,
                           public PointerDownHandler,
                           public PointerUpHandler,
                           public PointerClickHandler,
                           public InitializePotentialDragHandler,
                           public BeginDragHandler,
                           public DragHandler,
                           public EndDragHandler,
                           public DropHandler,
                           public ScrollHandler,
                           public SelectHandler,
                           public DeselectHandler,
                           public UpdateSelectedHandler,
                           public SubmitHandler,
                           public CancelHandler,
                           public MoveHandler {
 public:
  static void Reflect(Class<EventTrigger>& type);

  // AddListener makes a fresh entry each time, so two listeners for PointerClick give two entries,
  // run in the order they were added.
  struct Entry final : Record {
    static void Reflect(Class<Entry>& type);

    EventTriggerType eventID = EventTriggerType::PointerClick;
    Event<BaseEventData&> callback;
  };

  /// Adds an entry for that event.
  void AddListener(EventTriggerType type, const Action<BaseEventData&>& listener);

  // May hold empty references, which Raise skips, and several entries of one kind, which all run.
  std::vector<Ref<Entry>> triggers;

  // As the component handles every kind, ExecuteEvents::GetEventHandler stops at its object even
  // for events without an entry: with a PointerEnter entry alone, a Scroll sent from here ends
  // here and does not reach an ancestor.
  void OnPointerEnter(PointerEventData& data) override { Raise(EventTriggerType::PointerEnter, data); }
  void OnPointerExit(PointerEventData& data) override { Raise(EventTriggerType::PointerExit, data); }
  void OnPointerDown(PointerEventData& data) override { Raise(EventTriggerType::PointerDown, data); }
  void OnPointerUp(PointerEventData& data) override { Raise(EventTriggerType::PointerUp, data); }
  void OnPointerClick(PointerEventData& data) override { Raise(EventTriggerType::PointerClick, data); }
  void OnInitializePotentialDrag(PointerEventData& data) override {
    Raise(EventTriggerType::InitializePotentialDrag, data);
  }
  void OnBeginDrag(PointerEventData& data) override { Raise(EventTriggerType::BeginDrag, data); }
  void OnDrag(PointerEventData& data) override { Raise(EventTriggerType::Drag, data); }
  void OnEndDrag(PointerEventData& data) override { Raise(EventTriggerType::EndDrag, data); }
  void OnDrop(PointerEventData& data) override { Raise(EventTriggerType::Drop, data); }
  void OnScroll(PointerEventData& data) override { Raise(EventTriggerType::Scroll, data); }
  void OnSelect(BaseEventData& data) override { Raise(EventTriggerType::Select, data); }
  void OnDeselect(BaseEventData& data) override { Raise(EventTriggerType::Deselect, data); }
  void OnUpdateSelected(BaseEventData& data) override { Raise(EventTriggerType::UpdateSelected, data); }
  void OnSubmit(BaseEventData& data) override { Raise(EventTriggerType::Submit, data); }
  void OnCancel(BaseEventData& data) override { Raise(EventTriggerType::Cancel, data); }
  void OnMove(AxisEventData& data) override { Raise(EventTriggerType::Move, data); }

 private:
  // Listeners get the handler's own data object, typed as its base: one that needs a pointer's
  // position has to convert it, and a call to Use is seen by later handlers.
  void Raise(EventTriggerType type, BaseEventData& data);
};

}  // namespace engine
