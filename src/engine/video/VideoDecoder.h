#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/video/DecoderModule.h"

namespace engine {

/// Decodes one video file on a thread of its own, a few frames ahead. Made and used on one thread; the decoding
/// thread only fills what the accessors below read.
class VideoDecoder {
 public:
  /// Why a video fails: it cannot be opened, or a frame cannot be decoded.
  enum class Failure { None, Load, Decode };

  struct Frame {
    std::vector<uint8_t> rgba;
    double seconds = 0;
  };
  /// Stereo 16-bit samples of the sound track, left and right interleaved.
  struct Sound {
    std::vector<int16_t> samples;
    double seconds = 0;
  };

  /// With an `audioRate`, the sound track is decoded too, at that rate.
  explicit VideoDecoder(std::string path, int audioRate = 0);
  VideoDecoder(const VideoDecoder&) = delete;
  ~VideoDecoder();

  /// Whether the file is open; then Info holds.
  bool Ready();
  Failure GetFailure();
  std::string Error();
  VideoStreamInfo Info();

  /// The oldest decoded frame, taken from the queue; none while the decoder has not got that far.
  std::optional<Frame> TakeFrame();
  /// The next frame, left in the queue.
  std::optional<double> NextFrameTime();
  /// Every frame has been taken.
  bool Ended();
  /// Drops what was decoded and goes on from `seconds`.
  void Seek(double seconds);

  /// Whether the file has a sound track that is being decoded.
  bool HasSound();
  /// The oldest decoded block of sound; none while the decoder has not got that far, or at the end.
  std::optional<Sound> TakeSound();

 private:
  void Run();
  /// Decodes sound while it is behind; false when it is not.
  bool DecodeSound(const VideoDecoderApi& api, void* audio);

  const std::string path_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Frame> frames_;
  const int audioRate_;
  std::deque<Sound> sounds_;
  size_t soundFrames_ = 0;
  bool hasSound_ = false;
  bool soundEnded_ = false;
  VideoStreamInfo info_{};
  Failure failure_ = Failure::None;
  std::string error_;
  std::optional<double> seekTo_;
  bool ready_ = false;
  bool ended_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
