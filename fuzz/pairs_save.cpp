// The pairs game's save files, binary and XML, which live in a folder that the player can reach. A file that reads
// must write back to the very same bytes in the binary form, and to a text that reads as the same progress in XML.
#include <cstdlib>

#include "fuzz/Seeds.h"
#include "minigames/PairsData.h"

namespace {

using namespace minigames;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 2 == 0) {
    const std::optional<MissionList> missions = DataManager::ReadBinary(bytes);
    if (missions && DataManager::WriteBinary(*missions) != bytes) std::abort();
  } else if (const std::optional<MissionList> missions = DataManager::ReadXml(bytes)) {
    const std::string written = DataManager::WriteXml(*missions);
    const std::optional<MissionList> again = DataManager::ReadXml(written);
    if (!again || DataManager::WriteXml(*again) != written) std::abort();
  }
  return 0;
}

std::vector<std::string> MakeSeeds() {
  MissionList missions;
  for (int id : {1, 2}) {
    auto mission = engine::New<MissionData>();
    mission->ID = id;
    mission->isLocked = id == 2;
    for (int level = 0; level < 3; ++level) {
      auto levelData = engine::New<LevelData>();
      levelData->ID = level;
      levelData->isLocked = level > 0;
      levelData->starsNumber = static_cast<StarsNumber>(level);
      mission->levelsData.push_back(levelData);
    }
    missions.push_back(mission);
  }
  return {'\0' + DataManager::WriteBinary(missions), '\1' + DataManager::WriteXml(missions)};
}
