// WAV sounds from bundles and the sound banks' folders: the sample's click, and a file of each layout the decoder
// reads, made here.
#include <cstdint>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/base/Error.h"
#include "fuzz/Seeds.h"

// Decodes the input as a clip and aborts if the samples break a size rule; a refusal by error is a
// normal end. The seeds come from a small writer that builds whole files in memory.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const engine::Ref<engine::AudioClip> clip = engine::AudioClip::Decode({reinterpret_cast<const char*>(data), size});
    // A sample takes at least one byte of input, so more samples than bytes is wrong, as is a last
    // frame lacking a channel.
    if (clip->Samples().size() > size || clip->Samples().size() % clip->Channels()) std::abort();
  } catch (const engine::Error&) {
  }
  return 0;
}

namespace {

// Appends the low `size` bytes, lowest first: 22050 (0x5622) in four bytes gives 22 56 00 00.
void Put(std::string& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

/// A short rising ramp in `format` (1 PCM, 3 float, 0xFFFE extensible PCM).
std::string Wav(int format, int channels, int bits) {
  const int frames = 64;
  const int width = bits / 8;
  std::string bytes = "RIFF";
  // Holds the place of the length, filled in at the end.
  Put(bytes, 0, 4);
  bytes += "WAVEfmt ";
  const bool extensible = format == 0xFFFE;
  // The extension adds 2 + 2 + 4 + 2 + 14 = 24 bytes to the plain 16.
  Put(bytes, extensible ? 40 : 16, 4);
  Put(bytes, static_cast<uint32_t>(format), 2);
  Put(bytes, static_cast<uint32_t>(channels), 2);
  Put(bytes, 22050, 4);
  Put(bytes, static_cast<uint32_t>(22050 * channels * width), 4);
  Put(bytes, static_cast<uint32_t>(channels * width), 2);
  Put(bytes, static_cast<uint32_t>(bits), 2);
  if (extensible) {
    Put(bytes, 22, 2);
    Put(bytes, static_cast<uint32_t>(bits), 2);
    Put(bytes, 0, 4);
    Put(bytes, 1, 2);
    bytes.append(14, '\0');
  }
  bytes += "LIST";
  // An odd-sized chunk is padded to an even offset, and its size leaves out the pad byte.
  Put(bytes, 3, 4);
  bytes += "abc";
  bytes += '\0';
  bytes += "data";
  Put(bytes, static_cast<uint32_t>(frames * channels * width), 4);
  for (int i = 0; i < frames * channels; ++i) {
    if (format == 3) {
      const float value = static_cast<float>(i) / (frames * channels) - 0.5f;
      uint32_t raw;
      std::memcpy(&raw, &value, 4);
      Put(bytes, raw, 4);
    } else {
      // Higher bytes are cut off, so 8-bit sample 1 (997, 0x3E5) is stored as 0xE5.
      Put(bytes, static_cast<uint32_t>(i * 997), width);
    }
  }
  // Leaves out the tag and the length field itself: 184 bytes in all give 176.
  const auto length = static_cast<uint32_t>(bytes.size() - 8);
  for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>(length >> (8 * i));
  return bytes;
}

}  // namespace

std::vector<std::string> MakeSeeds() {
  return {Wav(1, 2, 8), Wav(1, 1, 24), Wav(1, 2, 32), Wav(3, 1, 32), Wav(0xFFFE, 2, 16)};
}
