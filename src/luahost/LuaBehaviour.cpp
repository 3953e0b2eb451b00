/*
 * Lets scripts reach a UI tree by object name and passes its clicks, animation ends and skeleton
 * completions on to script callbacks. The first lookup walks the tree into a name index, which the
 * finders and InjectionFunc share from then on. Clicks end in onButtonClick and animation ends in
 * animEndFunc, one callback each, so a new one replaces the old. While enabled, the component also
 * answers requests for sprite atlases. OnDestroy lets go of the callbacks, the index and the
 * skeleton handlers.
 */
#include "luahost/LuaBehaviour.h"

#include "assets/ResourcesHelper.h"
#include "assets/SpriteAtlasHelper.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/anim/Skeleton.h"
#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace pz::framework {
namespace {

using engine::Handle;
using engine::SceneObject;
using engine::Transform;

// Visits the node itself, then its children depth-first. A repeated name keeps its first place in
// `order` but maps to the object visited last: for A with children B and C, and another B under C,
// the order is A, B, C and "B" is the one under C.
void Walk(Transform& node, LuaBehaviour::Names& names, std::vector<std::string>& order) {
  const std::string& name = node.GetSceneObject().name;
  if (names.find(name) == names.end()) order.push_back(name);
  names[name] = &node.GetSceneObject();
  for (Transform* child : node.ChildrenInPlace()) Walk(*child, names, order);
}

// Null when the name is unknown or belongs to a class that is not a component, so callers need
// only one test.
const engine::ClassInfo* ComponentClass(std::string_view name) {
  const engine::ClassInfo* type = engine::Registry::FindLoosely(name);
  return type && type->IsA(engine::ClassOf<engine::Component>()) ? type : nullptr;
}

}  // namespace

// The tree is walked once. Objects added or renamed afterwards are not found under their new names
// until SetUiDirObj supplies another index.
LuaBehaviour::Names& LuaBehaviour::UiDirObj() {
  if (!indexed_) {
    indexed_ = true;
    Walk(GetTransform(), uiDirObj_, order_);
  }
  return uiDirObj_;
}

// Marking the index as built keeps a later lookup from walking the tree over the given names. The
// order becomes that of the map's iteration, not that of the tree.
void LuaBehaviour::SetUiDirObj(Names names) {
  indexed_ = true;
  uiDirObj_ = std::move(names);
  order_.clear();
  for (const auto& [name, object] : uiDirObj_) order_.push_back(name);
}

// An unknown name gives null. The index is not updated when an object is destroyed, so a found
// handle can test as null too.
Handle<SceneObject> LuaBehaviour::FindGameObject(const std::string& name) {
  const Names& names = UiDirObj();
  const auto found = names.find(name);
  return found == names.end() ? nullptr : found->second;
}

// Looks on the named object itself, not on its children; null when either the object or the
// component is missing.
template <class T>
Handle<T> LuaBehaviour::Find(const std::string& name) {
  const Handle<SceneObject> object = FindGameObject(name);
  return object ? object->GetComponent<T>() : nullptr;
}

// The class is known only at run time here, so the components are tested one by one and the first
// instance wins, derived classes included.
Handle<engine::Component> LuaBehaviour::FindComponent(const std::string& name, const engine::ClassInfo& type) {
  const Handle<SceneObject> object = FindGameObject(name);
  if (!object) return nullptr;
  for (const Handle<engine::Component>& component : object->GetComponents<engine::Component>()) {
    if (type.IsInstance(*component)) return component;
  }
  return nullptr;
}

