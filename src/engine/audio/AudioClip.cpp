/*
 * Decodes WAV and Ogg Vorbis files held in memory into 16-bit samples, interleaved by channel, for
 * an AudioClip. Decode picks the decoder by the first four bytes, and both decoders check the
 * caller's sample limit as they go. They end in the AudioClip constructor, which enforces the
 * channel count, the rate and whole frames for any clip however it was made.
 */
#include "engine/audio/AudioClip.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/base/Error.h"
#include "engine/reflect/Class.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>

namespace engine {
namespace {

// The constructor applies this limit to every clip, so the WAV decoder leaves the rate to it.
constexpr int kLargestFrequency = 384000;

// Puts the lowest byte first: 44 AC 00 00 in hexadecimal gives 44100. The caller must make sure
// that the bytes exist and that `size` is at most 4. The inner cast to uint8_t keeps bytes above
// 127 from spreading their sign.
uint32_t ReadLittle(std::string_view bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = 0; i < size; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
  return value;
}

int16_t ToShort(float sample) {
  // Written as a negation so that NaN, which fails every comparison, also ends here and never
  // reaches the cast.
  if (!(sample > -1.0f)) return -32768;
  if (sample >= 1.0f) return 32767;
  return static_cast<int16_t>(sample * 32767.0f);
}

void CheckLength(size_t samples, size_t largest) {
  if (samples > largest) Fail("the sound holds more than {} samples", largest);
}

Ref<AudioClip> DecodeWav(std::string_view bytes, size_t largest) {
  if (bytes.size() < 12 || bytes.substr(8, 4) != "WAVE") Fail("not a WAV file");
  int format = 0;
  int channels = 0;
  int frequency = 0;
  int bits = 0;
  std::string_view data;
  bool haveData = false;
  // Walks the chunks, each an id of four bytes, a size of four bytes and a body. Unknown chunks
  // are skipped, and the format may come before or after the data.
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
      // With code 0xFFFE the actual format code stands 24 bytes into the chunk, so the chunk must
      // hold at least 26.
      if (format == 0xFFFE && size >= 26) format = static_cast<int>(ReadLittle(bytes, body + 24, 2));
    } else if (id == "data") {
      data = bytes.substr(body, size);
      haveData = true;
    }
    // Chunks start at even offsets: a body of 5 bytes at 20 is followed by a chunk at 26.
    at = body + size + (size & 1);
  }
  if (!channels) Fail("the WAV file has no format chunk");
  if (!haveData) Fail("the WAV file has no data chunk");
  const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool floats = format == 3 && bits == 32;
  if (!pcm && !floats) Fail("WAV format {} with {} bits is not supported", format, bits);
  if (channels < 1 || channels > 2) Fail("a WAV file of {} channels is not supported", channels);
  const int width = bits / 8;
  // Rounds down to whole frames. Eleven bytes of 16-bit stereo hold 5 samples, of which 4 are
  // kept.
  const size_t count = data.size() / width / channels * channels;
  CheckLength(count, largest);
  std::vector<int16_t> samples(count);
  for (size_t i = 0; i < count; ++i) {
    const size_t at = i * width;
    if (floats) {
      const uint32_t raw = ReadLittle(data, at, 4);
      float value;
      std::memcpy(&value, &raw, 4);
      samples[i] = ToShort(value);
    } else if (bits == 8) {
      // Samples of 8 bits are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0 and
      // 255 becomes 32512.
      samples[i] = static_cast<int16_t>((static_cast<int>(static_cast<uint8_t>(data[at])) - 128) * 256);
    } else {
      // The two most significant bytes of a little-endian signed sample.
      samples[i] = static_cast<int16_t>(ReadLittle(data, at + width - 2, 2));
    }
  }
  return New<AudioClip>(std::move(samples), channels, frequency);
}

/// The file in memory, as the reference decoder reads it.
struct OggSource {
  std::string_view bytes;
  size_t at = 0;

  // Copies what is left when less than the wanted amount remains, and returns the count in items
  // as fread does; 0 tells the decoder that the data has ended. `at` never passes the end, so the
  // subtraction cannot wrap.
  static size_t Read(void* into, size_t size, size_t count, void* source) {
    auto& self = *static_cast<OggSource*>(source);
    const size_t wanted = size * count;
    const size_t length = std::min(wanted, self.bytes.size() - self.at);
    std::memcpy(into, self.bytes.data() + self.at, length);
    self.at += length;
    return size ? length / size : 0;
  }

