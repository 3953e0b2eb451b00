#pragma once

#include <string>
#include <vector>

namespace test {

/// A mono 16-bit WAV file of a 440 Hz sine wave at `amplitude` (0 to 1).
std::string SineWav(double seconds, double amplitude, int rate = 48000);

/// The root mean square of the left channel of interleaved stereo samples.
double LeftRms(const std::vector<float>& stereo);

}  // namespace test
