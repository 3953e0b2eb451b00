#pragma once

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Camera;

/// Draws a fog map's fog over a camera's picture. Each pixel finds its point on the ground plane from the camera's
/// depth texture, so the camera needs one; the mask there, blurred, says how far the fog covers it, up to the fog
/// colour's alpha. When the mask changes, the fade takes the fog from the mask drawn before to the new one as it goes
/// from 0 to 0.1. With a minimap shader it also draws the blurred mask into a texture of the mask's size.
class FogRenderer final : public Object {
 public:
  static void Reflect(Class<FogRenderer>& type);

  /// The built-in shaders are "Hidden/FogOfWar", "Hidden/FogOfWarBlur" and "Hidden/FogOfWarMinimap". Without a blur
  /// shader the mask is not blurred; without a minimap shader there is no minimap mask.
  FogRenderer(Ref<Shader> effect, Ref<Shader> blur, Ref<Shader> minimap, Vector3 centre, float xSize, float zSize,
              Color fogColor, float blurOffset, int blurPasses);

  /// A fade below the last one starts over from the mask drawn so far.
  void SetFade(float fade);
  float Fade() const { return fade_; }
  /// Fills `destination` with `source` under the fog of `mask`, as `camera` sees it.
  void RenderFogOfWar(const Camera& camera, const Ref<Texture>& mask, const Ref<Texture>& source,
                      const Ref<RenderTexture>& destination);
  /// None without a minimap shader, or before the first drawing.
  Ref<RenderTexture> MinimapMask() const { return minimapMask_; }
  void Release();

 private:
  Ref<Material> effect_, blur_, minimap_;
  Vector3 begin_;
  float xSize_, zSize_;
  Color fogColor_;
  float blurOffset_;
  int blurPasses_;
  float fade_ = 0.1f;
  bool restart_ = false;
  /// The blurred mask, and the one that the fade starts from.
  Ref<RenderTexture> current_, last_;
  Ref<RenderTexture> minimapMask_;
};

}  // namespace engine