  static int Seek(void* source, ogg_int64_t offset, int whence) {
    auto& self = *static_cast<OggSource*>(source);
    const int64_t base = whence == SEEK_SET   ? 0
                         : whence == SEEK_CUR ? static_cast<int64_t>(self.at)
                                              : static_cast<int64_t>(self.bytes.size());
    // Checks the offset against the room on either side before adding, and a refused seek leaves
    // the position alone. In 100 bytes, SEEK_END with -10 goes to 90.
    if (offset < -base || offset > static_cast<int64_t>(self.bytes.size()) - base) return -1;
    self.at = static_cast<size_t>(base + offset);
    return 0;
  }

  static long Tell(void* source) { return static_cast<long>(static_cast<OggSource*>(source)->at); }
};

Ref<AudioClip> DecodeOgg(std::string_view bytes, size_t largest) {
  OggSource source{.bytes = bytes};
  OggVorbis_File file;
  // There is no close callback, because the source only views the caller's bytes and owns nothing.
  if (ov_open_callbacks(&source, &file, nullptr, 0, {&OggSource::Read, &OggSource::Seek, nullptr, &OggSource::Tell}) <
      0) {
    Fail("the Ogg Vorbis stream cannot be decoded");
  }
  // Takes ownership only once opening has succeeded; from here on the decoder's state is freed on
  // every way out.
  const std::unique_ptr<OggVorbis_File, decltype(&ov_clear)> owned(&file, &ov_clear);
  const vorbis_info* info = ov_info(&file, -1);
  if (!info) Fail("the Ogg Vorbis stream cannot be decoded");
  const int channels = info->channels;
  const long frequency = info->rate;
  if (channels < 1 || channels > 2) Fail("an Ogg file of {} channels is not supported", channels);
  if (frequency < 1 || frequency > kLargestFrequency) Fail("an Ogg file at {} Hz is not supported", frequency);
  // The stated length may lie. It only sizes the first allocation, bounded by the limit and by 32 samples a byte of
  // the file, past which the samples grow as they come.
  const ogg_int64_t stated = ov_pcm_total(&file, -1);
  std::vector<int16_t> samples;
  if (stated > 0) samples.reserve(std::min({static_cast<size_t>(stated) * channels, largest, bytes.size() * 32}));
  char piece[16384];
  for (;;) {
    int stream = 0;
    // Asks for little-endian, signed samples of two bytes. One call may return less than the
    // buffer holds, so the loop runs until it gets 0.
    const long length = ov_read(&file, piece, sizeof piece, 0, 2, 1, &stream);
    if (length == 0) break;
    if (length < 0) Fail("the Ogg Vorbis stream is damaged");
    // A chained file can change its format from one stream to the next, but a clip has a single
    // channel count and rate.
    const vorbis_info* now = ov_info(&file, stream);
    if (!now || now->channels != channels || now->rate != frequency)
      Fail("the streams of a chained Ogg file differ in channels or rate");
    const size_t count = static_cast<size_t>(length) / 2;
    // Checked before the vector grows, so a long stream is stopped at the limit.
    CheckLength(samples.size() + count, largest);
    const size_t at = samples.size();
    samples.resize(at + count);
    std::memcpy(samples.data() + at, piece, count * 2);
  }
  if (samples.size() % channels) Fail("the Ogg Vorbis stream is damaged");
  return New<AudioClip>(std::move(samples), channels, static_cast<int>(frequency));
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
  // Tests the member, since the parameter has already been moved from.
  if (samples_.size() % channels) Fail("a clip's samples must fill whole frames");
}

// The device is told both here and in OnDestroy, so it lets go of the clip whichever comes first.
AudioClip::~AudioClip() { AudioDevice::ForgetClip(*this); }

void AudioClip::OnDestroy() { AudioDevice::ForgetClip(*this); }

Ref<AudioClip> AudioClip::Decode(std::string_view bytes, size_t largestSamples) {
  if (bytes.starts_with("RIFF")) return DecodeWav(bytes, largestSamples);
  if (bytes.starts_with("OggS")) return DecodeOgg(bytes, largestSamples);
  Fail("a sound must be a WAV or an Ogg Vorbis file");
}

// Divides as double, because a float cannot hold every frame count above 16777216 exactly.
float AudioClip::Length() const { return static_cast<float>(static_cast<double>(Frames()) / frequency_); }

}  // namespace engine
