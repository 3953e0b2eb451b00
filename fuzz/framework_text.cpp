// The framework's hand-scanned text formats, which tables, saves and downloads are written in. The first byte picks
// the reader; the rest is its text. Each refuses what is outside its form with an error, never a crash. What the XML
// and key-value readers take must write back and read again as the same text.
#include <cstdlib>

#include "engine/base/Error.h"
#include "framework/data/CSVTable.h"
#include "framework/data/JsonObject.h"
#include "framework/data/KeyValueObject.h"
#include "framework/data/LuaPrase.h"
#include "framework/data/XMLObject.h"
#include "fuzz/Seeds.h"

namespace {

using namespace pz::framework;

void ReadXml(std::string_view text) {
  XMLObject document;
  document.Load(text);
  const std::string written = document.ToXml();
  XMLObject again;
  again.Load(written);
  if (again.ToXml() != written) std::abort();
}

void ReadCsv(std::string_view text) {
  CSVTable table;
  table.LoadCSV(text);
  for (const auto& row : table.mRows()) {
    for (const std::string& key : table.keys()) {
      row->GetString(key);
      try {
        row->GetInt(key);
        row->GetFloat(key);
      } catch (const engine::Error&) {
      }
    }
  }
}

// The language tables are read with their lines joined.
void ReadKeyValue(std::string_view text) {
  std::string joined(text);
  std::erase(joined, '\n');
  KeyValueObject table;
  table.Load(joined);
  std::string written = table.ToString();
  std::erase(written, '\n');
  KeyValueObject again;
  again.Load(written);
  std::string rewritten = again.ToString();
  std::erase(rewritten, '\n');
  if (rewritten != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    switch (data[0] % 5) {
      case 0:
        ReadXml(text);
        break;
      case 1:
        ReadCsv(text);
        break;
      case 2:
        LuaTablePrase().Prase(text);
        break;
      case 3:
        JsonObject(text).ToJson();
        break;
      case 4:
        ReadKeyValue(text);
        break;
    }
  } catch (const engine::Error&) {
  }
  return 0;
}

std::vector<std::string> MakeSeeds() {
  XMLObject document;
  XMLNode& root = document.AddNode("Settings", "");
  root.AddNode("Sound", "on").AddProperty("volume", "0.8");
  root.AddNode("Name", "Ada").AddProperty("id", "3");
  const auto seed = [](char reader, std::string text) { return reader + text; };
  return {
      seed(0, document.ToXml()),
      seed(1, "id,name,level\r\n1,Knight,3\n2,Mage,\n"),
      seed(2, R"({["name"] = "Knight", [3] = 10, ["pos"] = {1, 2.5, -3},})"),
      seed(3, R"({"hero": ""Ada"", "items": [{"id": ""1""}, {"id": ""2""}]})"),
      seed(4, "Hello,Bonjour|\nQuit,Quitter|\n"),
  };
}
