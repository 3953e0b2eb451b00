// JSON texts: settings, records, templates and replies all go through this reader. What it writes must read back
// and write again as the same text.
#include <cstdlib>

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Value tree;
  try {
    tree = engine::ParseJson({reinterpret_cast<const char*>(data), size});
  } catch (const engine::Error&) {
    return 0;
  }
  const std::string written = engine::WriteJson(tree);
  if (engine::WriteJson(engine::ParseJson(written)) != written) std::abort();
  engine::WriteJson(tree, {.indent = 2, .asciiOnly = true});
  return 0;
}
