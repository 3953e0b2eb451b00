#pragma once

#include <cstdint>

// What the video module, a shared library over FFmpeg that is loaded on first use, offers: plain C, so that the
// engine and the module need agree on nothing else.
extern "C" {

struct VideoStreamInfo {
  int width;
  int height;
  double frameRate;
  double duration;
  int64_t frameCount;
  int canSeek;
};

struct VideoDecoderApi {
  int version;
  /// A decoder of the file, or null with a message in `error`.
  void* (*open)(const char* path, char* error, int errorSize);
  void (*info)(void* decoder, VideoStreamInfo* info);
  /// Decodes the next frame into `rgba` (width x height x 4 bytes, the bottom row first): 1 for a frame, 0 at the
  /// end, -1 on a failure described in `error`.
  int (*next)(void* decoder, uint8_t* rgba, double* seconds, char* error, int errorSize);
  /// The next frame is then the first that is shown at or after `seconds`. 0, or -1 on failure.
  int (*seek)(void* decoder, double seconds);
  void (*close)(void* decoder);

  /// A decoder of the file's sound track, giving stereo 16-bit samples at `rate`. Null when the file has no sound,
  /// with `error` left empty, or on a failure described in `error`.
  void* (*openAudio)(const char* path, int rate, char* error, int errorSize);
  /// Up to `frames` frames into `samples` (left and right interleaved), and the time of the first in `seconds`: the
  /// count, 0 at the end, or -1 on a failure described in `error`.
  int (*nextAudio)(void* decoder, int16_t* samples, int frames, double* seconds, char* error, int errorSize);
  /// The next samples are then those from `seconds` on. 0, or -1 on failure.
  int (*seekAudio)(void* decoder, double seconds);
  void (*closeAudio)(void* decoder);
};

/// The version of the table above.
inline constexpr int kVideoDecoderApiVersion = 2;
/// The name of the function that the module exports, which returns its table.
inline constexpr const char* kVideoDecoderEntry = "VeskVideoDecoder";
}
