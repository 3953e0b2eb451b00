#pragma once

#include "engine/base/Value.h"
#include "engine/flex/FlexNode.h"

namespace reacthost {

/// Splits a view's props into layout style, written onto its layout node, and view props, which go on to its view
/// manager. Main thread only.
class FlexLayoutHelper {
 public:
  /// Writes the layout props of `props` (a map, or null for none) onto `node` and adds every other prop to
  /// `finalProps`. Border widths and a non-null "overflow" go to both. An enumerated value outside its table or an
  /// unreadable number throws, leaving the props before it applied.
  static void UpdateFlexNodeAndGetOtherProps(const engine::Value& props, engine::FlexNode& node,
                                             engine::ValueMap& finalProps);
  /// Null gives undefined, a number points, "auto" auto, "N%" a percentage; anything else is logged and undefined.
  static engine::FlexValue GetFlexValue(const engine::Value& value);
  /// Null gives 0; a numeric string is parsed; anything else throws.
  static float GetFlexFloat(const engine::Value& value);
  /// Takes the layout engine once through every style and a measured node, so that the first page does not pay
  /// for the first use.
  static void PreHotCode();
  /// The props that every view manager declares to JavaScript, with their JavaScript types.
  static const engine::ValueMap& FlexProps();
};

}  // namespace reacthost
