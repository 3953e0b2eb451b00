#pragma once

#include <string>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {

/// The graphics device as a whole. Without one, drawing does nothing and the texts are "None".
class Graphics {
 public:
  static void Reflect(Class<Graphics>& type);

  static bool HasDevice();
  static std::string DeviceName();
  static std::string DeviceVendor();
  static std::string DeviceVersion();
  /// In MiB; 0 without a device or where the driver does not tell it.
  static int DeviceMemorySize();
  /// Since the last frame began to draw.
  static int DrawCallCount();
  /// Waits until all that was asked for has been drawn.
  static void Finish();

  /// Draws `source`, as "_MainTex", over the whole of `destination`, or of the screen: as it is, or through the
  /// material's pass of that number, or with -1 through each. Throws when both are one texture.
  static void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination,
                   const Ref<Material>& material = nullptr, int pass = -1);
  /// A thin line between two screen points, over everything, in this frame only.
  static void DrawScreenLine(Vector2 from, Vector2 to, Color color);
};

}  // namespace engine
