/*
 * Downloads a picture in a coroutine and turns it into a sprite for a UI image. LoadWeb stores the
 * request in the component's fields and starts Load, which waits for the answer, decodes the body,
 * sets the sprite and reports the outcome through the callback.
 */
#include "assets/WebTextureLoader.h"

#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/web/WebRequest.h"

namespace pz::framework {

void WebTextureLoader::Reflect(engine::Class<WebTextureLoader>& type) {
  using Self = WebTextureLoader;
  type.Field("endEvent", &Self::endEvent)
      .Field("timeout", &Self::timeout)
      .Field("url", &Self::url)
      .Method("LoadWeb", &Self::LoadWeb);
}

void WebTextureLoader::LoadWeb(std::string webUrl, int32_t timeoutSeconds, Completion callback) {
  // Load takes no arguments and reads these fields, so they have to be set before the routine
  // starts.
  url = std::move(webUrl);
  timeout = timeoutSeconds;
  endEvent = std::move(callback);
  StartRoutine(Load());
}

engine::Routine WebTextureLoader::Load() {
  // A time-out of 0 or less waits for as long as it takes, as the request's own limit does.
  const engine::Ref<engine::WebRequest> request =
      engine::WebRequest::Send({.url = url, .timeoutSeconds = static_cast<double>(std::max(timeout, 0))});
  co_await engine::Until([&] { return request->IsDone(); });
  // The local copy keeps the callback alive while it runs, even if it calls LoadWeb again and so
  // replaces endEvent.
  const Completion done = endEvent;
  if (!request->Succeeded()) {
    engine::Log::Error(request->IsNetworkError() ? request->ErrorText()
                                                 : fmt::format("HTTP status {}", request->Status()));
    if (done) done(false);
    co_return;
  }
  const engine::Ref<engine::Texture> texture = engine::New<engine::Texture>(1, 1);
  if (!texture->LoadImage(request->Body())) {
    engine::Log::Error("not a picture: {}", url);
    // No sprite has taken the texture yet, so it is destroyed here before the failure is reported.
    engine::Destroy(texture.Get());
    if (done) done(false);
    co_return;
  }
  if (const engine::Handle<engine::Image> image = GetComponentInParent<engine::Image>()) {
    // Measured after decoding, because the texture was created as a 1 by 1 placeholder.
    const engine::Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    image->SetSprite(engine::Sprite::Create(*texture, whole, {0, 0}));
  }
  if (done) done(true);
}

}  // namespace pz::framework
