#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "reacthost/views/BaseView.h"
#include "reacthost/views/BaseViewManager.h"

namespace engine {
class AudioSource;
class RawImage;
class Texture;
class VideoPlayer;
}  // namespace engine

namespace reacthost {

class ReactVideo;

/// Tells its video view of each frame, for the progress events.
class VideoEventHelper final : public engine::Component {
 public:
  static void Reflect(engine::Class<VideoEventHelper>& type);

  void Init(engine::Handle<ReactVideo> video);

  engine::Handle<ReactVideo> rVideo;
  bool isInited = false;

 private:
  void Update() override;
};

/// "ZevVideo": a video played by the engine's player into a target texture twice the view's size, shown by a raw
/// image, its sound through an audio source or straight out. Start, errors, seeks, the end and progress go to
/// JavaScript as direct events.
class ReactVideo final : public SimpleBaseView {
 public:
  explicit ReactVideo(const std::string& name);

  engine::SceneObject& GetGameObject() override;
  /// The object goes with its components, then the target texture.
  void Destroy() override;
  /// Places the view and draws into a target texture of twice its size, made again when the size changed.
  void SetLayout(int32_t x, int32_t y, int32_t width, int32_t height) override;

  void SetSource(const std::string& url);
  /// 0 to 10.
  void SetRate(float rate);
  /// 0 to 1.
  void SetVolume(float volume);
  void SetMuted(bool muted);
  void SetRepeat(bool repeat);
  /// 0 none, 1 through the audio source, 2 straight out.
  void SetOutPut(int32_t mode);
  /// 0 no scaling, 1 fit vertically, 2 fit horizontally, 3 fit inside, 4 fit outside, 5 stretch.
  void SetResizeMode(int32_t mode);
  /// 1 to 30 frames between progress events.
  void SetFreshRate(int32_t rate);

  void Seek(double seconds);
  /// Plays when prepared; otherwise prepares, and plays when that completes.
  void Play();
  void Pause();
  void Stop();
  bool IsPlaying() const;
  /// Every freshRate-th playing frame sends "onProgress".
  void PlayProgress();

  engine::Handle<engine::VideoPlayer> GetPlayer() const { return videoPlayer; }
  engine::Handle<engine::AudioSource> GetAudioSource() const { return audioSource; }
  engine::Ref<engine::Texture> GetTarget() const { return rt; }

  int32_t freshRate = 10;
  int32_t freshIndx = 0;

 private:
  /// The player, or none after logging that it is missing.
  engine::VideoPlayer* Player();
  void OnEvent(const char* eventName, std::optional<engine::Value> payload);

  engine::Handle<engine::SceneObject> realGameObject;
  engine::Handle<engine::VideoPlayer> videoPlayer;
  engine::Handle<engine::AudioSource> audioSource;
  engine::Handle<engine::RawImage> rawImage;
  engine::Handle<VideoEventHelper> eventHelper;
  engine::Ref<engine::Texture> rt;
};

class ReactVideoManager final : public BaseViewManager {
 public:
  static void Reflect(engine::Class<ReactVideoManager>& type);
  static constexpr const char* sReactVideoName = "ZevVideo";
  static constexpr const char* sStarEventName = "onPlay";
  static constexpr const char* sErrorEventName = "onError";
  static constexpr const char* sSeekedEventName = "onSeek";
  static constexpr const char* sLoopPointEventName = "onEnd";
  static constexpr const char* sOnProgress = "onProgress";

  ReactVideoManager();

  std::string GetName() const override { return sReactVideoName; }
  engine::Value GetExportedCustomDirectEventTypeConstants() const override;
  void setSource(BaseView& view, const std::string& url);
  void setRate(BaseView& view, float rate);
  void setVolume(BaseView& view, float volume);
  void setMuted(BaseView& view, bool muted);
  void setRepeat(BaseView& view, bool repeat);
  void setOutPut(BaseView& view, int32_t mode);
  void setResizeMode(BaseView& view, int32_t mode);
  void setFreshRate(BaseView& view, int32_t rate);

 protected:
  engine::Ref<BaseView> createViewInstance() override;
};

}  // namespace reacthost
