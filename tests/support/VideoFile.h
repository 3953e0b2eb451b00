#pragma once

#include <string>

namespace test {

/// The colour of frame `index` of TestVideo: red climbs and green falls from frame to frame.
struct FrameColor {
  int r, g, b;
};
FrameColor TestVideoColor(int index);

/// Writes an MPEG-4 file of `frames` solid-coloured 64 x 48 frames at 10 a second, a key frame every fifth.
void WriteTestVideo(const std::string& path, int frames = 30);

/// The same pictures in a Matroska file with a sound track: a 440 Hz sine at `amplitude` on both channels, 16-bit
/// PCM at `rate`, as long as the pictures.
void WriteTestVideoWithSound(const std::string& path, double amplitude, int rate = 48000, int frames = 30);

}  // namespace test
