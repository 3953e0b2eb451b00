// Ogg Vorbis sounds from bundles and the sound banks' folders. The limit keeps a small input from decoding to much;
// the seeds are small files of the reference encoder, one mono and one stereo.
#include "engine/audio/AudioClip.h"
#include "engine/base/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kLargest = size_t{1} << 22;
  try {
    const engine::Ref<engine::AudioClip> clip =
        engine::AudioClip::Decode({reinterpret_cast<const char*>(data), size}, kLargest);
    if (clip->Samples().size() > kLargest || clip->Samples().size() % clip->Channels()) std::abort();
  } catch (const engine::Error&) {
  }
  return 0;
}
