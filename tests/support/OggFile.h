#pragma once

#include <string>

namespace test {

/// An Ogg Vorbis file of a 440 Hz sine wave at `amplitude` (0 to 1) on every channel, made by the reference encoder.
/// The same arguments give the same bytes.
std::string SineOgg(double seconds, double amplitude, int rate, int channels = 1);

}  // namespace test
