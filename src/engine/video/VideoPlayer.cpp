/*
 * Plays a video by polling: Prepare creates a decoder and, unless the audio mode is None, a voice,
 * and Update does the rest. Update reports a failure first, then waits for the first frame, then
 * serves a pending seek, and otherwise moves time_ on and shows the newest frame that is due.
 * time_ is the clock for both tracks: frames are picked by it, and sound that strays from it is
 * started again. Events are raised after the flags have changed, so a handler sees the new state
 * and may call back into the player.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Error.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/video/VideoDecoder.h"

namespace engine {
namespace {

/// The rate of the sound track without a device, which runs it on the clock.
constexpr int kSilentRate = 48000;
/// Seconds of sound queued ahead of what is heard.
constexpr double kSoundLead = 0.25;
/// A sound track further than this from the picture is started again where the picture is.
constexpr double kMostDrift = 0.35;

// The accessors that take a track number call this before they read or write. The number is not
// used after that, because volume, mute and target source are single fields.
void CheckTrack(uint16_t track) {
  if (track != 0) Fail("a video player controls one sound track, 0, not {}", track);
}

}  // namespace

void VideoPlayer::Reflect(Class<VideoPlayer>& type) {
  type.Field("url", &VideoPlayer::url)
      .Field("playOnAwake", &VideoPlayer::playOnAwake)
      .Field("isLooping", &VideoPlayer::isLooping)
      .Field("targetTexture", &VideoPlayer::targetTexture)
      .Field("aspectRatio", &VideoPlayer::aspectRatio)
      .Field("audioOutputMode", &VideoPlayer::audioOutputMode)
      .Field("directAudioVolume", &VideoPlayer::directAudioVolume)
      .Field("directAudioMute", &VideoPlayer::directAudioMute)
      .Field("targetAudioSource", &VideoPlayer::targetAudioSource)
      .Property("controlledAudioTrackCount", &VideoPlayer::ControlledAudioTrackCount)
      .Property("audioTrackCount", &VideoPlayer::AudioTrackCount)
      .Method("GetDirectAudioVolume", &VideoPlayer::GetDirectAudioVolume)
      .Method("SetDirectAudioVolume", &VideoPlayer::SetDirectAudioVolume)
      .Method("IsAudioTrackMuted", &VideoPlayer::IsAudioTrackMuted)
      .Method("SetDirectAudioMute", &VideoPlayer::SetDirectAudioMute)
      .Method("GetTargetAudioSource", &VideoPlayer::GetTargetAudioSource)
      .Method("SetTargetAudioSource", &VideoPlayer::SetTargetAudioSource)
      .Field("prepareCompleted", &VideoPlayer::prepareCompleted)
      .Field("started", &VideoPlayer::started)
      .Field("errorReceived", &VideoPlayer::errorReceived)
      .Field("seekCompleted", &VideoPlayer::seekCompleted)
      .Field("loopPointReached", &VideoPlayer::loopPointReached)
      .Property("isPrepared", &VideoPlayer::IsPrepared)
      .Property("isPlaying", &VideoPlayer::IsPlaying)
      .Property("time", &VideoPlayer::GetTime, &VideoPlayer::SetTime)
      .Property("frame", &VideoPlayer::GetFrame, &VideoPlayer::SetFrame)
      .Property("frameCount", &VideoPlayer::FrameCount)
      .Property("frameRate", &VideoPlayer::FrameRate)
      .Property("length", &VideoPlayer::Length)
      .Property("canSeek", &VideoPlayer::CanSeek)
      .Property("canSetPlaybackSpeed", &VideoPlayer::CanSetPlaybackSpeed)
      .Property("playbackSpeed", &VideoPlayer::GetPlaybackSpeed, &VideoPlayer::SetPlaybackSpeed)
      .Property("texture", &VideoPlayer::GetTexture)
      .Method("Prepare", &VideoPlayer::Prepare)
      .Method("Play", &VideoPlayer::Play)
      .Method("Pause", &VideoPlayer::Pause)
      .Method("Stop", &VideoPlayer::Stop);
}

// Constructor and destructor are defined here because the header only forward declares
// VideoDecoder and StreamVoice, and unique_ptr needs the complete types to delete them.
VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Prepare() {
  // An existing decoder makes this a no-op, whether it is still opening or already playing. A
  // changed url or audio mode is therefore picked up only after Stop or a failure has dropped the
  // decoder.
  if (decoder_) return;
  failure_.clear();
  prepared_ = false;
  firstFrameShown_ = false;
  time_ = 0;
  soundStart_ = -1;
  soundOver_ = false;
  sound_.reset();
  // A rate of 0 tells the decoder to leave the sound track alone; sound_ stays null in that case,
  // and the sound code checks for that.
  int rate = 0;
  if (audioOutputMode != VideoAudioOutputMode::None) {
    rate = AudioDevice::IsOpen() ? AudioDevice::Frequency() : kSilentRate;
    sound_ = std::make_unique<StreamVoice>();
  }
  decoder_ = std::make_unique<VideoDecoder>(url, rate);
}

void VideoPlayer::Play() {
  Prepare();
  // The file opens on another thread, so a first call only leaves a note in playWhenReady_. Update
  // starts playback once the first frame shows, and a Pause before then cancels it.
  if (!prepared_) {
    playWhenReady_ = true;
    return;
  }
  // `started` is raised only on the change from paused to playing, so calling Play twice raises it
  // once.
  if (std::exchange(playing_, true)) return;
  started(*this);
}

void VideoPlayer::Pause() {
  playing_ = false;
  playWhenReady_ = false;
  if (sound_) sound_->SetPaused(true);
}

void VideoPlayer::Stop() {
  // Pause also clears playWhenReady_, so a start that was still waiting does not survive a Stop.
  // texture_ and shown_ are left alone, and GetTexture goes on returning the last picture.
  Pause();
  prepared_ = false;
  seeking_ = false;
  time_ = 0;
  decoder_.reset();
  sound_.reset();
}

void VideoPlayer::SetTime(double seconds) {
  if (!prepared_ || !decoder_ || !std::isfinite(seconds)) return;
  // time_ takes the new value at once, before the frame arrives: 12 on a 10 second video becomes
  // 10. An unknown length of 0 sends every seek to the start.
  time_ = std::clamp(seconds, 0.0, std::max(Length(), 0.0));
  decoder_->Seek(time_);
  seeking_ = true;
  if (sound_) sound_->Stop();
  // -1 makes FeedSound line the next block up with time_ again. Without it, the drift would be
  // measured from where the old sound began.
  soundStart_ = -1;
  soundOver_ = false;
}

float VideoPlayer::GetDirectAudioVolume(uint16_t track) const {
  CheckTrack(track);
  return directAudioVolume;
}

void VideoPlayer::SetDirectAudioVolume(uint16_t track, float volume) {
  CheckTrack(track);
  directAudioVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

bool VideoPlayer::IsAudioTrackMuted(uint16_t track) const {
  CheckTrack(track);
  return directAudioMute;
}

void VideoPlayer::SetDirectAudioMute(uint16_t track, bool mute) {
  CheckTrack(track);
  directAudioMute = mute;
}

Handle<AudioSource> VideoPlayer::GetTargetAudioSource(uint16_t track) const {
  CheckTrack(track);
  return targetAudioSource;
}

void VideoPlayer::SetTargetAudioSource(uint16_t track, Handle<AudioSource> source) {
  CheckTrack(track);
  targetAudioSource = source;
}

uint16_t VideoPlayer::AudioTrackCount() const {
  // sound_ is null when the mode was None at Prepare, so a file with a sound track still counts 0
  // then.
  return prepared_ && decoder_ && sound_ && decoder_->HasSound() ? 1 : 0;
}

float VideoPlayer::SoundGain() const {
  switch (audioOutputMode) {
    case VideoAudioOutputMode::None:
      return 0;
    case VideoAudioOutputMode::Direct:
      // directAudioVolume is a public field, so it can hold a value that did not pass through the
      // clamp in SetDirectAudioVolume.
      return directAudioMute ? 0 : std::clamp(directAudioVolume, 0.0f, 1.0f);
    case VideoAudioOutputMode::AudioSource: {
      const AudioSource* source = targetAudioSource.Get();
      // A source that is gone, disabled or in an inactive object silences the track but does not
      // pause it, so the sound keeps step with the picture and comes back in the right place.
      if (!source || !source->Enabled() || !source->GetSceneObject().ActiveInHierarchy()) return 0;
      return source->HeardVolume();
    }
  }
  return 0;
}

void VideoPlayer::FeedSound(float seconds) {
  if (!sound_ || !decoder_ || !decoder_->HasSound()) return;
  StreamVoice& sound = *sound_;
  // A speed of 0 counts as not heard: the voice is paused while playing_ stays true.
  const bool heard = playing_ && playbackSpeed_ > 0 && !SoundEngine::IsSuspended() && !soundOver_;
  sound.SetPaused(!heard);
  if (!heard) return;
  sound.SetGain(SoundGain());
  sound.SetPitch(playbackSpeed_);
  sound.Advance(seconds);
  const int rate = AudioDevice::IsOpen() ? AudioDevice::Frequency() : kSilentRate;
  // A track that has wandered from the picture starts again where the picture is.
  if (soundStart_ >= 0) {
    // The track position is where the queued sound began plus what has played since. With
    // soundStart_ 2.0 and 24000 frames played at 48000 Hz it is 2.5; if time_ is 2.9, the gap of
    // 0.4 exceeds kMostDrift and the sound starts over.
    const double at = soundStart_ + static_cast<double>(sound.PlayedFrames() - soundStartFrame_) / rate;
    if (std::abs(at - time_) > kMostDrift && sound.Queued() > 0) {
      sound.Stop();
      soundStart_ = -1;
    }
  }
  // Queued() is in seconds of sound, which run out faster at a higher speed. At speed 2 the target
  // is 0.5 seconds, which still lasts a quarter of a second.
  while (sound.Queued() < kSoundLead * playbackSpeed_) {
    std::optional<VideoDecoder::Sound> block = decoder_->TakeSound();
    if (!block) break;
    const double frames = static_cast<double>(block->samples.size() / 2);
    size_t skip = 0;
    if (soundStart_ < 0) {
      // The first block after a start or a seek begins at the picture's time.
      const double behind = (time_ - block->seconds) * rate;
      // Frames of this block that lie before the picture. With time_ 1.0, a block at 0.984375 and
      // 48000 Hz, that is 750: a block of 1024 loses 750 and queues 274, while one of 750 or fewer
      // is dropped whole and the next one tried.
      if (behind >= frames) continue;
      skip = behind > 0 ? static_cast<size_t>(behind) : 0;
      soundStart_ = block->seconds + static_cast<double>(skip) / rate;
      // What is queued still plays first.
      soundStartFrame_ = sound.PlayedFrames() + static_cast<int64_t>(sound.Queued() * rate);
    }
    sound.Queue(block->samples.data() + skip * 2, block->samples.size() / 2 - skip, rate);
  }
}

int64_t VideoPlayer::GetFrame() const { return static_cast<int64_t>(std::floor(time_ * FrameRate() + 1e-6)); }

void VideoPlayer::SetFrame(int64_t frame) {
  // The rate is 0 until prepared, so the check also prevents a division by zero.
  if (FrameRate() > 0) SetTime(static_cast<double>(frame) / FrameRate());
}

int64_t VideoPlayer::FrameCount() const { return prepared_ && decoder_ ? decoder_->Info().frameCount : 0; }

float VideoPlayer::FrameRate() const {
  return prepared_ && decoder_ ? static_cast<float>(decoder_->Info().frameRate) : 0;
}

double VideoPlayer::Length() const { return prepared_ && decoder_ ? decoder_->Info().duration : 0; }

bool VideoPlayer::CanSeek() const { return prepared_ && decoder_ && decoder_->Info().canSeek; }

void VideoPlayer::SetPlaybackSpeed(float speed) {
  // Infinity and NaN give normal speed, not the nearest limit.
  playbackSpeed_ = std::isfinite(speed) ? std::clamp(speed, 0.0f, 10.0f) : 1.0f;
}

Ref<Texture> VideoPlayer::GetTexture() const { return texture_ ? texture_ : targetTexture; }

void VideoPlayer::OnEnable() {
  if (playOnAwake && !url.empty()) Play();
}

void VideoPlayer::OnDestroy() {
  decoder_.reset();
  sound_.reset();
}

bool VideoPlayer::PickTexture() {
  const VideoStreamInfo info = decoder_->Info();
  const Ref<Texture> before = texture_;
  // A target in another format is passed over and the player's own texture is used. That one is
  // made anew only when the video's size differs, so an unchanged setup returns false and Update
  // does not redraw.
  if (targetTexture && targetTexture->Format() == TextureFormat::RGBA32) {
    texture_ = targetTexture;
  } else {
    if (!ownTexture_ || ownTexture_->Width() != info.width || ownTexture_->Height() != info.height) {
      ownTexture_ = New<Texture>(info.width, info.height);
    }
    texture_ = ownTexture_;
  }
  return texture_ != before;
}

void VideoPlayer::Show(std::vector<uint8_t> rgba) {
  // The argument is taken by value, so Update can pass shown_ itself: its buffer moves into `rgba`
  // and back again here.
  shown_ = std::move(rgba);
  firstFrameShown_ = true;
  const std::vector<uint8_t>& picture = shown_;
  const int width = texture_->Width();
  const int height = texture_->Height();
  const VideoStreamInfo info = decoder_->Info();
  // Each picture goes to the GPU when the texture is next drawn, not only the one that was there first.
  if (width == info.width && height == info.height) {
    texture_->SetBlock(0, 0, width, height, picture);
    texture_->Apply();
    return;
  }
  // Another size of target: the picture is scaled into it as the aspect mode says, on black.
  float scaleX = static_cast<float>(width) / info.width;
  float scaleY = static_cast<float>(height) / info.height;
  switch (aspectRatio) {
    case VideoAspectRatio::NoScaling:
      scaleX = scaleY = 1;
      break;
    case VideoAspectRatio::FitVertically:
      scaleX = scaleY;
      break;
    case VideoAspectRatio::FitHorizontally:
      scaleY = scaleX;
      break;
    case VideoAspectRatio::FitInside:
      scaleX = scaleY = std::min(scaleX, scaleY);
      break;
    case VideoAspectRatio::FitOutside:
      scaleX = scaleY = std::max(scaleX, scaleY);
      break;
    case VideoAspectRatio::Stretch:
      break;
  }
  const float left = (width - info.width * scaleX) / 2;
  const float bottom = (height - info.height * scaleY) / 2;
  scaled_.assign(static_cast<size_t>(width) * height * 4, 0);
  for (int y = 0; y < height; ++y) {
    // Each target pixel looks up the source pixel under its centre, hence the 0.5. There is no
    // blending.
    const int row = static_cast<int>(std::floor((y + 0.5f - bottom) / scaleY));
    for (int x = 0; x < width; ++x) {
      uint8_t* pixel = &scaled_[(static_cast<size_t>(y) * width + x) * 4];
      const int column = static_cast<int>(std::floor((x + 0.5f - left) / scaleX));
      if (row < 0 || row >= info.height || column < 0 || column >= info.width) {
        // The buffer was filled with zeros, so only alpha has to be set to get opaque black.
        pixel[3] = 255;
        continue;
      }
      std::copy_n(&picture[(static_cast<size_t>(row) * info.width + column) * 4], 4, pixel);
    }
  }
  texture_->SetBlock(0, 0, width, height, scaled_);
  texture_->Apply();
}

void VideoPlayer::Fail(const std::string& what, const std::string& why) {
  // All state is reset before the event, so a handler may call Prepare to try again. This destroys
  // the decoder that Update refers to, which is why Update returns straight after calling it.
  failure_ = what;
  playing_ = false;
  playWhenReady_ = false;
  prepared_ = false;
  seeking_ = false;
  decoder_.reset();
  sound_.reset();
  errorReceived(*this, why);
}

void VideoPlayer::Update() {
  if (!decoder_) return;
  VideoDecoder& decoder = *decoder_;
  if (decoder.GetFailure() == VideoDecoder::Failure::Load) return Fail("load", decoder.Error());
  if (decoder.GetFailure() == VideoDecoder::Failure::Decode) return Fail("decode", decoder.Error());
  if (!prepared_) {
    if (!decoder.Ready()) return;
    // The texture has to be picked before Show, which writes into texture_, and only after Ready,
    // when the stream's size is known.
    PickTexture();
    std::optional<VideoDecoder::Frame> first = decoder.TakeFrame();
    // No frame yet means trying again on the next Update; a stream that ended without one is a
    // failure.
    if (!first) {
      if (decoder.Ended()) Fail("decode", "the video has no picture");
      return;
    }
    Show(std::move(first->rgba));
    time_ = first->seconds;
    prepared_ = true;
    prepareCompleted(*this);
    // The handler just called may have stopped the player, which empties decoder_, or called Play
    // itself, which sets playing_. Both are checked so that `started` is not raised wrongly or
    // twice.
    if (std::exchange(playWhenReady_, false) && decoder_ && !playing_) {
      playing_ = true;
      started(*this);
    }
    return;
  }
  // A target given while the video plays, or taken away, shows the picture at once.
  if (PickTexture() && !shown_.empty()) Show(std::move(shown_));
  if (seeking_) {
    // While the frame is awaited the clock stands still. A seek to the very end may yield no
    // frame; it still completes, with the old picture left on show.
    if (std::optional<VideoDecoder::Frame> frame = decoder.TakeFrame()) {
      Show(std::move(frame->rgba));
    } else if (!decoder.Ended()) {
      return;
    }
    seeking_ = false;
    seekCompleted(*this);
    return;
  }
  if (!playing_) {
    FeedSound(0);
    return;
  }
  time_ += static_cast<double>(Time::UnscaledDeltaTime()) * playbackSpeed_;
  FeedSound(Time::UnscaledDeltaTime());
  // A frame is due up to half its duration early. At 25 frames a second and time_ 1.0 the limit is
  // 1.02, so the frames at 0.96 and 1.0 are both taken, only the later one is shown, and 1.04
  // stays queued.
  const double halfFrame = 0.5 / std::max(decoder.Info().frameRate, 1.0);
  std::optional<VideoDecoder::Frame> latest;
  while (std::optional<double> next = decoder.NextFrameTime()) {
    if (*next > time_ + halfFrame) break;
    latest = decoder.TakeFrame();
  }
  if (latest) Show(std::move(latest->rgba));
  if (!decoder.Ended()) return;
  if (isLooping) {
    // Unlike SetTime, this leaves seeking_ unset and the voice running: the clock goes on without
    // a wait, and no seekCompleted is raised.
    decoder.Seek(0);
    time_ = 0;
    // Through an audio source, the sound goes round again only when the source loops too.
    soundStart_ = -1;
    if (audioOutputMode == VideoAudioOutputMode::AudioSource) {
      // Once set, this holds for later rounds even if the source is switched to looping; SetTime
      // or a new Prepare clears it.
      soundOver_ = soundOver_ || !(targetAudioSource && targetAudioSource->loop);
    }
  } else {
    playing_ = false;
  }
  // Raised last, because a handler may call Stop, and `decoder` would then refer to a destroyed
  // object.
  loopPointReached(*this);
}

}  // namespace engine
