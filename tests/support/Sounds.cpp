#include "support/Sounds.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace test {
namespace {

void Put(std::string& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string SineWav(double seconds, double amplitude, int rate) {
  const auto frames = static_cast<uint32_t>(seconds * rate);
  std::string bytes = "RIFF";
  Put(bytes, 36 + frames * 2, 4);
  bytes += "WAVEfmt ";
  Put(bytes, 16, 4);
  Put(bytes, 1, 2);
  Put(bytes, 1, 2);
  Put(bytes, static_cast<uint32_t>(rate), 4);
  Put(bytes, static_cast<uint32_t>(rate * 2), 4);
  Put(bytes, 2, 2);
  Put(bytes, 16, 2);
  bytes += "data";
  Put(bytes, frames * 2, 4);
  for (uint32_t i = 0; i < frames; ++i) {
    const double value = amplitude * std::sin(2 * std::numbers::pi * 440 * i / rate);
    Put(bytes, static_cast<uint32_t>(static_cast<int16_t>(std::lround(value * 32767))) & 0xFFFF, 2);
  }
  return bytes;
}

double LeftRms(const std::vector<float>& stereo) {
  double sum = 0;
  size_t count = 0;
  for (size_t i = 0; i < stereo.size(); i += 2, ++count) sum += static_cast<double>(stereo[i]) * stereo[i];
  return count ? std::sqrt(sum / count) : 0;
}

}  // namespace test
