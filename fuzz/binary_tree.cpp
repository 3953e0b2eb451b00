// The binary tree form, which the preferences file holds behind its checksum. What it writes must read back and write
// again as the same bytes.
#include <cmath>
#include <cstdlib>

#include "engine/base/BinaryTree.h"
#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Value.h"
#include "fuzz/Seeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  engine::Value tree;
  try {
    tree = engine::ParseBinaryTree(bytes);
  } catch (const engine::Error&) {
    return 0;
  }
  const std::string written = engine::WriteBinaryTree(tree);
  if (engine::WriteBinaryTree(engine::ParseBinaryTree(written)) != written) std::abort();
  return 0;
}

std::vector<std::string> MakeSeeds() {
  engine::Value map = engine::ParseJson(R"({"ChacheIndex": 3, "name": "Ada", "volume": 0.5, "big": 9000000000,
                                            "list": [true, null, "x", [1]], "nested": {"a": {}}})");
  map.AsMap()["ratio"] = 0.25f;
  map.AsMap()["nan"] = std::nan("");
  return {engine::WriteBinaryTree(map), engine::WriteBinaryTree(engine::Value(7))};
}
