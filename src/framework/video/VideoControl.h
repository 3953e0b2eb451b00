#pragma once

#include <string>

#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class RawImage;
class VideoPlayer;
}  // namespace engine

namespace pz::framework {

/// Plays a video on a UI surface among its children and fades the surface in from black after a delay. The end of
/// playback and a failure both reach one callback, with 1.
class VideoControl : public engine::Component {
 public:
  static void Reflect(engine::Class<VideoControl>& type);

  /// What the player reports.
  enum class VideoEvent { Prepared = 0, Started = 1, FinishedPlaying = 2, Error = 3 };
  /// The error codes of EventOfVideo.
  static constexpr int kNoError = 0;
  static constexpr int kLoadFailed = 100;
  static constexpr int kDecodeFailed = 200;

  void RegisterPlayFinish(engine::Action<int> callback) { onPlayFinish = std::move(callback); }
  /// Type 2 names a file of the persistent folder, any other type one of the read-only folder.
  void VideoPlay(int type, const std::string& filePath, bool autoPlay, float delay);
  void EventOfVideo(engine::Handle<engine::VideoPlayer> player, VideoEvent kind, int errorCode);

  engine::Handle<engine::VideoPlayer> vedio;
  engine::Handle<engine::RawImage> vedio_hgui;
  engine::Action<int> onPlayFinish;
  engine::Color m_black{0, 0, 0, 1};
  engine::Color m_white{1, 1, 1, 1};
  float changeTime = 0.3f;
  float curTime = 0;
  float delayTime = 1;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Update() override;
  void SetTint(engine::Color color);
  void OnPrepared(engine::VideoPlayer& player);
  void OnError(engine::VideoPlayer& player, std::string message);
  void OnFinished(engine::VideoPlayer& player);
};

}  // namespace pz::framework
