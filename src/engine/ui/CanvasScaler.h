#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Sets the scale factor of the root canvas beside it, each frame, from the screen's size or density.
class CanvasScaler final : public Component {
 public:
  static void Reflect(Class<CanvasScaler>& type);

  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  /// The factor that the settings give for a screen of that size and density.
  float FactorFor(Vector2 screen, float dpi) const;
  /// Sets the canvas's factor now.
  void Apply();

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vector2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  /// 0 matches the width, 1 the height, and between them a blend.
  float matchWidthOrHeight = 0;
  /// The density, in dots per inch, at which one unit is one pixel.
  float referenceDpi = 96;
  float referencePixelsPerUnit = 100;

 private:
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }
};

}  // namespace engine