Handle<engine::Text> LuaBehaviour::FindText(const std::string& name) { return Find<engine::Text>(name); }
Handle<engine::Slider> LuaBehaviour::FindSlider(const std::string& name) { return Find<engine::Slider>(name); }
Handle<engine::Image> LuaBehaviour::FindImage(const std::string& name) { return Find<engine::Image>(name); }
Handle<engine::RawImage> LuaBehaviour::FindRawImage(const std::string& name) { return Find<engine::RawImage>(name); }
Handle<engine::Toggle> LuaBehaviour::FindToggle(const std::string& name) { return Find<engine::Toggle>(name); }
Handle<engine::Scrollbar> LuaBehaviour::FindScrollbar(const std::string& name) { return Find<engine::Scrollbar>(name); }
Handle<engine::Dropdown> LuaBehaviour::FindDropdown(const std::string& name) { return Find<engine::Dropdown>(name); }
Handle<engine::InputField> LuaBehaviour::FindInputField(const std::string& name) {
  return Find<engine::InputField>(name);
}
Handle<engine::RectTransform> LuaBehaviour::FindRectTransform(const std::string& name) {
  return Find<engine::RectTransform>(name);
}
Handle<engine::EventTrigger> LuaBehaviour::FindEventTrigger(const std::string& name) {
  return Find<engine::EventTrigger>(name);
}

Handle<engine::Animation> LuaBehaviour::FindAnimation(const std::string& name) { return Find<engine::Animation>(name); }

Handle<engine::ParticleSystem> LuaBehaviour::FindParticleSystem(const std::string& name) {
  return Find<engine::ParticleSystem>(name);
}

// With an action, the button ends up with that listener alone, which also removes the one
// InjectionFunc added, so its click no longer reaches onButtonClick. In the other order
// InjectionFunc removes the action. Without an action the listeners stay as they are.
Handle<engine::Button> LuaBehaviour::FindButton(const std::string& name, const engine::Action<>& action) {
  const Handle<engine::Button> button = Find<engine::Button>(name);
  if (button && action) {
    button->onClick.Clear();
    button->onClick.Add(action);
  }
  return button;
}

engine::Ref<engine::Sprite> LuaBehaviour::FindSprite(const std::string& spriteName, const std::string& atlasName) {
  const engine::Ref<engine::Object> sprite = atlasName.empty() ? SpriteAtlasHelper::GetSpriteEx(spriteName)
                                                               : SpriteAtlasHelper::GetSprite(spriteName, atlasName);
  return engine::Cast<engine::Sprite>(sprite);
}

Handle<engine::Image> LuaBehaviour::SetSprite(const std::string& imageName, const std::string& spriteName,
                                              const std::string& atlasName) {
  const Handle<engine::Image> image = FindImage(imageName);
  // The sprite is looked up only when there is an image to take it.
  if (image) image->SetSprite(FindSprite(spriteName, atlasName));
  return image;
}

Handle<engine::Image> LuaBehaviour::SetTexture(const std::string& imageName, const std::string& spriteName,
                                               const std::string& bundleName) {
  const Handle<engine::Image> image = FindImage(imageName);
  if (image) image->SetSprite(engine::Cast<engine::Sprite>(ResourcesHelper::LoadSprite(spriteName, bundleName)));
  return image;
}

// Hands each indexed object to the injection, in index order, and routes the click of each button
// among them to onButtonClick. An empty injection still wires the buttons.
void LuaBehaviour::InjectionFunc(const Injection& injection) {
  if (injectionFlag) return;
  // Set before the work, so a call made from inside the injection returns at once. Nothing here
  // resets it: names given to SetUiDirObj later are not wired by a second call.
  injectionFlag = true;
  const Names& names = UiDirObj();
  const Handle<LuaBehaviour> self(this);
  for (const std::string& name : order_) {
    const auto entry = names.find(name);
    if (entry == names.end() || !entry->second) continue;
    const Handle<SceneObject> object = entry->second;
    if (injection) injection(object, name);
    // The injection is script code and may have destroyed the object, so the handle is tested
    // again.
    if (!object) continue;
    const Handle<engine::Button> button = object->GetComponent<engine::Button>();
    if (!button) continue;
    button->onClick.Clear();
    // The listener holds handles, not plain pointers, so a click after either object is gone does
    // nothing. As the callback is looked up per click, it may be registered after the injection.
    button->onClick.Add([self, object] {
      if (!self || !object) return;
      // The callback and the name as they are at the moment of the click.
      if (const Click& click = self->onButtonClick) click(object, object->name, self->itag);
    });
  }
}

