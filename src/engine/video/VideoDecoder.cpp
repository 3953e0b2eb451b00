/*
 * Decodes a video on a thread of its own, ahead of the caller, which takes frames and blocks of
 * sound from two queues. Run loads the module, opens the picture and then the sound, and loops: it
 * waits for room, a seek or the stop, carries out the seek, tops up the sound and decodes one
 * frame. mutex_ guards the queues and flags, while the decoding calls run outside it. Seek only
 * posts a request, and what was being decoded for the old place is dropped.
 */
#include "engine/video/VideoDecoder.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>

#include "engine/base/File.h"
#include "engine/base/Singleton.h"

namespace engine {
namespace {

// Each waiting frame holds uncompressed pixels: at 1920 x 1080 that is 8,294,400 bytes, so about
// 25 MB for three.
constexpr size_t kFramesAhead = 3;
/// Sound is decoded this far ahead, in seconds, so that the stream never runs dry between frames.
constexpr double kSoundAhead = 0.5;
/// The frames of sound in one block.
constexpr int kSoundBlock = 1024;
constexpr const char* kModuleName = "vesk-video-ffmpeg.so";

/// The module stays loaded for the rest of the process once it has been: FFmpeg's libraries do not unload cleanly.
struct LoadedModule {
  std::mutex mutex;
  const VideoDecoderApi* api = nullptr;
  std::string error;
  // Set before the first attempt, so that a failure is remembered too: later decoders get the same
  // error without another try.
  bool tried = false;
};

std::string ExecutableFolder() {
  std::array<char, 4096> path{};
  // readlink writes no terminator, so the string is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  return length > 0 ? ParentFolder(std::string(path.data(), static_cast<size_t>(length))) : ".";
}

/// Beside the executable, or one folder up, where the tests look.
const VideoDecoderApi* LoadApi(std::string& error) {
  LoadedModule& module = Singleton<LoadedModule>();
  const std::lock_guard lock(module.mutex);
  if (!module.tried) {
    module.tried = true;
    const std::string folder = ExecutableFolder();
    void* library = nullptr;
    for (const std::string& candidate : {folder + "/" + kModuleName, ParentFolder(folder) + "/" + kModuleName}) {
      // Testing for the file first keeps a missing second candidate from replacing the first one's
      // load error in dlerror.
      if (FileExists(candidate) && (library = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL))) break;
    }
    using Entry = const VideoDecoderApi* (*)();
    const auto entry = library ? reinterpret_cast<Entry>(dlsym(library, kVideoDecoderEntry)) : nullptr;
    const VideoDecoderApi* api = entry ? entry() : nullptr;
    // A table of another version may be laid out differently, so nothing past its version is used.
    if (api && api->version == kVideoDecoderApiVersion) {
      module.api = api;
    } else {
      const char* reason = dlerror();
      module.error = std::string("the video module cannot be loaded") + (reason ? std::string(": ") + reason : "");
    }
  }
  error = module.error;
  return module.api;
}

}  // namespace

// The thread starts inside the initialiser list, so the members that Run uses must be declared
// before thread_ in the class.
VideoDecoder::VideoDecoder(std::string path, int audioRate)
    : path_(std::move(path)), audioRate_(audioRate), thread_([this] { Run(); }) {}

VideoDecoder::~VideoDecoder() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Waits for a module call in progress to return, since stopping_ is looked at only between
  // calls.
  thread_.join();
}

bool VideoDecoder::Ready() {
  const std::lock_guard lock(mutex_);
  return ready_;
}

VideoDecoder::Failure VideoDecoder::GetFailure() {
  const std::lock_guard lock(mutex_);
  return failure_;
}

std::string VideoDecoder::Error() {
  const std::lock_guard lock(mutex_);
  return error_;
}

VideoStreamInfo VideoDecoder::Info() {
  const std::lock_guard lock(mutex_);
  return info_;
}

std::optional<VideoDecoder::Frame> VideoDecoder::TakeFrame() {
  std::optional<Frame> frame;
  {
    const std::lock_guard lock(mutex_);
    if (frames_.empty() || seekTo_) return std::nullopt;
    frame = std::move(frames_.front());
    frames_.pop_front();
  }
  wake_.notify_all();
  return frame;
}

std::optional<double> VideoDecoder::NextFrameTime() {
  const std::lock_guard lock(mutex_);
  if (frames_.empty() || seekTo_) return std::nullopt;
  return frames_.front().seconds;
}

bool VideoDecoder::Ended() {
  const std::lock_guard lock(mutex_);
  // Decoding ends while its last frames may still be queued, so the end shows only once they are
  // taken. A decoding failure ends the same way.
  return ended_ && frames_.empty() && !seekTo_;
}

void VideoDecoder::Seek(double seconds) {
  {
    const std::lock_guard lock(mutex_);
    frames_.clear();
    sounds_.clear();
    soundFrames_ = 0;
    ended_ = false;
    soundEnded_ = !hasSound_;
    // A second seek before Run picks up the first replaces it, so only the latest place is sought.
    seekTo_ = seconds;
  }
  wake_.notify_all();
}

