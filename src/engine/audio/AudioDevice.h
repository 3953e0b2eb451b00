#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

class AudioClip;

/// The sound output that every voice is mixed into. Main thread only.
///
/// Without an open device everything still runs on the game's clock, silently: voices play to their ends and report
/// them, so the client behaves the same with or without sound.
class AudioDevice {
 public:
  /// The system's default output. False, with a warning, when there is none.
  static bool OpenDefault();
  /// A device that mixes only when Render asks: for tests and off-line mixing. False, with a warning, on failure.
  static bool OpenLoopback(int frequency = 48000);
  /// Stops every voice and closes the device; the voices go on silently.
  static void Close();
  static bool IsOpen();
  static bool IsLoopback();
  static int Frequency();

  /// The next `frames` frames of a loopback device, interleaved left and right. Throws for another device.
  static std::vector<float> Render(int frames);

  /// Called by a clip as it goes, so that the device lets go of its copy.
  static void ForgetClip(const AudioClip& clip);
};

/// One clip playing on one source of the device, or, without a device, on the clock alone. Its gain is set by its
/// owner each frame; it never plays positioned, as its owner works out attenuation.
class Voice {
 public:
  Voice() = default;
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;
  Voice(Voice&& other) noexcept;
  Voice& operator=(Voice&& other) noexcept;
  ~Voice();

  /// Starts `clip` from `offset` seconds; false when there is no clip.
  bool Start(Ref<AudioClip> clip, bool loop, float pitch, float gain, double offset = 0);
  void Stop();
  void SetPaused(bool paused);
  void SetGain(float gain);
  void SetPitch(float pitch);
  void SetLoop(bool loop);
  /// Moves the clock of a voice without a device by `seconds`. True while the voice is playing or paused.
  bool Advance(double seconds);
  bool Active() const { return active_; }
  bool Paused() const { return paused_; }
  /// Seconds into the clip.
  double Time() const;
  void SetTime(double seconds);
  AudioClip* Clip() const { return clip_.Get(); }

 private:
  bool HasSource() const;

  Ref<AudioClip> clip_;
  unsigned source_ = 0;
  uint32_t generation_ = 0;
  double position_ = 0;
  float pitch_ = 1;
  bool loop_ = false;
  bool paused_ = false;
  bool active_ = false;
};

/// A voice fed in blocks as they are decoded: stereo 16-bit samples at one rate. On the device it plays what has been
/// queued and waits, silent, for more; without a device it consumes the queue on the clock. Main thread only.
class StreamVoice {
 public:
  StreamVoice() = default;
  StreamVoice(const StreamVoice&) = delete;
  StreamVoice& operator=(const StreamVoice&) = delete;
  ~StreamVoice();

  /// Appends `frames` frames of interleaved left and right at `frequency` (1 to 384000). A block at another rate than
  /// the queued ones drops them first.
  void Queue(const int16_t* samples, size_t frames, int frequency);
  /// Drops everything queued and falls silent.
  void Stop();
  void SetPaused(bool paused);
  void SetGain(float gain);
  /// Above 0; the speed at which the queue plays.
  void SetPitch(float pitch);
  /// Lets go of the blocks that have played, and starts again after running dry. Without a device, plays `seconds`.
  void Advance(double seconds);
  /// Seconds queued and not yet heard.
  double Queued() const;
  /// Frames heard since the last Stop.
  int64_t PlayedFrames() const;

 private:
  bool HasSource() const;
  void Reclaim();

  unsigned source_ = 0;
  uint32_t generation_ = 0;
  int frequency_ = 0;
  int64_t queuedFrames_ = 0;
  int64_t playedFrames_ = 0;
  /// The frames of each block on the source, oldest first.
  std::vector<std::pair<unsigned, int64_t>> blocks_;
  double clockFrames_ = 0;
  float gain_ = 1;
  float pitch_ = 1;
  bool paused_ = false;
};

}  // namespace engine
