#include "engine/video/VideoDecoder.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>

#include "engine/base/File.h"
#include "engine/base/Singleton.h"

namespace engine {
namespace {

constexpr size_t kFramesAhead = 3;
constexpr const char* kModuleName = "vesk-video-ffmpeg.so";

/// The module stays loaded for the rest of the process once it has been: FFmpeg's libraries do not unload cleanly.
struct LoadedModule {
  std::mutex mutex;
  const VideoDecoderApi* api = nullptr;
  std::string error;
  bool tried = false;
};

std::string ExecutableFolder() {
  std::array<char, 4096> path{};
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
      if (FileExists(candidate) && (library = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL))) break;
    }
    using Entry = const VideoDecoderApi* (*)();
    const auto entry = library ? reinterpret_cast<Entry>(dlsym(library, kVideoDecoderEntry)) : nullptr;
    const VideoDecoderApi* api = entry ? entry() : nullptr;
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

VideoDecoder::VideoDecoder(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}

VideoDecoder::~VideoDecoder() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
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
  return ended_ && frames_.empty() && !seekTo_;
}

void VideoDecoder::Seek(double seconds) {
  {
    const std::lock_guard lock(mutex_);
    frames_.clear();
    ended_ = false;
    seekTo_ = seconds;
  }
  wake_.notify_all();
}

void VideoDecoder::Run() {
  std::string error;
  const VideoDecoderApi* api = LoadApi(error);
  std::array<char, 256> message{};
  void* decoder = api ? api->open(path_.c_str(), message.data(), static_cast<int>(message.size())) : nullptr;
  {
    const std::lock_guard lock(mutex_);
    if (!decoder) {
      failure_ = Failure::Load;
      error_ = api ? std::string(message.data()) : error;
      return;
    }
    api->info(decoder, &info_);
    ready_ = true;
  }
  const size_t bytes = static_cast<size_t>(info_.width) * info_.height * 4;
  for (;;) {
    std::optional<double> seek;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || seekTo_ || (!ended_ && frames_.size() < kFramesAhead); });
      if (stopping_) break;
      seek = std::exchange(seekTo_, std::nullopt);
      if (seek && api->seek(decoder, *seek) < 0) ended_ = true;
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
  api->close(decoder);
}

}  // namespace engine