// Sends the same three arguments as an injected button, for clicks that reach the component
// another way.
void LuaBehaviour::CommonButtonClick(Handle<SceneObject> object) {
  if (!object) {
    engine::Log::Error("CommonButtonClick param obj is null !");
    return;
  }
  if (onButtonClick) onButtonClick(object, object->name, itag);
}

// The callback gets a null object here and has only the name to go by, so handlers must not assume
// an object.
void LuaBehaviour::CommonCallBack(const std::string& name) {
  if (onButtonClick) onButtonClick(nullptr, name, itag);
}

// The event trigger must already be on the object; none is added. The number is cast without a
// range check, so it has to be a value of EventTriggerType.
void LuaBehaviour::AddTrigger(const std::string& objectName, int eventType,
                              const engine::Action<engine::BaseEventData&>& action) {
  const Handle<engine::EventTrigger> trigger = FindEventTrigger(objectName);
  if (!trigger) {
    engine::Log::Warning("LuaBehaviour.AddTrigger: \"{}\" has no event trigger", objectName);
    return;
  }
  trigger->AddListener(static_cast<engine::EventTriggerType>(eventType), action);
}

// There is a single end callback, so starting a second clip drops the one still waiting for the
// first. While a clip plays, `end` waits for a call to RunAnimEnd.
void LuaBehaviour::RunAnim(const std::string& clip, engine::Action<std::string> end, float speed, bool breakOthers) {
  animEndFunc = std::move(end);
  const engine::Ref<engine::AnimationState> state = anim ? anim->GetState(clip) : nullptr;
  if (!state) {
    // Without an animation or such a clip the end is reported at once, so a script that waits for
    // it still goes on.
    RunAnimEnd(clip);
    return;
  }
  state->speed = speed;
  // Stop has to come before Play, or it would end the clip just started.
  if (breakOthers) anim->Stop();
  anim->Play(clip);
}

// The callback is kept after the call, so a further call fires it again until RunAnim replaces it
// or OnDestroy clears it.
void LuaBehaviour::RunAnimEnd(const std::string& text) {
  if (animEndFunc) animEndFunc(text);
}

void LuaBehaviour::setAnimSpeed(const std::string& clip, float speed) {
  if (const engine::Ref<engine::AnimationState> state = anim ? anim->GetState(clip) : nullptr) state->speed = speed;
}

// Afterwards `anim` is null, so RunAnim reports its end at once and setAnimSpeed does nothing
// until `anim` is assigned again.
void LuaBehaviour::ResetAnimState() {
  if (!anim) return;
  // The current clip's first pose shows, and the clip is let go.
  if (const engine::Ref<engine::AnimationState> state = anim->clip ? anim->GetState(anim->clip->name) : nullptr) {
    state->time = 0;
    // The state is enabled with a weight above 0 so that Sample has a pose to apply, and disabled
    // afterwards so that the clip does not run on.
    state->enabled = true;
    if (state->weight <= 0) state->weight = 1;
    anim->Sample();
    state->enabled = false;
  }
  anim->clip = nullptr;
  anim = nullptr;
}

engine::Ref<engine::AnimationState> LuaBehaviour::FindAnimationState(const std::string& objectName,
                                                                     const std::string& stateName) {
  const Handle<engine::Animation> animation = FindAnimation(objectName);
  return animation ? animation->GetState(stateName) : nullptr;
}

