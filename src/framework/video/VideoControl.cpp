/*
 * Drives a video player and the image that shows it. VideoPlay resets the fade, resolves the path
 * and starts or prepares the player; the player's events then come back through the handlers
 * subscribed in Awake. These funnel into EventOfVideo, which decides what reaches onPlayFinish.
 * Update runs the delay and the fade on its own clock, independent of whether the player is ready.
 */
#include "framework/video/VideoControl.h"

#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"

namespace pz::framework {

void VideoControl::Reflect(engine::Class<VideoControl>& type) {
  type.Field("vedio", &VideoControl::vedio)
      .Field("vedio_hgui", &VideoControl::vedio_hgui)
      .Field("onPlayFinish", &VideoControl::onPlayFinish)
      .Field("m_black", &VideoControl::m_black)
      .Field("m_white", &VideoControl::m_white)
      .Field("changeTime", &VideoControl::changeTime)
      .Field("curTime", &VideoControl::curTime)
      .Field("delayTime", &VideoControl::delayTime)
      .Method("RegisterPlayFinish", &VideoControl::RegisterPlayFinish)
      .Method("VideoPlay", &VideoControl::VideoPlay)
      .Method("EventOfVideo", &VideoControl::EventOfVideo);
}

void VideoControl::Awake() {
  vedio = GetComponentInChildren<engine::VideoPlayer>(true);
  vedio_hgui = GetComponentInChildren<engine::RawImage>(true);
  // Without a player nothing is subscribed, and VideoPlay returns at once without calling
  // onPlayFinish.
  if (!vedio) return;
  vedio->prepareCompleted.Add({this, &VideoControl::OnPrepared});
  vedio->errorReceived.Add({this, &VideoControl::OnError});
  vedio->loopPointReached.Add({this, &VideoControl::OnFinished});
}

void VideoControl::OnDestroy() { onPlayFinish = {}; }

void VideoControl::VideoPlay(int type, const std::string& filePath, bool autoPlay, float delay) {
  if (!vedio) return;
  curTime = 0;
  delayTime = delay;
  // Covers the surface at once, so the picture stays black until the delay has passed and the fade
  // begins.
  SetTint(m_black);
  const std::string& folder =
      type == 2 ? engine::Application::PersistentFolder() : engine::Application::ReadOnlyFolder();
  // The path comes from a script: it may name a file of that folder and nothing else.
  const std::optional<std::string> path = engine::Confine(folder, filePath);
  // A refused path is treated as a failed load, and onPlayFinish is called before VideoPlay
  // returns.
  if (!path) return EventOfVideo(vedio, VideoEvent::Error, kLoadFailed);
  vedio->Stop();
  vedio->url = *path;
  if (autoPlay) {
    vedio->Play();
  } else {
    // Preparing does not lead to playback here: OnPrepared only assigns the texture, so whoever
    // passes autoPlay as false has to start the player.
    vedio->Prepare();
  }
}

void VideoControl::EventOfVideo(engine::Handle<engine::VideoPlayer>, VideoEvent kind, int errorCode) {
  if (kind == VideoEvent::FinishedPlaying) {
    if (onPlayFinish) onPlayFinish(1);
    return;
  }
  // An event counts as a failure if its kind is Error, whatever the code, or if another kind
  // carries a nonzero code. Prepared and Started without a code end here silently.
  if (kind != VideoEvent::Error && errorCode == kNoError) return;
  if (onPlayFinish) onPlayFinish(1);
  engine::Log::Warning("video error {}", errorCode);
}

void VideoControl::OnPrepared(engine::VideoPlayer& player) {
  // The texture is fetched on this event, when the player has finished preparing the video.
  if (vedio_hgui) vedio_hgui->SetTexture(player.GetTexture());
  EventOfVideo(player, VideoEvent::Prepared, kNoError);
}

void VideoControl::OnError(engine::VideoPlayer& player, std::string) {
  EventOfVideo(player, VideoEvent::Error, player.LastFailure() == "decode" ? kDecodeFailed : kLoadFailed);
}

void VideoControl::OnFinished(engine::VideoPlayer& player) {
  // A looping video reaches this point on each round, so it never reports an end.
  if (!player.isLooping) EventOfVideo(player, VideoEvent::FinishedPlaying, kNoError);
}

void VideoControl::SetTint(engine::Color color) {
  if (vedio_hgui) vedio_hgui->SetColor(color);
}

void VideoControl::Update() {
  // The frame that uses up the delay still returns, so the fade starts on the following one.
  if (delayTime > 0) {
    delayTime -= engine::Time::DeltaTime();
    return;
  }
  if (curTime >= changeTime) return;
  // The cap makes the last step land exactly on changeTime, which gives full white and ends the
  // updates. With 0.3 and frames of 0.2 seconds, the blend is two thirds, then 1.
  curTime = std::min(changeTime, curTime + engine::Time::DeltaTime());
  SetTint(engine::Lerp(m_black, m_white, changeTime > 0 ? curTime / changeTime : 1));
}

}  // namespace pz::framework
