// Writes the scripting reference, generated from the type registry, to the file given or to standard output.
#include <cstdio>
#include <exception>
#include <fstream>

#include "reference/Reference.h"

int main(int argc, char** argv) {
  try {
    const std::string text = reference::ScriptingReference();
    if (argc < 2) return std::fputs(text.c_str(), stdout) < 0;
    std::ofstream file(argv[1], std::ios::binary);
    file << text;
    file.close();
    if (!file) {
      std::fprintf(stderr, "vesk-reference: could not write %s\n", argv[1]);
      return 1;
    }
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vesk-reference: %s\n", error.what());
    return 1;
  }
}