bool VideoDecoder::HasSound() {
  const std::lock_guard lock(mutex_);
  return hasSound_;
}

std::optional<VideoDecoder::Sound> VideoDecoder::TakeSound() {
  std::optional<Sound> sound;
  {
    const std::lock_guard lock(mutex_);
    if (sounds_.empty() || seekTo_) return std::nullopt;
    sound = std::move(sounds_.front());
    sounds_.pop_front();
    // Left and right are separate samples: 2048 of them count as 1024 frames.
    soundFrames_ -= sound->samples.size() / 2;
  }
  wake_.notify_all();
  return sound;
}

bool VideoDecoder::DecodeSound(const VideoDecoderApi& api, void* audio) {
  {
    const std::lock_guard lock(mutex_);
    // At a rate of 48000 the limit is 24000 frames: 23 full blocks make 23552, so a 24th is still
    // decoded, and 24576 stops it.
    if (soundEnded_ || seekTo_ || stopping_ || static_cast<double>(soundFrames_) >= kSoundAhead * audioRate_) {
      return false;
    }
  }
  Sound sound;
  sound.samples.resize(static_cast<size_t>(kSoundBlock) * 2);
  std::array<char, 256> message{};
  const int got = api.nextAudio(audio, sound.samples.data(), kSoundBlock, &sound.seconds, message.data(),
                                static_cast<int>(message.size()));
  const std::lock_guard lock(mutex_);
  if (seekTo_) return false;  // a block of the old place
  if (got > 0) {
    sound.samples.resize(static_cast<size_t>(got) * 2);
    soundFrames_ += static_cast<size_t>(got);
    sounds_.push_back(std::move(sound));
  } else {
    // A sound track that cannot be decoded falls silent; the picture goes on.
    soundEnded_ = true;
  }
  // Also true when the track has just ended; the next call then returns false at soundEnded_,
  // which stops the loop in Run.
  return true;
}

void VideoDecoder::Run() {
  std::string error;
  const VideoDecoderApi* api = LoadApi(error);
  std::array<char, 256> message{};
  void* decoder = api ? api->open(path_.c_str(), message.data(), static_cast<int>(message.size())) : nullptr;
  {
    const std::lock_guard lock(mutex_);
    if (!decoder) {
      // ready_ is not set on this path, so a caller waiting for Ready must watch GetFailure as
      // well.
      failure_ = Failure::Load;
      error_ = api ? std::string(message.data()) : error;
      return;
    }
    api->info(decoder, &info_);
  }
  void* audio = audioRate_ > 0
                    ? api->openAudio(path_.c_str(), audioRate_, message.data(), static_cast<int>(message.size()))
                    : nullptr;
  {
    const std::lock_guard lock(mutex_);
    hasSound_ = audio != nullptr;
    soundEnded_ = !hasSound_;
    ready_ = true;
  }
  // Read without the lock, as only this thread writes info_.
  const size_t bytes = static_cast<size_t>(info_.width) * info_.height * 4;
  for (;;) {
    std::optional<double> seek;
    {
      std::unique_lock lock(mutex_);
      const auto soundWanted = [&] {
        return !soundEnded_ && static_cast<double>(soundFrames_) < kSoundAhead * audioRate_;
      };
      wake_.wait(lock,
                 [&] { return stopping_ || seekTo_ || (!ended_ && frames_.size() < kFramesAhead) || soundWanted(); });
      if (stopping_) break;
      seek = std::exchange(seekTo_, std::nullopt);
      // The seek runs under the lock, so a newer Seek cannot slip in and have its cleared ended_
      // overwritten by this one's result.
      if (seek && api->seek(decoder, *seek) < 0) ended_ = true;
      if (seek && audio && api->seekAudio(audio, *seek) < 0) soundEnded_ = true;
      // Reached when only sound was wanted or the picture has ended. One block is decoded and the
      // wait decides anew; without a sound track, soundEnded_ makes DecodeSound return before it
      // uses the null audio.
      if (ended_ || frames_.size() >= kFramesAhead) {
        lock.unlock();
        DecodeSound(*api, audio);
        continue;
      }
    }
    if (audio) {
      // Sound is topped up before each frame, so a slow picture does not starve it.
      while (DecodeSound(*api, audio)) {
      }
    }
    Frame frame;
    frame.rgba.resize(bytes);
    const int got =
        api->next(decoder, frame.rgba.data(), &frame.seconds, message.data(), static_cast<int>(message.size()));
    const std::lock_guard lock(mutex_);
    if (seekTo_) continue;  // a seek came while this frame of the old place was decoded
    if (got > 0) {
      frames_.push_back(std::move(frame));
    } else {
      ended_ = true;
      if (got < 0) {
        failure_ = Failure::Decode;
        error_ = message.data();
      }
    }
  }
  if (audio) api->closeAudio(audio);
  api->close(decoder);
}

}  // namespace engine
