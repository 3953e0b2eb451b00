#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Value.h"
#include "engine/reflect/Type.h"
#include "reacthost/runtime/SimpleHostModule.h"

namespace engine {
struct MethodInfo;
}  // namespace engine

namespace reacthost {

class BaseView;
class BaseViewManager;
class Promise;
class ReactSimpleShadowNode;

/// The declaration of a prop setter: its JavaScript name and what a null value gives. Without a default, null gives
/// the empty value of the setter's type: false, 0, "", an empty list or map.
struct ReactProp {
  std::string name;
  engine::Value defaultValue;
};

/// One prop setter: the declaration, the registry's type of its value and the registered method, which takes the
/// view and a value that BaseViewManager has prepared for that type (see UpdateProperties) and converted as the
/// registry does.
struct PropSetter {
  ReactProp declaration;
  const engine::Type* type = nullptr;
  const engine::MethodInfo* method = nullptr;
};

using PropSetters = std::map<std::string, PropSetter, std::less<>>;

/// Makes, changes, places and commands the views of one kind, and declares their props and direct events to
/// JavaScript. One instance of each manager exists per page. Main thread only.
class ViewManager : public SimpleHostModule {
 public:
  virtual void UpdateProperties(BaseView& view, const engine::Value& props) = 0;
  virtual engine::Ref<BaseView> CreateView() = 0;
  virtual const PropSetters& GetPropSetters() const = 0;
  virtual const engine::ValueMap& GetFlexProps() const = 0;
  /// Event name -> {"registrationName": event name}.
  virtual engine::Value GetExportedCustomDirectEventTypeConstants() const = 0;
  virtual std::shared_ptr<ReactSimpleShadowNode> CreateShadowNode(int32_t tag) = 0;
  virtual void UpdateLayout(BaseView& view, int32_t x, int32_t y, int32_t width, int32_t height) = 0;
  /// `promise` is null when JavaScript asked for none.
  virtual void ReceiveCommand(BaseView& view, const std::string& command, const engine::ValueList& args,
                              engine::Ref<Promise> promise) = 0;
};

}  // namespace reacthost
