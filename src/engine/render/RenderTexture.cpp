/*
 * Manages the pool of temporary render targets and the active target, which share one TargetState.
 * GetTemporary reuses a free target of the same size and depth or adds a new one, ReleaseTemporary
 * marks it free and notes the frame, and FreeIdleTemporaryTargets later drops those that nobody
 * took again. A target stays in the pool while it is lent out.
 */
#include "engine/render/RenderTexture.h"

#include <vector>

#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/render/FrameSteps.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

/// Temporary targets lie unused for this many frames before they are freed.
constexpr int64_t kIdleFrames = 15;

// `releasedIn` counts only while `used` is false.
struct Temporary {
  Ref<RenderTexture> texture;
  bool used = false;
  int64_t releasedIn = 0;
};

struct TargetState {
  std::vector<Temporary> pool;
  Ref<RenderTexture> active;
};

TargetState& State() { return Singleton<TargetState>(); }

}  // namespace

// Any depth above 0 becomes 24, so requests for 16 and 24 bits give the same kind of target.
RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(width, height, OnGpuOnly{}), depthBits_(depthBits > 0 ? 24 : 0) {}

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits) {
  TargetState& state = State();
  for (Temporary& temporary : state.pool) {
    const RenderTexture& texture = *temporary.texture;
    // The wanted depth is rounded as in the constructor; compared as it is, a request for 16 would
    // never match a pooled target and the pool would grow with each call.
    if (!temporary.used && texture.Width() == width && texture.Height() == height &&
        texture.DepthBits() == (depthBits > 0 ? 24 : 0)) {
      temporary.used = true;
      return temporary.texture;
    }
  }
  auto texture = New<RenderTexture>(width, height, depthBits);
  texture->name = "Temporary";
  state.pool.push_back({texture, true, 0});
  return texture;
}

// A texture that did not come from the pool matches no entry and is left alone.
void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture) {
  for (Temporary& temporary : State().pool) {
    if (temporary.texture == texture) {
      temporary.used = false;
      temporary.releasedIn = Time::FrameCount();
    }
  }
}

void FreeIdleTemporaryTargets() {
  const int64_t frame = Time::FrameCount();
  std::erase_if(State().pool, [&](const Temporary& temporary) {
    // A target released in frame 100 is still kept in frame 115, where the difference is 15, and
    // goes in frame 116.
    return !temporary.used && frame - temporary.releasedIn > kIdleFrames;
  });
}

Ref<RenderTexture> RenderTexture::Active() {
  Ref<RenderTexture>& active = State().active;
  // A destroyed target is dropped when it is next asked for, so callers get none, which means the
  // screen.
  if (active && active->IsDestroyed()) active = nullptr;
  return active;
}

void RenderTexture::SetActive(Ref<RenderTexture> target) { State().active = std::move(target); }

// The framebuffer and the depth texture go together with the colour texture, so that no
// framebuffer is left over for a texture that was discarded.
void RenderTexture::Discard() {
  Texture::Discard();
  framebuffer_.Reset();
  depthTexture_.Reset();
}

void RenderTexture::Reflect(Class<RenderTexture>& type) {
  type.Constructor<int, int, int>()
      .Defaults({0})
      .Property("depth", &RenderTexture::DepthBits)
      .Static("GetTemporary", &RenderTexture::GetTemporary)
      .Defaults({0})
      .Static("ReleaseTemporary", &RenderTexture::ReleaseTemporary)
      .StaticProperty("active", &RenderTexture::Active, &RenderTexture::SetActive)
      .Method("Release", &RenderTexture::ReleaseMemory);
}

}  // namespace engine
