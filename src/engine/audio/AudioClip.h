#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/Asset.h"

namespace engine {

/// A sound held in memory as 16-bit samples, one or two channels interleaved. It may be made on any thread; the
/// device takes its copy on the main thread when it first plays.
class AudioClip : public Asset {
 public:
  static void Reflect(Class<AudioClip>& type);

  /// No file decodes to more samples than this, all channels counted: 128 MiB, some 11 minutes of stereo at 48 kHz.
  static constexpr size_t kLargestSamples = size_t{1} << 26;

  AudioClip() = default;
  /// Throws unless there are one or two channels, a rate of 1 to 384000 and whole frames.
  AudioClip(std::vector<int16_t> samples, int channels, int frequency);
  ~AudioClip() override;

  /// A WAV file (PCM of 8, 16, 24 or 32 bits, or 32-bit float) or an Ogg Vorbis file. Throws on anything else,
  /// damage included, and on a sound of more than `largestSamples`, before it holds more than that.
  static Ref<AudioClip> Decode(std::string_view bytes, size_t largestSamples = kLargestSamples);

  /// Seconds.
  float Length() const;
  int Channels() const { return channels_; }
  int Frequency() const { return frequency_; }
  int64_t Frames() const { return channels_ ? static_cast<int64_t>(samples_.size()) / channels_ : 0; }
  const std::vector<int16_t>& Samples() const { return samples_; }

 protected:
  void OnDestroy() override;

 private:
  std::vector<int16_t> samples_;
  int channels_ = 1;
  int frequency_ = 44100;
};

}  // namespace engine
