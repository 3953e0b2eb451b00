/*
 * Connects a text node to the layout engine: font props are folded into the settings, and the
 * engine calls back for a size, which the subclass works out. FitSettingsTo prepares those
 * settings for a given size offer, so it has to run before they are used to measure.
 */
#include "reacthost/views/ReactTextLikeShadowNode.h"

#include <cmath>

#include "reacthost/runtime/ZevHost.h"
#include "reacthost/views/HostUtils.h"
#include "reacthost/views/TextHelper.h"

namespace reacthost {
namespace {

// A layout engine's size that is not a number means "unbounded": the generator takes 0 for that.
float Extent(float size, engine::FlexMeasureMode mode) {
  return mode == engine::FlexMeasureMode::Undefined || std::isnan(size) ? 0 : size;
}

}  // namespace

ReactTextLikeShadowNode::ReactTextLikeShadowNode(int32_t tag)
    : ReactSimpleShadowNode(tag), settings(TextHelper::GetZevDefaultGenerationSettings()) {
  // The lambda holds a bare pointer to this node, which also owns the layout node that keeps the
  // lambda.
  LayoutNode().SetMeasureFunction(
      [this](float width, engine::FlexMeasureMode widthMode, float height, engine::FlexMeasureMode heightMode) {
        return TextMeasureFunction(width, widthMode, height, heightMode);
      });
}

engine::ValueMap ReactTextLikeShadowNode::UpdateFlexNodePropsAndGetOtherProps(const engine::Value& props) {
  // The base takes the layout props out first, so the font step sees just what is left, and the
  // caller gets what neither used.
  engine::ValueMap others = ReactSimpleShadowNode::UpdateFlexNodePropsAndGetOtherProps(props);
  bool dirty = false;
  engine::ValueMap rest = HostUtils::FontStyleHelp(dirty, others, settings);
  if (dirty) LayoutNode().MarkDirty();
  return rest;
}

void ReactTextLikeShadowNode::FitSettingsTo(float width, engine::FlexMeasureMode widthMode, float height,
                                            engine::FlexMeasureMode heightMode) {
  settings.generationExtents = {Extent(width, widthMode), Extent(height, heightMode)};
  // Stays 1 for a non-dynamic font when either size is 0 or less, which also avoids a division by
  // zero.
  float scale = 1;
  if (!settings.font || settings.font->dynamic) {
    ZevHost* host = ZevHost::Current();
    scale = host ? host->PageCanvasScaleFactor() : 1;
  } else if (settings.font->fontSize > 0 && settings.fontSize > 0) {
    // A font made at 21 with settings at 14 gives 1.5; the casts keep the fraction.
    scale = static_cast<float>(settings.font->fontSize) / static_cast<float>(settings.fontSize);
  }
  settings.scaleFactor = scale;
}

}  // namespace reacthost
