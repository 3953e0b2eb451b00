#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/reflect/Class.h"
#include "reacthost/views/ViewManager.h"

namespace engine {
class Graphic;
class Material;
class SceneObject;
}  // namespace engine

namespace reacthost {

/// The base of every view manager: the props that every view has (material, background, shadow and outline,
/// opacity, borders, clipping, transform, name, touch events), prop conversion by the registry's type of each
/// setter's value with per-prop defaults, the layout step and the "getLayout" command. A widget's manager declares its
/// own props in its Reflect with DeclareProp, and its commands in its constructor with DeclareCommand. A manager's
/// class must be registered: its props are the registered methods of its class and bases that are marked "ReactProp".
class BaseViewManager : public ViewManager {
 public:
  static void Reflect(engine::Class<BaseViewManager>& type);

  static constexpr const char* sPressInEventname = "onPressIn";
  static constexpr const char* sPressUpEventname = "onPressOut";
  static constexpr const char* sLongPressEventname = "onLongPress";
  static constexpr const char* sPressEventname = "onPress";
  static constexpr const char* sDoubleClickEventname = "onDoubleClick";
  static constexpr const char* sRegistration = "registrationName";
  static constexpr const char* sBorderRadius = "_borderRadius";
  static constexpr const char* sBorderWidth = "_borderWidth";
  static constexpr const char* sBorderStartColor = "_borderStartColor";
  static constexpr const char* sBorderEndColor = "_borderEndColor";
  static constexpr const char* sBorderTopColor = "_borderTopColor";
  static constexpr const char* sBorderBottomColor = "_borderBottomColor";

  BaseViewManager();

  /// Applies each prop in map order. An undeclared one is logged and passed over; one that fails is logged and
  /// ends the call, so the props after it are not applied. Null gives the prop's default. Otherwise a boolean, a
  /// 32-bit integer, a double, a string, a list or a map must come as one; a 64-bit integer also takes a number,
  /// rounded half to even, or numeric text; a float takes any number, narrowed, or numeric text.
  void UpdateProperties(BaseView& view, const engine::Value& props) override;
  engine::Ref<BaseView> CreateView() override { return createViewInstance(); }
  /// Found in the registry on first use.
  const PropSetters& GetPropSetters() const override;
  const engine::ValueMap& GetFlexProps() const override;
  engine::Value GetExportedCustomDirectEventTypeConstants() const override { return engine::Value::Map(); }
  std::shared_ptr<ReactSimpleShadowNode> CreateShadowNode(int32_t tag) override;
  void UpdateLayout(BaseView& view, int32_t x, int32_t y, int32_t width, int32_t height) override;
  /// A failure is logged and reported; its promise is then never settled.
  void ReceiveCommand(BaseView& view, const std::string& command, const engine::ValueList& args,
                      engine::Ref<Promise> promise) override;

  /// Sends a touch event to JavaScript: receiveEvent(tag, name, {"pageX", "pageY"}).
  static void OnEvent(BaseView& view, const std::string& eventName, engine::Vector2 position);
  /// A pointer handler that sends the event for the view. It holds the view by handle, since an event may close the
  /// page: once the view is gone it sends nothing.
  static engine::Action<engine::Vector2> PressHandler(BaseView& view, const char* eventName);
  /// The object's UI image, else its raw image, else a new clear image that takes no pointer hits.
  static engine::Graphic& getOrAddImage(engine::SceneObject& object);
  /// The graphic's border material, made from the page's "borderMaterial" when the graphic has none.
  static engine::Material& AddImageBorder(BaseView& view);

  // The base props; a widget may override a setter.
  virtual void setMaterial(BaseView& view, const std::string& name);
  virtual void setMaterialInspector(BaseView& view, const engine::ValueMap& properties);
  void setScript(BaseView& view, const engine::ValueMap& script);
  void setBackgroundImage(BaseView& view, const std::string& uri);
  virtual void setBackgroundColor(BaseView& view, int64_t color);
  void setRaycastTarget(BaseView& view, bool on);
  void setActive(BaseView& view, bool active);
  virtual void SetName(BaseView& view, const std::string& name);
  void setOpacity(BaseView& view, float opacity);
  void setShadowColor(BaseView& view, int64_t color);
  void setOutlineColor(BaseView& view, int64_t color);
  void setShadowOffset(BaseView& view, const engine::ValueMap& offset);
  void setOutlineOffset(BaseView& view, const engine::ValueMap& offset);
  void setShadowOpacity(BaseView& view, float opacity);
  void setOutlineOpacity(BaseView& view, float opacity);
  void setZIndex(BaseView& view, float zIndex);
  void setTransform(BaseView& view, const engine::ValueList& transform);
  void setTouchable(BaseView& view, const engine::ValueList& events);
  virtual void setOverflowMask(BaseView& view, const std::string& overflow);
  virtual void setOverflow(BaseView& view, const std::string& overflow);

  void getLayout(BaseView& view, engine::Ref<Promise> promise);

 protected:
  /// A command's JavaScript arguments, and the promise when JavaScript gave one.
  using Command = std::function<void(BaseView& view, const engine::ValueList& args, engine::Ref<Promise> promise)>;

  virtual engine::Ref<BaseView> createViewInstance() = 0;
  virtual std::shared_ptr<ReactSimpleShadowNode> CreateShadowNodeInstance(int32_t tag);

  /// Declares a prop in a manager's Reflect: a method hidden from scripts, named after the prop and marked
  /// "ReactProp" with that name, which takes the view and a value of a registered type; the mark "ReactPropDefault"
  /// holds what null gives when that is not the empty value of the type. A manager that overrides a setter may
  /// declare the prop again, with its own default: that declaration hides its base's.
  template <class Manager, class Setter>
  static void DeclareProp(engine::Class<Manager>& type, std::string_view name, Setter setter,
                          engine::Value defaultValue = {}) {
    type.Method(name, setter).With("ReactProp", std::string(name)).Private();
    if (!defaultValue.IsNull()) type.With("ReactPropDefault", std::move(defaultValue));
  }
  void DeclareCommand(std::string name, Command command);

 private:
  void SetProp(const PropSetter& setter, BaseView& view, const engine::Value& value);

  mutable std::optional<PropSetters> propSetters;
  std::map<std::string, Command, std::less<>> commandSetters;
};

}  // namespace reacthost
