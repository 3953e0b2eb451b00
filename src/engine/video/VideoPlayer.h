#pragma once

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource;
class StreamVoice;
class VideoDecoder;

enum class VideoAspectRatio { NoScaling, FitVertically, FitHorizontally, FitInside, FitOutside, Stretch };
enum class VideoAudioOutputMode { None, Direct, AudioSource };

/// Plays a video file into a texture: decoded off the main thread by a module that is loaded when the first video
/// opens. Its events come on the main thread, in the frame that sees the change.
class VideoPlayer : public Component {
 public:
  static void Reflect(Class<VideoPlayer>& type);

  VideoPlayer();
  ~VideoPlayer() override;

  /// Opens `url` (a file path) and decodes the first frame; prepareCompleted follows, or errorReceived.
  void Prepare();
  /// Prepares first when needed; `started` follows once it plays.
  void Play();
  void Pause();
  /// Back to the start, and the file closed.
  void Stop();

  bool IsPrepared() const { return prepared_; }
  bool IsPlaying() const { return playing_; }
  double GetTime() const { return time_; }
  /// A seek: seekCompleted follows once the frame of that time shows. Ignored until prepared.
  void SetTime(double seconds);
  int64_t GetFrame() const;
  void SetFrame(int64_t frame);
  int64_t FrameCount() const;
  float FrameRate() const;
  double Length() const;
  bool CanSeek() const;
  bool CanSetPlaybackSpeed() const { return true; }
  float GetPlaybackSpeed() const { return playbackSpeed_; }
  /// 0 to 10; other values are clamped.
  void SetPlaybackSpeed(float speed);
  /// The texture that the frames go to: targetTexture when set, else one of the video's size.
  Ref<Texture> GetTexture() const;
  /// What the last failure was: "load" or "decode"; empty while none.
  std::string LastFailure() const { return failure_; }

  /// The player controls one sound track, track 0; other tracks are refused.
  uint16_t ControlledAudioTrackCount() const { return 1; }
  float GetDirectAudioVolume(uint16_t track) const;
  void SetDirectAudioVolume(uint16_t track, float volume);
  bool IsAudioTrackMuted(uint16_t track) const;
  void SetDirectAudioMute(uint16_t track, bool mute);
  Handle<AudioSource> GetTargetAudioSource(uint16_t track) const;
  void SetTargetAudioSource(uint16_t track, Handle<AudioSource> source);
  /// 1 when the file has a sound track that plays, else 0: known once prepared.
  uint16_t AudioTrackCount() const;

  std::string url;
  bool playOnAwake = false;
  bool isLooping = false;
  /// Replaces the player's own texture when it is RGBA; a picture of another size is fitted in by `aspectRatio`. It may
  /// be replaced while the video plays: the picture shown goes to the new one at once.
  Ref<Texture> targetTexture;
  VideoAspectRatio aspectRatio = VideoAspectRatio::FitInside;
  /// How the sound track is heard: not at all; straight out, at the direct volume and mute of track 0; or through
  /// the target audio source, at its volume, mute and roll-off, and over the loop point only when it loops. Taken when
  /// the video is prepared.
  VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::None;
  float directAudioVolume = 1;
  bool directAudioMute = false;
  Handle<AudioSource> targetAudioSource;

  Event<VideoPlayer&> prepareCompleted;
  Event<VideoPlayer&> started;
  Event<VideoPlayer&, std::string> errorReceived;
  Event<VideoPlayer&> seekCompleted;
  Event<VideoPlayer&> loopPointReached;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Update() override;
  /// Takes the target texture, or a texture of the video's size; true when that is another than before.
  bool PickTexture();
  void Show(std::vector<uint8_t> rgba);
  void Fail(const std::string& what, const std::string& why);
  /// Keeps the sound track a little ahead of the picture, at the gain its output mode gives.
  void FeedSound(float seconds);
  float SoundGain() const;

  std::unique_ptr<VideoDecoder> decoder_;
  std::unique_ptr<StreamVoice> sound_;
  /// Where the queued sound began, for keeping it with the picture.
  double soundStart_ = -1;
  int64_t soundStartFrame_ = 0;
  bool soundOver_ = false;
  Ref<Texture> texture_;
  Ref<Texture> ownTexture_;
  std::vector<uint8_t> scaled_;
  /// The picture on show, for a target that comes later.
  std::vector<uint8_t> shown_;
  double time_ = 0;
  float playbackSpeed_ = 1;
  std::string failure_;
  bool prepared_ = false;
  bool playing_ = false;
  bool playWhenReady_ = false;
  bool seeking_ = false;
  bool firstFrameShown_ = false;
};

}  // namespace engine
