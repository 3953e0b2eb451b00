#include "engine/audio/AudioClip.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/base/Error.h"
#include "engine/reflect/Class.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {

constexpr int kLargestFrequency = 384000;

uint32_t ReadLittle(std::string_view bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = 0; i < size; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
  return value;
}

int16_t ToShort(float sample) {
  if (!(sample > -1.0f)) return -32768;
  if (sample >= 1.0f) return 32767;
  return static_cast<int16_t>(sample * 32767.0f);
}

Ref<AudioClip> DecodeWav(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(8, 4) != "WAVE") Fail("not a WAV file");
  int format = 0;
  int channels = 0;
  int frequency = 0;
  int bits = 0;
  std::string_view data;
  bool haveData = false;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string_view id = bytes.substr(at, 4);
    const uint64_t size = ReadLittle(bytes, at + 4, 4);
    const size_t body = at + 8;
    if (size > bytes.size() - body) {
      // A data chunk that claims more than there is was cut short: refuse it rather than guess.
      Fail("the WAV chunk \"{}\" runs past the end of the file", id);
    }
    if (id == "fmt ") {
      if (size < 16) Fail("the WAV format chunk is too short");
      format = static_cast<int>(ReadLittle(bytes, body, 2));
      channels = static_cast<int>(ReadLittle(bytes, body + 2, 2));
      frequency = static_cast<int>(ReadLittle(bytes, body + 4, 4));
      bits = static_cast<int>(ReadLittle(bytes, body + 14, 2));
      if (format == 0xFFFE && size >= 26) format = static_cast<int>(ReadLittle(bytes, body + 24, 2));
    } else if (id == "data") {
      data = bytes.substr(body, size);
      haveData = true;
    }
    at = body + size + (size & 1);
  }
  if (!channels) Fail("the WAV file has no format chunk");
  if (!haveData) Fail("the WAV file has no data chunk");
  const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool floats = format == 3 && bits == 32;
  if (!pcm && !floats) Fail("WAV format {} with {} bits is not supported", format, bits);
  if (channels < 1 || channels > 2) Fail("a WAV file of {} channels is not supported", channels);
  const int width = bits / 8;
  const size_t count = data.size() / width / channels * channels;
  std::vector<int16_t> samples(count);
  for (size_t i = 0; i < count; ++i) {
    const size_t at = i * width;
    if (floats) {
      const uint32_t raw = ReadLittle(data, at, 4);
      float value;
      std::memcpy(&value, &raw, 4);
      samples[i] = ToShort(value);
    } else if (bits == 8) {
      samples[i] = static_cast<int16_t>((static_cast<int>(static_cast<uint8_t>(data[at])) - 128) * 256);
    } else {
      // The two most significant bytes of a little-endian signed sample.
      samples[i] = static_cast<int16_t>(ReadLittle(data, at + width - 2, 2));
    }
  }
  return New<AudioClip>(std::move(samples), channels, frequency);
}

Ref<AudioClip> DecodeOgg(std::string_view bytes) {
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) Fail("the Ogg file is too large");
  int channels = 0;
  int frequency = 0;
  short* output = nullptr;
  const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &channels, &frequency, &output);
  const std::unique_ptr<short, decltype(&std::free)> owned(output, &std::free);
  if (frames < 0 || !output) Fail("the Ogg Vorbis stream cannot be decoded");
  if (channels < 1 || channels > 2) Fail("an Ogg file of {} channels is not supported", channels);
  std::vector<int16_t> samples(output, output + static_cast<size_t>(frames) * channels);
  return New<AudioClip>(std::move(samples), channels, frequency);
}

}  // namespace

void AudioClip::Reflect(Class<AudioClip>& type) {
  type.Property("length", &AudioClip::Length)
      .Property("channels", &AudioClip::Channels)
      .Property("frequency", &AudioClip::Frequency)
      .Property("samples", &AudioClip::Frames);
}

AudioClip::AudioClip(std::vector<int16_t> samples, int channels, int frequency)
    : samples_(std::move(samples)), channels_(channels), frequency_(frequency) {
  if (channels < 1 || channels > 2) Fail("a clip has one or two channels, not {}", channels);
  if (frequency < 1 || frequency > kLargestFrequency) Fail("a clip's rate cannot be {}", frequency);
  if (samples_.size() % channels) Fail("a clip's samples must fill whole frames");
}

AudioClip::~AudioClip() { AudioDevice::ForgetClip(*this); }

void AudioClip::OnDestroy() { AudioDevice::ForgetClip(*this); }

Ref<AudioClip> AudioClip::Decode(std::string_view bytes) {
  if (bytes.starts_with("RIFF")) return DecodeWav(bytes);
  if (bytes.starts_with("OggS")) return DecodeOgg(bytes);
  Fail("a sound must be a WAV or an Ogg Vorbis file");
}

float AudioClip::Length() const { return static_cast<float>(static_cast<double>(Frames()) / frequency_); }

}  // namespace engine
