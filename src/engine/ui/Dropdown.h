#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

/// Shows its chosen option and, when clicked, a list of all of them made from its template.
///
/// The template holds a toggle named "Item" somewhere below it, with a text "Item Label"; CreateDefault makes one
/// with the usual parts.
class Dropdown final : public Selectable, public PointerClickHandler, public SubmitHandler, public CancelHandler {
 public:
  static void Reflect(Class<Dropdown>& type);

  struct OptionData final : Record {
    static void Reflect(Class<OptionData>& type);

    std::string text;
    Ref<Sprite> image;
  };

  /// A dropdown with "Label", "Arrow" and an inactive "Template" holding "Viewport"/"Content"/"Item" (with "Item
  /// Background", "Item Checkmark" and "Item Label") and a "Scrollbar".
  static Dropdown& CreateDefault(Handle<Transform> parent);

  int Value() const { return value_; }
  /// Clamped to the options; raises onValueChanged when it changes.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  void RefreshShownValue();
  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }

  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit(BaseEventData& data) override;
  void OnCancel(BaseEventData& data) override;

  Handle<RectTransform> templateRect;
  Handle<Text> captionText;
  Handle<Image> captionImage;
  Handle<Text> itemText;
  Handle<Image> itemImage;
  std::vector<Ref<OptionData>> options;
  Event<int> onValueChanged;

 private:
  void OnDisable() override;
  void OnDestroy() override { Hide(); }
  void Set(int value, bool notify);
  void Choose(int index);

  int value_ = 0;
  Handle<SceneObject> list_;
  Handle<SceneObject> blocker_;
};

}  // namespace engine
