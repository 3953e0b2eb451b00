/*
 * Draws fog of war as a chain of full-picture blits. The mask is blurred through temporary targets
 * into current_, while last_ keeps the mask that the fade starts from; the effect material then
 * lays both over the source picture, mixed by the fade. SetFade only marks a restart, and the next
 * RenderFogOfWar carries it out before current_ is overwritten.
 */
#include "engine/render/FogRenderer.h"

#include <algorithm>

#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

constexpr PropertyId kFogTexture = "_FogTex";
constexpr PropertyId kLastFogTexture = "_LastFogTex";
constexpr PropertyId kFogColor = "_FogOfWarColor";
constexpr PropertyId kMixValue = "_MixValue";
constexpr PropertyId kFogRect = "_FogRect";
constexpr PropertyId kOffset = "_Offset";
constexpr PropertyId kClipToWorld[] = {"_ClipToWorld0", "_ClipToWorld1", "_ClipToWorld2", "_ClipToWorld3"};

Ref<Material> MaterialOf(const Ref<Shader>& shader) { return shader ? New<Material>(shader) : nullptr; }

/// A target of the mask's size, made again when the size changes.
void Fit(Ref<RenderTexture>& target, const Texture& mask) {
  if (!target || target->Width() != mask.Width() || target->Height() != mask.Height()) {
    target = New<RenderTexture>(mask.Width(), mask.Height(), 0);
    target->wrapMode = WrapMode::Clamp;
  }
}

}  // namespace

FogRenderer::FogRenderer(Ref<Shader> effect, Ref<Shader> blur, Ref<Shader> minimap, Vector3 centre, float xSize,
                         float zSize, Color fogColor, float blurOffset, int blurPasses)
    : effect_(MaterialOf(effect)),
      blur_(MaterialOf(blur)),
      minimap_(MaterialOf(minimap)),
      begin_(centre - Vector3{xSize / 2, 0, zSize / 2}),
      xSize_(xSize),
      zSize_(zSize),
      fogColor_(fogColor),
      blurOffset_(blurOffset),
      blurPasses_(std::max(blurPasses, 0)) {}

void FogRenderer::SetFade(float fade) {
  // Going from 0.1 back to 0 marks a restart; an equal or rising value only moves the fade on.
  if (fade < fade_) restart_ = true;
  fade_ = fade;
}

void FogRenderer::RenderFogOfWar(const Camera& camera, const Ref<Texture>& mask, const Ref<Texture>& source,
                                 const Ref<RenderTexture>& destination) {
  // Without an effect, a source or a usable mask the picture passes through unfogged, and a
  // pending restart stays pending.
  if (!effect_ || !mask || !source || mask->Width() == 0 || mask->Height() == 0) {
    if (source && source.Get() != destination.Get()) Graphics::Blit(source, destination);
    return;
  }
  // Read before Fit, which fills current_ and would hide that nothing was drawn yet.
  const bool first = !current_;
  Fit(current_, *mask);
  Fit(last_, *mask);
  // The fade starts from what was shown, so the old mask is kept before the new one is drawn.
  if (restart_ && !first) Graphics::Blit(current_, last_);
  Ref<Texture> blurred = mask;
  Ref<RenderTexture> spare;
  for (int pass = 0; blur_ && pass < blurPasses_; ++pass) {
    const Ref<RenderTexture> target = RenderTexture::GetTemporary(mask->Width(), mask->Height());
    // The offset widens with each pass: a blurOffset_ of 1.5 gives 1.5, 3 and 4.5.
    blur_->SetFloat(kOffset, blurOffset_ * static_cast<float>(pass + 1));
    Graphics::Blit(blurred, target, blur_, 0);
    // The previous pass's target was the input of the blit above, so it can go back only now.
    if (spare) RenderTexture::ReleaseTemporary(spare);
    blurred = spare = target;
  }
  Graphics::Blit(blurred, current_);
  if (spare) RenderTexture::ReleaseTemporary(spare);
  // With no earlier mask to fade from, both targets get the same one and the mix shows no change.
  if (first) Graphics::Blit(current_, last_);
  restart_ = false;

  effect_->SetTexture(kFogTexture, current_);
  effect_->SetTexture(kLastFogTexture, last_);
  effect_->SetColor(kFogColor, fogColor_);
  effect_->SetFloat(kMixValue, fade_);
  // The rectangle's corner and inverse size: 50 units give 0.02, and a size of zero gives 0
  // instead of a division by zero.
  effect_->SetVector(kFogRect, {begin_.x, begin_.z, xSize_ > 0 ? 1 / xSize_ : 0, zSize_ > 0 ? 1 / zSize_ : 0});
  const Matrix4 clipToWorld = (camera.Projection() * camera.WorldToCamera()).Inverse();
  for (int column = 0; column < 4; ++column) {
    const Vector4& c = clipToWorld.columns[column];
    effect_->SetVector(kClipToWorld[column], {c.x, c.y, c.z, c.w});
  }
  Graphics::Blit(source, destination, effect_, 0);

  if (minimap_) {
    Fit(minimapMask_, *mask);
    Graphics::Blit(current_, minimapMask_, minimap_, 0);
  }
}

// Dropping effect_ makes later RenderFogOfWar calls only copy the source.
void FogRenderer::Release() {
  current_ = last_ = minimapMask_ = nullptr;
  effect_ = blur_ = minimap_ = nullptr;
}

void FogRenderer::Reflect(Class<FogRenderer>& type) {
  type.Constructor<Ref<Shader>, Ref<Shader>, Ref<Shader>, Vector3, float, float, Color, float, int>()
      .Property("fade", &FogRenderer::Fade, &FogRenderer::SetFade)
      .Property("minimapMask", &FogRenderer::MinimapMask)
      .Method("RenderFogOfWar", &FogRenderer::RenderFogOfWar)
      .Method("Release", &FogRenderer::Release);
}

}  // namespace engine