// Keeps one completion action per skeleton: a second call for the same skeleton first runs the
// stored removal, then adds the new handler, so one remains. An empty action therefore just
// silences the earlier one.
void LuaBehaviour::SkeletonCompleteEvent(Handle<engine::SkeletonAnimation> state, SkeletonAction action) {
  if (!state) return;
  auto entry = std::find_if(mSkeletonCompleteEventActions.begin(), mSkeletonCompleteEventActions.end(),
                            [&](const auto& pair) { return pair.first == state; });
  if (entry == mSkeletonCompleteEventActions.end()) {
    mSkeletonCompleteEventActions.emplace_back(state, std::vector<engine::Action<>>());
    // emplace_back may move the vector's storage, which makes the old iterator invalid, so it is
    // fetched again.
    entry = std::prev(mSkeletonCompleteEventActions.end());
  }
  const std::vector<engine::Action<>> removals = std::move(entry->second);
  // A moved-from vector is valid but its content is unspecified; clearing it makes sure that old
  // removals do not stay beside the new one.
  entry->second.clear();
  for (const engine::Action<>& remove : removals) remove();
  const engine::SkeletonAnimation::CompleteHandler handler =
      engine::WhileAlive(this, [state, action = std::move(action)](int track, const std::string&) {
        if (action && state) action(state->GetCurrent(track));
      });
  state->AddCompleteHandler(handler);
  // The removal keeps the very handler that was added, as it is needed to take it off again. The
  // skeleton may be destroyed before this component, hence the test.
  entry->second.push_back([state, handler] {
    if (state) state->RemoveCompleteHandler(handler);
  });
}

// Gives the same order to the particle renderers and the UI order components found from the object
// down. If no class "EditUIOrder" is registered, only the particles change.
void LuaBehaviour::SetParticleSystemRendererOrder(SceneObject& object, int order) {
  // The sorting-order component belongs to the UI toolkit, above this library, so it is reached by name.
  const engine::ClassInfo* uiOrder = ComponentClass("EditUIOrder");
  for (const Handle<engine::Component>& component : object.GetComponentsInChildren<engine::Component>(true)) {
    if (auto* particles = dynamic_cast<engine::ParticleSystemRenderer*>(component.Get())) {
      particles->sortingOrder = order;
    } else if (uiOrder && uiOrder->IsInstance(*component)) {
      // The field is written before SetSortingOrder runs, so the method finds the new number.
      if (const engine::FieldInfo* field = uiOrder->FindField("SortingOrder"))
        field->Set(engine::Ref<engine::Object>(component.Get()), engine::Value(order));
      engine::CallByName(*component, "SetSortingOrder");
    }
  }
}

// The pair of object and method identifies the subscription, so OnDisable has to pass the same
// pair to end it.
void LuaBehaviour::OnEnable() { engine::SpriteAtlas::Requested().Add({this, &LuaBehaviour::OnAtlasRequested}); }

void LuaBehaviour::OnDisable() { engine::SpriteAtlas::Requested().Remove({this, &LuaBehaviour::OnAtlasRequested}); }

// The skeletons can outlive this component, so their handlers are taken off before the list of
// removals is cleared. An index that was built stays marked as built: later lookups find nothing
// instead of walking the tree again.
void LuaBehaviour::OnDestroy() {
  onLanguageChanged = nullptr;
  onButtonClick = nullptr;
  animEndFunc = nullptr;
  uiDirObj_.clear();
  order_.clear();
  for (const auto& [state, removals] : mSkeletonCompleteEventActions)
    for (const engine::Action<>& remove : removals) remove();
  mSkeletonCompleteEventActions.clear();
  engine::SpriteAtlas::Requested().Remove({this, &LuaBehaviour::OnAtlasRequested});
}

// An inactive object leaves the request to other listeners. The name is recorded before the load,
// once per answer, so atlasLoadeds can hold repeats and names whose load gave nothing.
void LuaBehaviour::OnAtlasRequested(const std::string& atlasName, engine::SpriteAtlas::Answer answer) {
  if (!GetSceneObject().ActiveInHierarchy()) return;
  atlasLoadeds.push_back(atlasName);
  answer(engine::Cast<engine::SpriteAtlas>(SpriteAtlasHelper::LoadSpriteAtlas(atlasName)));
}

