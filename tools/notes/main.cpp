// Writes the table of members' parameter names and contracts that the client reads from its own sources:
//   vesk-notes OUTPUT SOURCE_FOLDER
// The output is left untouched when it would not change, so that the build compiles it again only when it must.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "notes/Notes.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vesk-notes OUTPUT SOURCE_FOLDER\n");
    return 2;
  }
  try {
    const std::filesystem::path root = argv[2];
    std::vector<notes::Source> sources;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      sources.push_back({entry.path().lexically_relative(root).generic_string(), ReadFile(entry.path())});
    }
    std::ranges::sort(sources, {}, &notes::Source::path);
    const std::string table = notes::WriteTable(notes::Scan(sources));
    if (std::filesystem::exists(argv[1]) && ReadFile(argv[1]) == table) return 0;
    std::ofstream file(argv[1], std::ios::binary);
    file << table;
    file.close();
    if (!file) {
      std::fprintf(stderr, "vesk-notes: could not write %s\n", argv[1]);
      return 1;
    }
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vesk-notes: %s\n", error.what());
    return 1;
  }
}
