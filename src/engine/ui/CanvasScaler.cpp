/*
 * Turns the screen's size or density into one scale factor for the root canvas beside it: Apply
 * reads the screen, and FactorFor computes from its arguments and the settings alone.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/window/Screen.h"

namespace engine {

void CanvasScaler::Reflect(Class<CanvasScaler>& type) {
  type.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("referenceDpi", &CanvasScaler::referenceDpi)
      .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit)
      .Method("FactorFor", &CanvasScaler::FactorFor);
}

float CanvasScaler::FactorFor(Vector2 screen, float dpi) const {
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
      return scaleFactor;
    case ScaleMode::ConstantPhysicalSize:
      return referenceDpi > 0 && dpi > 0 ? dpi / referenceDpi : 1;
    case ScaleMode::ScaleWithScreenSize: {
      if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
      const float wide = screen.x / referenceResolution.x;
      const float high = screen.y / referenceResolution.y;
      // For 1600x600 against 800x600 the ratios are 2 and 1: Expand takes 1, so the canvas is
      // never smaller than the reference, and Shrink takes 2, so it is never larger.
      if (screenMatchMode == ScreenMatchMode::Expand) return std::min(wide, high);
      if (screenMatchMode == ScreenMatchMode::Shrink) return std::max(wide, high);
      // Blending logarithms lets opposite ratios cancel: 2 and 0.5 at a match of 0.5 give 1, where
      // a plain average gives 1.25.
      const float blend = LerpUnclamped(std::log2(wide), std::log2(high), Clamp01(matchWidthOrHeight));
      return std::exp2(blend);
    }
  }
  return 1;
}

void CanvasScaler::Apply() {
  const Handle<Canvas> canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->IsRootCanvas()) return;
  const Vector2Int size = Screen::Size();
  const float factor = FactorFor({static_cast<float>(size.x), static_cast<float>(size.y)}, Screen::Dpi());
  // ConstantPixelSize returns its setting unchecked, so a zero, negative or NaN factor is dropped
  // here and the canvas keeps its last one.
  if (factor > 0 && std::isfinite(factor)) canvas->SetScaleFactor(factor);
}

}  // namespace engine
