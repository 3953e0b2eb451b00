#pragma once

#include <string>

#include "reacthost/views/BaseView.h"
#include "reacthost/views/BaseViewManager.h"

namespace reacthost {

/// "ZevViewWithOtherParent": puts its child views under a scene object that the game owns, found by name, and tells
/// JavaScript that object's size. Its own object stays in the page without graphics or layout.
class ReactViewWithOtherParent final : public SimpleBaseView {
 public:
  static constexpr const char* sOnLoadEndEventName = "onViewWithOtherParentLoadEnd";

  explicit ReactViewWithOtherParent(const std::string& name);

  engine::SceneObject& GetGameObject() override;
  /// The content object, which starts at the scene's top level.
  engine::SceneObject& GetContentObject() override;
  /// Destroys the own object, then the content with every child view under it.
  void Destroy() override;
  /// Sizes the content from its parent's top-left corner; x and y are ignored.
  void SetLayout(int32_t x, int32_t y, int32_t width, int32_t height) override;
  /// Moves the content under the active object of that name, keeping its local placement. When the object has a
  /// rectangle, its size as it is now goes to JavaScript a frame later. No such object changes nothing.
  void SetOtherParent(const std::string& name);

 private:
  engine::Handle<engine::SceneObject> realGameObject;
  engine::Handle<engine::SceneObject> otherParentGameObject;
};

class ReactViewWithOtherParentManager final : public BaseViewManager {
 public:
  static void Reflect(engine::Class<ReactViewWithOtherParentManager>& type);
  static constexpr const char* ReactViewName = "ZevViewWithOtherParent";

  std::string GetName() const override { return ReactViewName; }
  engine::Value GetExportedCustomDirectEventTypeConstants() const override;
  void setOtherParentName(BaseView& view, const std::string& name);

 protected:
  engine::Ref<BaseView> createViewInstance() override;
};

}  // namespace reacthost
