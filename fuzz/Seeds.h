#pragma once

// For formats that are awkward to keep as files, a target makes its seeds with the client's own writers: it defines
// MakeSeeds, and tools/fuzz runs it once with VESK_FUZZ_SEEDS set to its corpus folder, where it writes them and ends.
// Include this in the target's one source only.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

std::vector<std::string> MakeSeeds();

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* folder = std::getenv("VESK_FUZZ_SEEDS");
  if (!folder) return 0;
  const std::vector<std::string> seeds = MakeSeeds();
  for (size_t index = 0; index < seeds.size(); ++index) {
    std::ofstream(std::string(folder) + "/made-" + std::to_string(index), std::ios::binary) << seeds[index];
  }
  std::exit(0);
}
