#pragma once

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace test {

/// Inputs that a reader must refuse or read without harm: every prefix of `text`, then `copies` copies of it with
/// `changes` bytes each set at random, the same for the same `seed`.
inline std::vector<std::string> Mangled(std::string_view text, unsigned seed, int changes, int copies) {
  std::mt19937 random(seed);
  std::vector<std::string> inputs;
  for (size_t length = 0; length <= text.size(); ++length) inputs.emplace_back(text.substr(0, length));
  for (int i = 0; i < copies; ++i) {
    std::string noise(text);
    for (int j = 0; j < changes; ++j) noise[random() % noise.size()] = static_cast<char>(random());
    inputs.push_back(noise);
  }
  return inputs;
}

}  // namespace test
