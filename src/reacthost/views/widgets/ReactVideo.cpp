/*
 * Plays a video through the engine's player and reports its course to JavaScript. Props and
 * commands declared by the manager reach the view through AsVideo and end in methods that act on
 * the player, the audio source or both. In the other direction, the player's callbacks and a
 * helper component that runs every frame become direct events sent under the view's id. There is
 * no target texture until SetLayout first runs, which hands the same one to the player that fills
 * it and to the image that shows it.
 */
#include "reacthost/views/widgets/ReactVideo.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/base/Error.h"
#include "engine/reflect/Class.h"
#include "engine/render/Texture.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/runtime/ZevHost.h"
#include "reacthost/views/widgets/WidgetEvents.h"

namespace reacthost {
namespace {

using engine::Value;

// Both ends are allowed: a volume of 1 passes, while 1.5 is logged and refused. A NaN fails the
// comparisons and is refused as well. Callers return on false, so the previous setting stays in
// force.
bool InRange(float value, float least, float most, const char* what) {
  if (value >= least && value <= most) return true;
  ZevHost::LogIfAny(fmt::format("{} {} is not in the right range, return", what, value));
  return false;
}

// Takes a handle because the view may be destroyed during the frame it waits; a player that is
// gone by then resolves as false. The state is read after the wait, so the answer is that of the
// next frame and not of the moment of the request.
engine::Routine ResolvePlayingNextFrame(engine::Handle<engine::VideoPlayer> player, engine::Ref<Promise> promise) {
  co_await engine::NextFrame();
  promise->Resolve(player && player->IsPlaying());
}

}  // namespace

// VideoEventHelper

void VideoEventHelper::Reflect(engine::Class<VideoEventHelper>& type) {
  type.Field("isInited", &VideoEventHelper::isInited);
}

// Update does nothing until this has run, so the component can be added first and bound to its
// view afterwards.
void VideoEventHelper::Init(engine::Handle<ReactVideo> video) {
  rVideo = video;
  isInited = true;
}

void VideoEventHelper::Update() {
  if (rVideo && isInited) rVideo->PlayProgress();
}

// ReactVideo

ReactVideo::ReactVideo(const std::string& name) : realGameObject(engine::SceneObject::Create(name)) {
  freshRate = 10;
  realGameObject->AddComponent<engine::RectTransform>();
  engine::VideoPlayer& player = realGameObject->AddComponent<engine::VideoPlayer>();
  engine::AudioSource& audio = realGameObject->AddComponent<engine::AudioSource>();
  rawImage = &realGameObject->AddComponent<engine::RawImage>();
  videoPlayer = &player;
  audioSource = &audio;
  // Neither component may start on its own; playback begins with Play.
  player.playOnAwake = false;
  audio.playOnAwake = false;
  // Track 0 is also the index that SetVolume and SetMuted use for direct output, so both sound
  // paths concern the same track.
  player.SetTargetAudioSource(0, &audio);

  // The callbacks capture a handle and test it, because the player may still raise an event when
  // the view is gone.
  const engine::Handle<ReactVideo> self(this);
  player.started.Add(engine::Action<engine::VideoPlayer&>([self](engine::VideoPlayer&) {
    if (self) self->OnEvent(ReactVideoManager::sStarEventName, std::nullopt);
  }));
  player.errorReceived.Add(
      engine::Action<engine::VideoPlayer&, std::string>([self](engine::VideoPlayer&, std::string message) {
        if (!self) return;
        std::optional<Value> payload;
        // An error without text is sent with no payload at all, not with an empty "value".
        if (!message.empty()) {
          payload = Value::Map();
          payload->Set("value", message);
        }
        self->OnEvent(ReactVideoManager::sErrorEventName, payload);
      }));
  player.seekCompleted.Add(engine::Action<engine::VideoPlayer&>([self](engine::VideoPlayer&) {
    if (self) self->OnEvent(ReactVideoManager::sSeekedEventName, std::nullopt);
  }));
  player.loopPointReached.Add(engine::Action<engine::VideoPlayer&>([self](engine::VideoPlayer&) {
    if (self) self->OnEvent(ReactVideoManager::sLoopPointEventName, std::nullopt);
  }));

  VideoEventHelper& helper = realGameObject->AddComponent<VideoEventHelper>();
  helper.Init(self);
  eventHelper = &helper;
}

// The result is a reference, so a missing object has to end in a failure, which names the view's
// id.
engine::SceneObject& ReactVideo::GetGameObject() {
  if (!realGameObject) engine::Fail("view {} has been destroyed", id);
  return *realGameObject;
}

// The texture is no component of the scene object and has to be destroyed separately. Clearing rt
// keeps a second call from destroying it again.
void ReactVideo::Destroy() {
  if (realGameObject) engine::Destroy(realGameObject);
  if (rt) {
    engine::Destroy(rt.Get());
    rt = nullptr;
  }
}

void ReactVideo::SetLayout(int32_t x, int32_t y, int32_t width, int32_t height) {
  SimpleBaseView::SetLayout(x, y, width, height);
  // Twice the view's size, within the largest texture, so that a view of more than half of that still plays.
  const auto target = [](int32_t side) {
    // Doubling in 64 bits cannot overflow, as it could in 32 for a very large side. A side of 300
    // gives 600, and a negative one gives 0.
    return static_cast<int>(std::clamp<int64_t>(int64_t{side} * 2, 0, engine::Bitmap::kLargestSide));
  };
  const int targetWidth = target(width), targetHeight = target(height);
  if (rt) {
    // A layout that only moves the view ends here and keeps the texture, with the picture in it.
    if (rt->Width() == targetWidth && rt->Height() == targetHeight) return;
    engine::Destroy(rt.Get());
  }
  // The player writes its pictures into the texture's pixels, so the target is a plain RGBA texture.
  rt = engine::New<engine::Texture>(targetWidth, targetHeight, engine::TextureFormat::RGBA32, false);
  // Player and image have to switch together: the previous texture has just been destroyed, and
  // the image shows only what the player writes into the shared one.
  if (videoPlayer) videoPlayer->targetTexture = rt;
  if (rawImage) rawImage->SetTexture(rt);
}

engine::VideoPlayer* ReactVideo::Player() {
  if (!videoPlayer) ZevHost::LogIfAny("videoPlayer is null, return");
  return videoPlayer.Get();
}

void ReactVideo::SetSource(const std::string& url) {
  engine::VideoPlayer* player = Player();
  if (!player) return;
  player->url = url;
  ZevHost::LogIfAny("videoPlayer url is: " + player->url);
}

void ReactVideo::SetRate(float rate) {
  engine::VideoPlayer* player = Player();
  if (!player || !InRange(rate, 0, 10, "rate")) return;
  // A player that cannot change its speed keeps the present one, without a log line.
  if (player->CanSetPlaybackSpeed()) player->SetPlaybackSpeed(rate);
}

// Sets both sound paths, so the volume holds whichever output mode is chosen. The direct path
// comes first and is set even when the audio source is missing.
void ReactVideo::SetVolume(float volume) {
  engine::VideoPlayer* player = Player();
  if (!player || !InRange(volume, 0, 1, "volume")) return;
  player->SetDirectAudioVolume(0, volume);
  if (!audioSource) return ZevHost::LogIfAny("audioSource is null, return");
  audioSource->volume = volume;
}

void ReactVideo::SetMuted(bool muted) {
  engine::VideoPlayer* player = Player();
  if (!player) return;
  player->SetDirectAudioMute(0, muted);
  if (!audioSource) return ZevHost::LogIfAny("audioSource is null, return");
  audioSource->mute = muted;
}

void ReactVideo::SetRepeat(bool repeat) {
  engine::VideoPlayer* player = Player();
  if (!player) return;
  player->isLooping = repeat;
  if (!audioSource) return ZevHost::LogIfAny("audioSource is null, return");
  audioSource->loop = repeat;
}

void ReactVideo::SetOutPut(int32_t mode) {
  engine::VideoPlayer* player = Player();
  // This check also guards the table index below, whose entries are 0 to 2; a mode of 3 is logged
  // and never reaches the array.
  if (!player || !InRange(static_cast<float>(mode), 0, 2, "outPut")) return;
  static constexpr engine::VideoAudioOutputMode kModes[] = {engine::VideoAudioOutputMode::None,
                                                            engine::VideoAudioOutputMode::AudioSource,
                                                            engine::VideoAudioOutputMode::Direct};
  player->audioOutputMode = kModes[mode];
}

void ReactVideo::SetResizeMode(int32_t mode) {
  engine::VideoPlayer* player = Player();
  if (!player || !InRange(static_cast<float>(mode), 0, 5, "resizeMode")) return;
  // The number becomes the enumerator unchanged, so the values JavaScript sends depend on the
  // order of the engine's enum.
  player->aspectRatio = static_cast<engine::VideoAspectRatio>(mode);
}

// The lower bound of 1 keeps PlayProgress from taking a remainder by zero. The running index is
// not reset: at index 7, a new rate of 5 makes the next one 8 % 5 = 3.
void ReactVideo::SetFreshRate(int32_t rate) {
  if (!InRange(static_cast<float>(rate), 1, 30, "freshRate")) return;
  freshRate = rate;
}

// A player that cannot seek ignores the request. The end of a seek is reported by the
// seekCompleted callback, not from here.
void ReactVideo::Seek(double seconds) {
  engine::VideoPlayer* player = Player();
  if (player && player->CanSeek()) player->SetTime(static_cast<float>(seconds));
}

void ReactVideo::Play() {
  engine::VideoPlayer* player = Player();
  if (!player) return;
  // An unprepared player is started by its prepareCompleted callback, which is subscribed before
  // Prepare is called so that the completion cannot be missed.
  if (player->IsPrepared()) return player->Play();
  // Each of these stays subscribed, so a later preparation of the same player plays too.
  player->prepareCompleted.Add(
      engine::Action<engine::VideoPlayer&>([](engine::VideoPlayer& prepared) { prepared.Play(); }));
  player->Prepare();
}

void ReactVideo::Pause() {
  if (engine::VideoPlayer* player = Player()) player->Pause();
}

void ReactVideo::Stop() {
  if (engine::VideoPlayer* player = Player()) player->Stop();
}

bool ReactVideo::IsPlaying() const { return videoPlayer && videoPlayer->IsPlaying(); }

void ReactVideo::PlayProgress() {
  if (!IsPlaying() || freshRate <= 0) return;
  // Only playing frames count. With a rate of 10 and the index at 0, nine frames send nothing and
  // the tenth wraps to 0 and sends.
  freshIndx = (freshIndx + 1) % freshRate;
  if (freshIndx != 0) return;
  const Value payload = Value::Map();
  payload.Set("currentTime", static_cast<float>(videoPlayer->GetTime()));
  const float rate = videoPlayer->FrameRate();
  // The length in seconds is frames over frame rate: 300 frames at 30 a second give 10. A frame
  // rate of 0 gives 0 instead of a division by zero.
  payload.Set("playableDuration", rate > 0 ? static_cast<float>(videoPlayer->FrameCount()) / rate : 0.0f);
  SendViewEvent(id, ReactVideoManager::sOnProgress, payload);
}

void ReactVideo::OnEvent(const char* eventName, std::optional<Value> payload) {
  ZevHost::LogIfAny(fmt::format("OnEvent eventName {}", eventName));
  SendViewEvent(id, eventName, std::move(payload));
}

// ReactVideoManager

namespace {

ReactVideo& AsVideo(BaseView& view) { return ViewAs<ReactVideo>(view, ReactVideoManager::sReactVideoName); }

}  // namespace

void ReactVideoManager::Reflect(engine::Class<ReactVideoManager>& type) {
  using M = ReactVideoManager;
  type.NotConstructible();
  DeclareProp(type, "source", &M::setSource);
  DeclareProp(type, "rate", &M::setRate);
  DeclareProp(type, "volume", &M::setVolume);
  DeclareProp(type, "muted", &M::setMuted);
  DeclareProp(type, "repeat", &M::setRepeat);
  DeclareProp(type, "outPut", &M::setOutPut);
  DeclareProp(type, "resizeMode", &M::setResizeMode);
  DeclareProp(type, "freshRate", &M::setFreshRate);
}

ReactVideoManager::ReactVideoManager() {
  DeclareCommand("seek", [](BaseView& view, const engine::ValueList& args, engine::Ref<Promise>) {
    // The arguments come from JavaScript, so their count is checked before the first one is read.
    if (args.size() != 1 || !args[0].IsNumber()) engine::Fail("seek takes the time in seconds");
    AsVideo(view).Seek(args[0].AsDouble());
  });
  DeclareCommand("play", [](BaseView& view, const engine::ValueList&, engine::Ref<Promise>) { AsVideo(view).Play(); });
  DeclareCommand("pause",
                 [](BaseView& view, const engine::ValueList&, engine::Ref<Promise>) { AsVideo(view).Pause(); });
  DeclareCommand("stop", [](BaseView& view, const engine::ValueList&, engine::Ref<Promise>) { AsVideo(view).Stop(); });
  DeclareCommand("isPlaying", [](BaseView& view, const engine::ValueList&, engine::Ref<Promise> promise) {
    // The promise is the only way to return the answer, so a call without one fails before a
    // routine is started.
    if (!promise) engine::Fail("isPlaying takes a promise");
    ZevHost* host = ZevHost::Current();
    if (host) host->StartPageRoutine(ResolvePlayingNextFrame(AsVideo(view).GetPlayer(), std::move(promise)));
  });
}

// These are the same constants that the player callbacks and PlayProgress send with; a name sent
// but not listed here would not be exported.
engine::Value ReactVideoManager::GetExportedCustomDirectEventTypeConstants() const {
  return ExportEvents({sOnProgress, sStarEventName, sErrorEventName, sSeekedEventName, sLoopPointEventName});
}

void ReactVideoManager::setSource(BaseView& view, const std::string& url) { AsVideo(view).SetSource(url); }
void ReactVideoManager::setRate(BaseView& view, float rate) { AsVideo(view).SetRate(rate); }
void ReactVideoManager::setVolume(BaseView& view, float volume) { AsVideo(view).SetVolume(volume); }
void ReactVideoManager::setMuted(BaseView& view, bool muted) { AsVideo(view).SetMuted(muted); }
void ReactVideoManager::setRepeat(BaseView& view, bool repeat) { AsVideo(view).SetRepeat(repeat); }
void ReactVideoManager::setOutPut(BaseView& view, int32_t mode) { AsVideo(view).SetOutPut(mode); }
void ReactVideoManager::setResizeMode(BaseView& view, int32_t mode) { AsVideo(view).SetResizeMode(mode); }
void ReactVideoManager::setFreshRate(BaseView& view, int32_t rate) { AsVideo(view).SetFreshRate(rate); }

engine::Ref<BaseView> ReactVideoManager::createViewInstance() { return engine::New<ReactVideo>(sReactVideoName); }

}  // namespace reacthost
