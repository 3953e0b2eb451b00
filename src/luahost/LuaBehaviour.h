#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Animation;
class AnimationState;
class BaseEventData;
class Button;
class Dropdown;
class EventTrigger;
class Image;
class InputField;
class ParticleSystem;
class RawImage;
class RectTransform;
class Scrollbar;
class SkeletonAnimation;
class Slider;
class Text;
class Toggle;
class TrackEntry;
}  // namespace engine

namespace pz::framework {

/// Sits on the root of a scripted layout or scene piece: finds its descendants by name, routes clicks and named
/// events to one script callback, plays clips with an end callback, keeps one completion action per 2D skeleton,
/// and answers the atlas requests of the layout.
class LuaBehaviour : public engine::Component {
 public:
  static void Reflect(engine::Class<LuaBehaviour>& type);

  using Click = engine::Action<engine::Handle<engine::SceneObject>, std::string, int>;
  using Injection = engine::Action<engine::Handle<engine::SceneObject>, std::string>;
  using Names = std::map<std::string, engine::Handle<engine::SceneObject>>;

  /// The descendants by name, built on first use and not refreshed; of two of one name, the later one in the walk.
  Names& UiDirObj();
  /// Replaces the index; its names are then met in their sorted order.
  void SetUiDirObj(Names names);

  engine::Handle<engine::SceneObject> FindGameObject(const std::string& name);
  engine::Handle<engine::Component> FindComponent(const std::string& name, const engine::ClassInfo& type);
  engine::Handle<engine::Text> FindText(const std::string& name);
  engine::Handle<engine::Slider> FindSlider(const std::string& name);
  engine::Handle<engine::Image> FindImage(const std::string& name);
  engine::Handle<engine::RawImage> FindRawImage(const std::string& name);
  engine::Handle<engine::Toggle> FindToggle(const std::string& name);
  engine::Handle<engine::Scrollbar> FindScrollbar(const std::string& name);
  engine::Handle<engine::Dropdown> FindDropdown(const std::string& name);
  engine::Handle<engine::InputField> FindInputField(const std::string& name);
  engine::Handle<engine::RectTransform> FindRectTransform(const std::string& name);
  engine::Handle<engine::EventTrigger> FindEventTrigger(const std::string& name);
  engine::Handle<engine::Animation> FindAnimation(const std::string& name);
  engine::Handle<engine::ParticleSystem> FindParticleSystem(const std::string& name);
  /// With an action, it becomes the button's only click listener.
  engine::Handle<engine::Button> FindButton(const std::string& name, const engine::Action<>& action);

  /// From the atlas, or with none from any loaded atlas that has it.
  static engine::Ref<engine::Sprite> FindSprite(const std::string& spriteName, const std::string& atlasName);
  engine::Handle<engine::Image> SetSprite(const std::string& imageName, const std::string& spriteName,
                                          const std::string& atlasName);
  engine::Handle<engine::Image> SetTexture(const std::string& imageName, const std::string& spriteName,
                                           const std::string& bundleName);

  void RegistButtonClick(Click callback) { onButtonClick = std::move(callback); }
  /// Once: hands each named object to `injection`, and makes each button report its clicks through onButtonClick.
  void InjectionFunc(const Injection& injection);
  void CommonButtonClick(engine::Handle<engine::SceneObject> object);
  void CommonCallBack(const std::string& name);
  void AddTrigger(const std::string& objectName, int eventType, const engine::Action<engine::BaseEventData&>& action);

  void RunAnim(const std::string& clip, engine::Action<std::string> end, float speed, bool breakOthers);
  void RunAnimEnd(const std::string& text);
  void setAnimSpeed(const std::string& clip, float speed);
  void AddAnimEvent(engine::Action<std::string> end) { animEndFunc = std::move(end); }
  void ResetAnimState();
  /// The named state of the named object's clip component; none when it has no such component.
  engine::Ref<engine::AnimationState> FindAnimationState(const std::string& objectName, const std::string& stateName);

  using SkeletonAction = engine::Action<engine::Ref<engine::TrackEntry>>;
  /// Makes `action` the one completion action that this component keeps on the skeleton: it hears every entry of
  /// any track that completes. The actions registered earlier through this component are taken off.
  void SkeletonCompleteEvent(engine::Handle<engine::SkeletonAnimation> state, SkeletonAction action);

  void RegistLanguageChanged(engine::Action<int> callback) { onLanguageChanged = std::move(callback); }
  void UseFingersSliding(engine::Action<bool> callback) { FingerSliding = std::move(callback); }
  /// Gives the particle renderers and UI sorting orders of the object and all below it the order.
  static void SetParticleSystemRendererOrder(engine::SceneObject& object, int order);

  int itag = 0;
  engine::Handle<engine::Animation> anim;
  Click onButtonClick;
  engine::Action<std::string> animEndFunc;
  engine::Action<int> onLanguageChanged;
  engine::Action<bool> FingerSliding;
  bool injectionFlag = false;
  std::vector<std::string> atlasLoadeds;
  /// Per skeleton, what takes this component's completion handlers off it again.
  std::vector<std::pair<engine::Handle<engine::SkeletonAnimation>, std::vector<engine::Action<>>>>
      mSkeletonCompleteEventActions;

 private:
  void Awake() override { UiDirObj(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnAtlasRequested(const std::string& atlasName, engine::SpriteAtlas::Answer answer);
  template <class T>
  engine::Handle<T> Find(const std::string& name);

  Names uiDirObj_;
  /// The names in the order in which the walk first met them.
  std::vector<std::string> order_;
  bool indexed_ = false;
};

}  // namespace pz::framework
