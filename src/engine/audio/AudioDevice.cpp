/*
 * Plays sound through OpenAL, or on the game's clock alone when no device is open. One shared
 * DeviceState holds the device, its context and a cached buffer per clip, while each Voice and
 * StreamVoice owns its source and checks it against the state's generation before using it.
 * Voice::Start chooses between source and clock; Advance must then be called as time passes, to
 * notice the end of a clip or to move the clock. StreamVoice works likewise on queued blocks,
 * whose buffers Reclaim frees once the source has played them.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"

namespace engine {
namespace {

struct DeviceState {
  DeviceState() = default;
  DeviceState(const DeviceState&) = delete;
  ~DeviceState() { Shut(); }

  // Does nothing when no device is open, so it can be repeated, and the destructor can follow an
  // explicit close. The context is made non-current before it is destroyed, and destroyed before
  // its device closes.
  void Shut() {
    if (!device) return;
    for (const auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer);
    buffers.clear();
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    device = nullptr;
    context = nullptr;
    // A voice started at generation 1 finds 2 here after a close. It then leaves its old source
    // number alone, even if a newly opened device has handed out the same number.
    ++generation;
  }

  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  int frequency = 0;
  /// Moves on at each close, so that voices know their sources are gone.
  uint32_t generation = 1;
  // Keyed by address: an entry must go when its clip does, or a later clip at the same address
  // would play the old sound.
  std::unordered_map<const AudioClip*, ALuint> buffers;
};

DeviceState& State() { return Singleton<DeviceState>(); }

// Takes over `device`, which may be null: on failure it is closed here and the state stays
// untouched, so IsOpen remains false. The state must already be shut, as its old handles are
// overwritten; both callers call Close first.
bool StartContext(DeviceState& state, ALCdevice* device, const ALCint* attributes, bool loopback) {
  ALCcontext* context = device ? alcCreateContext(device, attributes) : nullptr;
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    Log::Warning("no sound device can be opened; the game runs silently");
    return false;
  }
  state.device = device;
  state.context = context;
  state.loopback = loopback;
  // Asked of the device, which may run at another rate than the one requested.
  ALCint frequency = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
  state.frequency = frequency;
  // Every voice is heard as its owner's gain says: attenuation is worked out by the engine.
  alDistanceModel(AL_NONE);
  return true;
}

// Uploads a clip on its first play and shares that buffer among later voices. Returns 0 when
// OpenAL refuses the data; nothing is cached then, so the next Start tries again. One second of 48
// kHz stereo is 96000 samples, passed as 192000 bytes.
ALuint BufferOf(DeviceState& state, AudioClip& clip) {
  if (const auto found = state.buffers.find(&clip); found != state.buffers.end()) return found->second;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const auto& samples = clip.Samples();
  alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip.Frequency());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  state.buffers.emplace(&clip, buffer);
  return buffer;
}

/// Whether a source made on the device of `generation` is still there to play: a device opened again has new ones.
bool SourceLives(unsigned source, uint32_t generation) {
  if (!source) return false;
  const DeviceState* state = ExistingSingleton<DeviceState>();
  return state && state->device && state->generation == generation;
}

}  // namespace

bool AudioDevice::OpenDefault() {
  Close();
  return StartContext(State(), alcOpenDevice(nullptr), nullptr, false);
}

bool AudioDevice::OpenLoopback(int frequency) {
  Close();
  ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
  if (device && !alcIsRenderFormatSupportedSOFT(device, frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    alcCloseDevice(device);
    // A null device sends StartContext down its failure path, which gives the warning and returns
    // false.
    device = nullptr;
  }
  // Pairs of key and value, ended by a 0. The limiter and HRTF are turned off so that neither
  // alters the rendered mix.
  const ALCint attributes[] = {ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FREQUENCY,
                               frequency,
                               ALC_OUTPUT_LIMITER_SOFT,
                               ALC_FALSE,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               0};
  return StartContext(State(), device, attributes, true);
}

void AudioDevice::Close() {
  if (DeviceState* state = ExistingSingleton<DeviceState>()) state->Shut();
}

bool AudioDevice::IsOpen() {
  const DeviceState* state = ExistingSingleton<DeviceState>();
  return state && state->device;
}

bool AudioDevice::IsLoopback() { return IsOpen() && State().loopback; }

int AudioDevice::Frequency() { return IsOpen() ? State().frequency : 0; }

std::vector<float> AudioDevice::Render(int frames) {
  if (!IsLoopback()) Fail("only a loopback sound device renders on demand");
  // Two floats per frame: 480 frames give 960 values. A count of 0 or less gives an empty vector.
  std::vector<float> samples(static_cast<size_t>(std::max(frames, 0)) * 2);
  if (frames > 0) alcRenderSamplesSOFT(State().device, samples.data(), frames);
  return samples;
}

void AudioDevice::ForgetClip(const AudioClip& clip) {
  DeviceState* state = ExistingSingleton<DeviceState>();
  if (!state) return;
  const auto found = state->buffers.find(&clip);
  if (found == state->buffers.end()) return;
  alDeleteBuffers(1, &found->second);
  state->buffers.erase(found);
}

Voice::Voice(Voice&& other) noexcept { *this = std::move(other); }

// Its own sound is stopped first, or its source would leak. The other voice is left with source 0
// and inactive, so its destructor cannot delete the source that moved here. The generation must
// travel with the source number, as neither means anything alone.
Voice& Voice::operator=(Voice&& other) noexcept {
  if (this == &other) return *this;
  Stop();
  clip_ = std::move(other.clip_);
  source_ = std::exchange(other.source_, 0);
  generation_ = other.generation_;
  position_ = other.position_;
  pitch_ = other.pitch_;
  loop_ = other.loop_;
  paused_ = other.paused_;
  active_ = std::exchange(other.active_, false);
  return *this;
}

Voice::~Voice() { Stop(); }

bool Voice::HasSource() const { return SourceLives(source_, generation_); }

// Returns true even when no source can be had: the voice is already active by then and Advance
// plays it on the clock. Any sound before it is stopped, even if `clip` is null.
bool Voice::Start(Ref<AudioClip> clip, bool loop, float pitch, float gain, double offset) {
  Stop();
  if (!clip) return false;
  clip_ = std::move(clip);
  loop_ = loop;
  pitch_ = std::max(pitch, 0.0f);
  paused_ = false;
  active_ = true;
  position_ = std::clamp(offset, 0.0, static_cast<double>(clip_->Length()));
  if (!AudioDevice::IsOpen() || clip_->Frames() == 0) return true;
  DeviceState& state = State();
  const ALuint buffer = BufferOf(state, *clip_);
  if (!buffer) return true;
  ALuint source = 0;
  // OpenAL keeps an error until it is read, so an old one is cleared lest it be blamed on
  // alGenSources.
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return true;
  source_ = source;
  generation_ = state.generation;
  // Relative to the listener at position 0, the source sits on the listener itself, so it is never
  // heard from a direction.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  // AL_PITCH must stay above 0, so the source gets at least 0.01, while pitch_ may be 0 and holds
  // the clock still.
  alSourcef(source, AL_PITCH, std::max(pitch_, 0.01f));
  alSourcef(source, AL_GAIN, std::max(gain, 0.0f));
  // The offset is set after the buffer, which it refers to, and before playing, so the start of
  // the clip isn't heard first.
  alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(position_));
  alSourcePlay(source);
  return true;
}

void Voice::Stop() {
  // Without a live source there is nothing to delete: closing the device took it along.
  if (HasSource()) {
    alSourceStop(source_);
    alDeleteSources(1, &source_);
  }
  source_ = 0;
  active_ = false;
  paused_ = false;
  clip_ = nullptr;
}

void Voice::SetPaused(bool paused) {
  if (!active_ || paused_ == paused) return;
  paused_ = paused;
  if (!HasSource()) return;
  if (paused) {
    alSourcePause(source_);
  } else {
    alSourcePlay(source_);
  }
}

void Voice::SetGain(float gain) {
  if (HasSource()) alSourcef(source_, AL_GAIN, std::max(gain, 0.0f));
}

void Voice::SetPitch(float pitch) {
  pitch_ = std::max(pitch, 0.0f);
  if (HasSource()) alSourcef(source_, AL_PITCH, std::max(pitch_, 0.01f));
}

void Voice::SetLoop(bool loop) {
  loop_ = loop;
  if (HasSource()) alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

// With a live source, OpenAL keeps the time and only its state is read here; a paused source isn't
// AL_STOPPED, so the voice stays active. Without one, `seconds` times the pitch moves position_.
bool Voice::Advance(double seconds) {
  if (!active_) return false;
  if (source_ && !HasSource()) source_ = 0;  // the device closed: go on silently from where it was
  if (HasSource()) {
    ALint playing = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &playing);
    if (playing == AL_STOPPED) Stop();
    return active_;
  }
  if (paused_) return true;
  const double length = clip_->Length();
  position_ += seconds * pitch_;
  if (position_ < length) return true;
  if (loop_ && length > 0) {
    // Keeps the overshoot, so that loops hold their time: in a clip of 2 s, 1.9 + 0.3 = 2.2 wraps
    // to 0.2. A clip of length 0 never gets here, which spares a division by zero, and ends even
    // when looping.
    position_ = std::fmod(position_, length);
    return true;
  }
  Stop();
  return false;
}

double Voice::Time() const {
  if (!HasSource()) return position_;
  ALfloat offset = 0;
  alGetSourcef(source_, AL_SEC_OFFSET, &offset);
  return offset;
}

void Voice::SetTime(double seconds) {
  if (!clip_) return;
  position_ = std::clamp(seconds, 0.0, static_cast<double>(clip_->Length()));
  if (HasSource()) alSourcef(source_, AL_SEC_OFFSET, static_cast<ALfloat>(position_));
}

StreamVoice::~StreamVoice() { Stop(); }

bool StreamVoice::HasSource() const { return SourceLives(source_, generation_); }

// With a source, OpenAL copies the samples, so the caller may reuse them at once. Without one,
// only the number of frames is kept, for the clock to use up. A block OpenAL refuses is dropped
// and not counted.
void StreamVoice::Queue(const int16_t* samples, size_t frames, int frequency) {
  if (frames == 0) return;
  if (frequency < 1 || frequency > 384000) Fail("a sound stream cannot play at {} Hz", frequency);
  if (frequency_ != frequency) {
    Stop();
    frequency_ = frequency;
  }
  if (source_ && !HasSource()) source_ = 0;  // the device closed: the rest plays on the clock
  // A source is made only when nothing is queued: frames counted on the clock have no samples left
  // to hand to it.
  if (!source_ && AudioDevice::IsOpen() && queuedFrames_ == 0) {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() == AL_NO_ERROR) {
      source_ = source;
      generation_ = State().generation;
      alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(source, AL_POSITION, 0, 0, 0);
      alSourcef(source, AL_GAIN, gain_);
      alSourcef(source, AL_PITCH, std::max(pitch_, 0.01f));
    }
  }
  if (HasSource()) {
    Reclaim();
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_STEREO16, samples, static_cast<ALsizei>(frames * 2 * sizeof(int16_t)), frequency);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      return;
    }
    alSourceQueueBuffers(source_, 1, &buffer);
    blocks_.emplace_back(buffer, static_cast<int64_t>(frames));
    ALint playing = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &playing);
    // A new source, or one that ran dry, has to be started; one paused by the owner must wait for
    // SetPaused.
    if (playing != AL_PLAYING && !paused_) alSourcePlay(source_);
  }
  queuedFrames_ += static_cast<int64_t>(frames);
}

// Needs a live source. Buffers leave the queue oldest first, as blocks_ does, and each must be
// unqueued before it can be deleted. Its frames move from queued to played, so their sum is
// unchanged.
void StreamVoice::Reclaim() {
  ALint done = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &done);
  for (; done > 0 && !blocks_.empty(); --done) {
    ALuint buffer = blocks_.front().first;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    alDeleteBuffers(1, &buffer);
    queuedFrames_ -= blocks_.front().second;
    playedFrames_ += blocks_.front().second;
    blocks_.erase(blocks_.begin());
  }
}

void StreamVoice::Stop() {
  if (HasSource()) {
    alSourceStop(source_);
    // Detaches the whole queue, as OpenAL won't delete buffers that a source still holds.
    alSourcei(source_, AL_BUFFER, 0);
    for (const auto& [buffer, frames] : blocks_) alDeleteBuffers(1, &buffer);
    alDeleteSources(1, &source_);
  }
  source_ = 0;
  blocks_.clear();
  // Gain, pitch, rate and the paused state outlast a stop, and apply to what is queued next.
  queuedFrames_ = playedFrames_ = 0;
  clockFrames_ = 0;
}

void StreamVoice::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  if (!HasSource()) return;
  if (paused) {
    alSourcePause(source_);
  } else if (!blocks_.empty()) {
    alSourcePlay(source_);
  }
}

void StreamVoice::SetGain(float gain) {
  gain_ = std::max(gain, 0.0f);
  if (HasSource()) alSourcef(source_, AL_GAIN, gain_);
}

void StreamVoice::SetPitch(float pitch) {
  pitch_ = std::max(pitch, 0.0f);
  if (HasSource()) alSourcef(source_, AL_PITCH, std::max(pitch_, 0.01f));
}

void StreamVoice::Advance(double seconds) {
  if (source_ && !HasSource()) source_ = 0;
  if (HasSource()) {
    Reclaim();
    ALint playing = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &playing);
    // A source that ran dry stops; it starts again once there is more.
    if (playing == AL_STOPPED && !blocks_.empty() && !paused_) alSourcePlay(source_);
    return;
  }
  if (paused_ || queuedFrames_ == 0) return;
  // Whole frames are taken and the fraction is carried over: 0.001 s at 44100 Hz is 44.1 frames,
  // so 44 are heard and 0.1 waits for the next call.
  clockFrames_ += seconds * pitch_ * frequency_;
  const auto heard = std::min(queuedFrames_, static_cast<int64_t>(clockFrames_));
  clockFrames_ -= static_cast<double>(heard);
  queuedFrames_ -= heard;
  playedFrames_ += heard;
  // Time past the end of the queue is thrown away, or the next block would be cut short by it.
  if (queuedFrames_ == 0) clockFrames_ = 0;
}

// The source's offset counts from the start of its oldest block still queued. With two blocks of
// 4800 frames at 48 kHz and an offset of 6000, 3600 frames or 0.075 s remain. Once Reclaim drops
// the first block, 4800 - 1200 gives the same.
double StreamVoice::Queued() const {
  if (frequency_ <= 0) return 0;
  int64_t frames = queuedFrames_;
  if (HasSource() && !blocks_.empty()) {
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    frames -= offset;
  }
  return static_cast<double>(std::max<int64_t>(frames, 0)) / frequency_;
}

// Adds the offset into blocks not yet reclaimed, so the count moves on between calls to Advance.
int64_t StreamVoice::PlayedFrames() const {
  int64_t frames = playedFrames_;
  if (HasSource() && !blocks_.empty()) {
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    frames += offset;
  }
  return frames;
}

}  // namespace engine
