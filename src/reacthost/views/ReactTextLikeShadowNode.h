#pragma once

#include <cstdint>

#include "engine/base/Value.h"
#include "engine/flex/FlexNode.h"
#include "engine/ui/TextGenerator.h"
#include "reacthost/views/ShadowNode.h"

namespace reacthost {

/// The shadow node of a view that shows text in a font: it folds the font props into its settings, marking the
/// layout dirty when one that changes the size came, and is a measured leaf of the layout.
class ReactTextLikeShadowNode : public ReactSimpleShadowNode {
 public:
  /// Starts from the default text settings.
  explicit ReactTextLikeShadowNode(int32_t tag);

  engine::ValueMap UpdateFlexNodePropsAndGetOtherProps(const engine::Value& props) override;
  /// The node's size for the layout.
  virtual engine::FlexSize TextMeasureFunction(float width, engine::FlexMeasureMode widthMode, float height,
                                               engine::FlexMeasureMode heightMode) = 0;

  engine::TextGenerationSettings settings;

 protected:
  /// Sets the settings' extents to the given size, 0 where it is unbounded, and their scale factor: the page
  /// canvas's for a dynamic font or none, else the font's own size over the settings' size.
  void FitSettingsTo(float width, engine::FlexMeasureMode widthMode, float height, engine::FlexMeasureMode heightMode);
};

}  // namespace reacthost