// Transient() applies to the field just before it and Defaults() to the method just before it, so
// both must move along with their entry. Defaults fill the last parameters: RunAnim with only a
// clip name runs without an end callback, at speed 1 and without stopping other clips.
void LuaBehaviour::Reflect(engine::Class<LuaBehaviour>& type) {
  type.Property("uiDirObj", &LuaBehaviour::UiDirObj, &LuaBehaviour::SetUiDirObj)
      .Property(
          "itag", [](const LuaBehaviour& self) { return self.itag; },
          [](LuaBehaviour& self, int tag) { self.itag = tag; })
      .Field("anim", &LuaBehaviour::anim)
      .Field("onButtonClick", &LuaBehaviour::onButtonClick)
      .Transient()
      .Field("animEndFunc", &LuaBehaviour::animEndFunc)
      .Transient()
      .Field("onLanguageChanged", &LuaBehaviour::onLanguageChanged)
      .Transient()
      .Field("FingerSliding", &LuaBehaviour::FingerSliding)
      .Transient()
      .Field("injectionFlag", &LuaBehaviour::injectionFlag)
      .Transient()
      .Field("atlasLoadeds", &LuaBehaviour::atlasLoadeds)
      .Transient()
      .Method("FindGameObject", &LuaBehaviour::FindGameObject)
      .Method("FindComponent", &LuaBehaviour::FindComponent)
      .Method("FindText", &LuaBehaviour::FindText)
      .Method("FindSlider", &LuaBehaviour::FindSlider)
      .Method("FindImage", &LuaBehaviour::FindImage)
      .Method("FindRawImage", &LuaBehaviour::FindRawImage)
      .Method("FindToggle", &LuaBehaviour::FindToggle)
      .Method("FindScrollbar", &LuaBehaviour::FindScrollbar)
      .Method("FindDropdown", &LuaBehaviour::FindDropdown)
      .Method("FindInputField", &LuaBehaviour::FindInputField)
      .Method("FindRectTransform", &LuaBehaviour::FindRectTransform)
      .Method("FindEventTrigger", &LuaBehaviour::FindEventTrigger)
      .Method("FindAnimation", &LuaBehaviour::FindAnimation)
      .Method("FindParticleSystem", &LuaBehaviour::FindParticleSystem)
      .Method("FindButton", &LuaBehaviour::FindButton)
      .Defaults({engine::Value()})
      .Static("FindSprite", &LuaBehaviour::FindSprite)
      .Defaults({""})
      .Method("SetSprite", &LuaBehaviour::SetSprite)
      .Defaults({""})
      .Method("SetTexture", &LuaBehaviour::SetTexture)
      .Method("RegistButtonClick", &LuaBehaviour::RegistButtonClick)
      .Method("InjectionFunc", &LuaBehaviour::InjectionFunc)
      .Defaults({engine::Value()})
      .Method("CommonButtonClick", &LuaBehaviour::CommonButtonClick)
      .Method("CommonCallBack", &LuaBehaviour::CommonCallBack)
      .Method("AddTrigger", &LuaBehaviour::AddTrigger)
      .Method("RunAnim", &LuaBehaviour::RunAnim)
      .Defaults({engine::Value(), 1.0, false})
      .Method("RunAnimEnd", &LuaBehaviour::RunAnimEnd)
      .Method("setAnimSpeed", &LuaBehaviour::setAnimSpeed)
      .Method("AddAnimEvent", &LuaBehaviour::AddAnimEvent)
      .Method("ResetAnimState", &LuaBehaviour::ResetAnimState)
      .Method("FindAnimationState", &LuaBehaviour::FindAnimationState)
      .Method("SkeletonCompleteEvent", &LuaBehaviour::SkeletonCompleteEvent)
      .Method("RegistLanguageChanged", &LuaBehaviour::RegistLanguageChanged)
      .Method("UseFingersSliding", &LuaBehaviour::UseFingersSliding)
      .Static("SetParticleSystemRendererOrder", &LuaBehaviour::SetParticleSystemRendererOrder);
}

}  // namespace pz::framework
