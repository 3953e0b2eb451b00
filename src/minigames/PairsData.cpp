/*
 * Keeps the player's progress in a pairs game, saves and restores it, and fills the mission and
 * level menus from it. When the missions scene opens, default progress is built from the scene's
 * mission objects and merged by ID with the save file; the merged list is what star totals and
 * level buttons read. Selecting a mission copies its settings into a record in shared state, from
 * which the levels table builds its buttons and picks the level to play. That shared state is a
 * single PairsState, so DataManager must have registered itself before progress is loaded, and a
 * mission must be selected before the table wakes. Clicks are handed on to UIEvents.
 */
#include "minigames/PairsData.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>

#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "minigames/UIEvents.h"

namespace minigames {
namespace {

// State shared between scenes. The static accessors of DataManager, Mission and LevelsTable return
// these members, and those returning references let callers write straight into them.
struct PairsState {
  engine::Handle<DataManager> dataManager;
  engine::Ref<SelectedMission> selectedMission;
  engine::Ref<Level> selectedLevel;
  // Level IDs start at 1, so 0 means that no level has been picked yet.
  int selectedLevelID = 0;
  int tableLevelCount = 0;
};

PairsState& State() { return engine::Singleton<PairsState>(); }

// Gives a null handle when the path leads to no child, so callers test the result before setting
// text.
engine::Handle<engine::Text> TextOf(engine::Transform& parent, std::string_view path) {
  engine::Handle<engine::Transform> child = parent.Find(path);
  return child ? child->GetComponent<engine::Text>() : nullptr;
}

// The binary save: "TSMI", a format number, then the missions, all numbers 32-bit little-endian.
constexpr std::string_view kMagic = "TSMI";
// ReadBinary accepts this number and no other. A change to the record layout needs a new number,
// or older files would be read with their fields out of place.
constexpr uint32_t kFormat = 1;

// Appends the lowest byte first whatever the machine's own byte order: 258 becomes 02 01 00 00.
// Negative numbers arrive cast to unsigned, so -1 is written as four ff bytes and TakeInt turns it
// back into -1.
void Put(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Reads numbers in sequence from a view it does not own, so the bytes must outlive the reader.
// Each Take method reports failure by returning false and then leaves no usable value; ReadBinary
// gives up on the whole file at the first one.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool Take(uint32_t& value) {
    // The position moves by 4 only after this test passes, so it never exceeds the size and the
    // unsigned subtraction cannot wrap.
    if (bytes_.size() - at_ < 4) return false;
    value = 0;
    // The cast to uint8_t comes first because char may be signed: a byte such as 0x80 would
    // otherwise widen to 0xffffff80 and set the bits of the higher bytes as well.
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[at_ + i])) << (8 * i);
    at_ += 4;
    return true;
  }
  bool TakeInt(int& value) {
    uint32_t raw = 0;
    if (!Take(raw)) return false;
    value = static_cast<int32_t>(raw);
    return true;
  }
  bool TakeBool(bool& value) {
    uint32_t raw = 0;
    // Only 0 and 1 are what WriteBinary stores for a flag; any other number marks the file as
    // damaged rather than counting as true.
    if (!Take(raw) || raw > 1) return false;
    value = raw == 1;
    return true;
  }
  size_t Left() const { return bytes_.size() - at_; }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

// Checks the range before the cast, so no StarsNumber outside ZERO to THREE enters the progress
// list from a binary file. On failure the caller's value is untouched.
bool TakeStars(Reader& reader, StarsNumber& stars) {
  int value = 0;
  if (!reader.TakeInt(value) || value < 0 || value > 3) return false;
  stars = static_cast<StarsNumber>(value);
  return true;
}

// Accepts a number only if it fills the whole text: "12" and "-3" pass, while "12a", " 12", "+12",
// an empty text and a value too large for int give none.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

}  // namespace

// Takes the text between the first dash and the next one, or the end: "Mission-3-Forest" gives 3.
// A name without a dash, "Level-" and "Level-2b" give none. In "Level--4" the text between the
// dashes is empty, so the result is none and never a negative number.
std::optional<int> NumberAfterDash(const std::string& name) {
  const size_t dash = name.find('-');
  if (dash == std::string::npos) return std::nullopt;
  std::string_view rest(name);
  rest.remove_prefix(dash + 1);
  const size_t next = rest.find('-');
  if (next != std::string_view::npos) rest = rest.substr(0, next);
  return ParseInt(rest);
}

void Element::Reflect(engine::Class<Element>& type) { type.Field("index", &Element::index); }

void Pair::Reflect(engine::Class<Pair>& type) {
  type.Field("showPair", &Pair::showPair)
      .Field("backgroundSprite", &Pair::backgroundSprite)
      .Field("normalSprite", &Pair::normalSprite)
      .Field("onClickSprite", &Pair::onClickSprite)
      .Field("firstElement", &Pair::firstElement)
      .Field("secondElement", &Pair::secondElement);
}

void Level::Reflect(engine::Class<Level>& type) {
  type.Field("showLevel", &Level::showLevel)
      .Field("previousNumberOfRows", &Level::previousNumberOfRows)
      .Field("previousNumberOfCols", &Level::previousNumberOfCols)
      .Field("numberOfColumns", &Level::numberOfColumns)
      .Field("numberOfRows", &Level::numberOfRows)
      .Field("timeLimit", &Level::timeLimit)
      .Field("threeStarsTimePeriod", &Level::threeStarsTimePeriod)
      .Field("twoStarsTimePeriod", &Level::twoStarsTimePeriod)
      .Field("pairs", &Level::pairs);
}

void LevelsManager::Reflect(engine::Class<LevelsManager>& type) {
  type.Field("initialDelay", &LevelsManager::initialDelay)
      .Field("delayBetweenCells", &LevelsManager::delayBetweenCells)
      .Field("cellSize", &LevelsManager::cellSize)
      .Field("spacing", &LevelsManager::spacing)
      .Field("randomShuffleOnBuild", &LevelsManager::randomShuffleOnBuild)
      .Field("matchGrid", &LevelsManager::matchGrid)
      .Field("singleLevel", &LevelsManager::singleLevel)
      .Field("defaultNormalSprite", &LevelsManager::defaultNormalSprite)
      .Field("defaultOnClickSprite", &LevelsManager::defaultOnClickSprite)
      .Field("defaultBackgroundSprite", &LevelsManager::defaultBackgroundSprite)
      .Field("levels", &LevelsManager::levels);
}

void SelectedMission::Reflect(engine::Class<SelectedMission>& type) {
  // The grid and timing settings that Select copies are not registered here, so they can be
  // reached from C++ but not through these reflected fields.
  type.Field("ID", &SelectedMission::ID)
      .Field("missionTitle", &SelectedMission::missionTitle)
      .Field("singleLevel", &SelectedMission::singleLevel)
      .Field("levels", &SelectedMission::levels);
}

void LevelData::Reflect(engine::Class<LevelData>& type) {
  type.Field("ID", &LevelData::ID)
      .Field("isLocked", &LevelData::isLocked)
      .Field("starsNumber", &LevelData::starsNumber);
}

void MissionData::Reflect(engine::Class<MissionData>& type) {
  type.Field("ID", &MissionData::ID)
      .Field("isLocked", &MissionData::isLocked)
      .Field("levelsData", &MissionData::levelsData)
      .Method("FindLevelDataById", &MissionData::FindLevelDataById);
}

// Searches in list order, skipping null entries; with duplicate IDs the first match wins. The
// returned Ref is the entry of the list itself, so changes made through it are changes to the
// progress.
engine::Ref<LevelData> MissionData::FindLevelDataById(int id) const {
  for (const auto& level : levelsData) {
    if (level && level->ID == id) return level;
  }
  return nullptr;
}

void DataManager::Reflect(engine::Class<DataManager>& type) {
  type.Field("fileName", &DataManager::fileName)
      .Field("serilizationMethod", &DataManager::serilizationMethod)
      .Field("sceneMissionsData", &DataManager::sceneMissionsData)
      .Field("fileMissionsData", &DataManager::fileMissionsData)
      .Field("filterdMissionsData", &DataManager::filterdMissionsData)
      .Field("filePath", &DataManager::filePath)
      .Field("isNullOrEmpty", &DataManager::isNullOrEmpty)
      .Field("needsToSaveNewData", &DataManager::needsToSaveNewData)
      .StaticProperty("instance", &DataManager::Instance)
      .Static("FindMissionDataById", &DataManager::FindMissionDataById)
      .Method("InitGameData", &DataManager::InitGameData)
      .Method("ResetGameData", &DataManager::ResetGameData)
      .Method("LoadMissionsFromFile", &DataManager::LoadMissionsFromFile)
      .Method("SaveMissionsToFile", &DataManager::SaveMissionsToFile)
      .Method("SettingUpFilePath", &DataManager::SettingUpFilePath);
}

engine::Handle<DataManager> DataManager::Instance() { return State().dataManager; }

void DataManager::Awake() {
  // The first manager to wake stays registered and survives scene changes. When a scene brings
  // another one, that newcomer destroys its own object, so the progress already loaded is not
  // replaced by an empty manager.
  if (State().dataManager && State().dataManager.Get() != this) {
    engine::Destroy(GetSceneObject());
    return;
  }
  State().dataManager = *this;
  GetSceneObject().KeepAcrossScenes();
}

// Builds the list in use, filterdMissionsData, from the scene and the file. The scene comes first:
// without missions there is nothing to merge, and the early return leaves the file and the earlier
// lists as they were.
void DataManager::InitGameData() {
  isNullOrEmpty = false;
  needsToSaveNewData = false;
  sceneMissionsData = LoadMissionsDataFromScene();
  if (sceneMissionsData.empty()) return;
  fileMissionsData = LoadMissionsFromFile();
  // Empty covers a missing file as well as one that could not be read or was refused. The scene's
  // defaults then become both the new save and the list in use, which share the same records.
  if (fileMissionsData.empty()) {
    isNullOrEmpty = true;
    SaveMissionsToFile(sceneMissionsData);
    filterdMissionsData = sceneMissionsData;
    return;
  }
  filterdMissionsData = GetFilterdMissionsData();
  // The flag is raised inside GetFilterdMissionsData, so it has to be tested after that call. When
  // every scene mission matched its saved one, no write takes place.
  if (needsToSaveNewData) SaveMissionsToFile(filterdMissionsData);
}

MissionList DataManager::LoadMissionsDataFromScene() {
  engine::Log::Info("Loading Missions Data from Scene");
  std::vector<engine::Handle<engine::SceneObject>> objects = engine::SceneObject::FindAllWithTag("Mission");
  if (objects.empty()) {
    engine::Log::Info("No Mission with 'Mission' tag found");
    return {};
  }
  // The order decides which mission starts unlocked, since the first one kept below is the open
  // one. As strings, "Mission-1" comes before both "Mission-10" and "Mission-2".
  std::stable_sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) { return a->name < b->name; });
  MissionList missions;
  for (const auto& object : objects) {
    engine::Handle<Mission> mission = object->GetComponent<Mission>();
    if (!mission) continue;
    auto data = engine::New<MissionData>();
    // Copies the ID the component holds at this moment. InitMission is what sets it from the
    // object's name, so that must have run before for the number in the name to count.
    data->ID = mission->ID;
    // Tests the missions kept so far rather than the loop position, so a tagged object without a
    // Mission component does not use up the unlocked place.
    data->isLocked = !missions.empty();
    engine::Handle<LevelsManager> levels = object->GetComponent<LevelsManager>();
    if (levels) data->levelsData = GetLevelData(levels->levels);
    missions.push_back(data);
  }
  return missions;
}

// Makes fresh progress for each level: IDs count from 1 in list order and only the first is
// unlocked. Three levels give IDs 1, 2 and 3, with 2 and 3 locked. Because the ID is the position,
// reordering a mission's levels moves saved stars to other levels.
std::vector<engine::Ref<LevelData>> DataManager::GetLevelData(const std::vector<engine::Ref<Level>>& levels) {
  std::vector<engine::Ref<LevelData>> list;
  for (size_t i = 0; i < levels.size(); ++i) {
    auto data = engine::New<LevelData>();
    data->ID = static_cast<int>(i) + 1;
    data->isLocked = i != 0;
    list.push_back(data);
  }
  return list;
}

// Follows the scene's order and takes a saved mission only if its level count equals the scene's.
// If 5 levels were saved and the scene now has 6, the scene's fresh record is used and the stars
// of that mission start over. Saved missions that the scene lacks are left out of the result, but
// that alone does not raise the save flag.
MissionList DataManager::GetFilterdMissionsData() {
  if (sceneMissionsData.empty() || fileMissionsData.empty()) return {};
  MissionList merged;
  for (const auto& scene : sceneMissionsData) {
    engine::Ref<MissionData> saved = FindMissionDataById(scene->ID, fileMissionsData);
    if (saved && saved->levelsData.size() == scene->levelsData.size()) {
      merged.push_back(saved);
    } else {
      merged.push_back(scene);
      needsToSaveNewData = true;
    }
  }
  return merged;
}

// Starts from the file's list so that saved missions missing from the list in use are reset and
// written back too; the list in use serves when the file yields nothing.
void DataManager::ResetGameData() {
  try {
    MissionList missions = LoadMissionsFromFile();
    if (missions.empty()) missions = filterdMissionsData;
    for (const auto& mission : missions) {
      for (const auto& level : mission->levelsData) {
        // Relies on the IDs from GetLevelData, where the first level is 1. The mission's own lock
        // flag is not changed.
        level->isLocked = level->ID != 1;
        level->starsNumber = StarsNumber::ZERO;
      }
    }
    SaveMissionsToFile(missions);
    // The list in use must follow, or the next cleared stage would save the old progress back.
    for (const auto& mission : filterdMissionsData) {
      if (engine::Ref<MissionData> reset = FindMissionDataById(mission->ID, missions)) {
        // Copies the vector of Refs, so this mission now shares its level records with the list
        // just saved. A mission the file did not hold is reset in place by the other branch.
        mission->levelsData = reset->levelsData;
      } else {
        for (const auto& level : mission->levelsData) {
          level->isLocked = level->ID != 1;
          level->starsNumber = StarsNumber::ZERO;
        }
      }
    }
    engine::Log::Info("Game Data has been reset successfully");
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
  }
}

engine::Ref<MissionData> DataManager::FindMissionDataById(int id, const MissionList& missions) {
  for (const auto& mission : missions) {
    if (mission && mission->ID == id) return mission;
  }
  return nullptr;
}

std::string DataManager::GetAndroidFileFolder() { return engine::Application::PersistentFolder(); }
std::string DataManager::GetIPhoneFileFolder() { return engine::Application::PersistentFolder(); }
std::string DataManager::GetWP8FileFolder() { return engine::Application::DataFolder(); }
std::string DataManager::GetOthersFileFolder() { return engine::Application::DataFolder(); }

// Rebuilt from its parts before each load and save, so a changed fileName or serilizationMethod
// takes effect at the next one. The two methods use different endings, "tessomi.bin" and
// "tessomi.xml" for the default name, so after a switch the other file is not read.
void DataManager::SettingUpFilePath() {
  filePath = engine::Application::PersistentFolder() + "/" + fileName;
  if (serilizationMethod == SerilizationMethod::BINARY) filePath += ".bin";
  if (serilizationMethod == SerilizationMethod::XML) filePath += ".xml";
}

// An unknown method, a missing file, a failed read and refused contents all return an empty list,
// so callers cannot tell them apart except by the log.
MissionList DataManager::LoadMissionsFromFile() {
  SettingUpFilePath();
  const bool binary = serilizationMethod == SerilizationMethod::BINARY;
  if (!binary && serilizationMethod != SerilizationMethod::XML) return {};
  if (filePath.empty()) {
    engine::Log::Info("Null or Empty file path");
    return {};
  }
  if (!engine::FileExists(filePath)) {
    engine::Log::Info(filePath + " is not exists");
    return {};
  }
  engine::Log::Info(binary ? "Loading Data from Binary File" : "Loading Data from XML File");
  try {
    const std::string bytes = engine::ReadFile(filePath);
    std::optional<MissionList> missions = binary ? ReadBinary(bytes) : ReadXml(bytes);
    // Thrown into the handler just below, so refused contents are logged and answered in the same
    // way as a failed read.
    if (!missions) throw engine::Error("the save file " + filePath + " is not whole or not well formed");
    return *missions;
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Exception : ") + error.what());
    return {};
  }
}

// Returns nothing and catches its own errors: a failed save shows in the log alone, and the
// progress in memory stays as it is.
void DataManager::SaveMissionsToFile(const MissionList& missions) {
  SettingUpFilePath();
  const bool binary = serilizationMethod == SerilizationMethod::BINARY;
  if (!binary && serilizationMethod != SerilizationMethod::XML) return;
  if (filePath.empty()) {
    engine::Log::Info(binary ? "Null or Empty file path" : "Null or Empty path");
    return;
  }
  // An empty list is no progress, which the missing file already says; writing it would only lose the last save.
  if (missions.empty()) {
    engine::Log::Info("Data is Null");
    return;
  }
  engine::Log::Info(binary ? "Saving Data to Binary File" : "Saving Data to XML File");
  try {
    engine::AtomicFile file(filePath);
    file.Write(binary ? WriteBinary(missions) : WriteXml(missions));
    // Must come after the write. If building or writing the bytes throws, this is never reached
    // and the previous save stays in place.
    file.Commit();
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Exception : ") + error.what());
  }
}

// Writes a 12-byte head, then 12 bytes for each mission (ID, lock, level count) and 12 for each of
// its levels (ID, lock, stars). One mission with two levels takes 12 + 12 + 24 = 48 bytes. Entries
// must not be null, and ReadBinary must take the fields in this same order.
std::string DataManager::WriteBinary(const MissionList& missions) {
  std::string out(kMagic);
  Put(out, kFormat);
  Put(out, static_cast<uint32_t>(missions.size()));
  for (const auto& mission : missions) {
    Put(out, static_cast<uint32_t>(mission->ID));
    Put(out, mission->isLocked ? 1 : 0);
    Put(out, static_cast<uint32_t>(mission->levelsData.size()));
    for (const auto& level : mission->levelsData) {
      Put(out, static_cast<uint32_t>(level->ID));
      Put(out, level->isLocked ? 1 : 0);
      Put(out, static_cast<uint32_t>(level->starsNumber));
    }
  }
  return out;
}

// Builds the list record by record and returns none at the first field that fails, so no half-read
// progress gets out. The mission count needs no check of its own, as a count that is too high runs
// out of bytes in the loop. The level count is compared by division because multiplying it by 12
// could overflow 32 bits.
std::optional<MissionList> DataManager::ReadBinary(std::string_view bytes) {
  if (!bytes.starts_with(kMagic)) return std::nullopt;
  Reader reader(bytes.substr(kMagic.size()));
  uint32_t format = 0;
  uint32_t count = 0;
  if (!reader.Take(format) || format != kFormat || !reader.Take(count)) return std::nullopt;
  MissionList missions;
  for (uint32_t m = 0; m < count; ++m) {
    auto mission = engine::New<MissionData>();
    uint32_t levels = 0;
    if (!reader.TakeInt(mission->ID) || !reader.TakeBool(mission->isLocked) || !reader.Take(levels))
      return std::nullopt;
    // Each level takes 12 bytes: a count beyond what is left is a cut-off or damaged file.
    if (levels > reader.Left() / 12) return std::nullopt;
    for (uint32_t l = 0; l < levels; ++l) {
      auto level = engine::New<LevelData>();
      if (!reader.TakeInt(level->ID) || !reader.TakeBool(level->isLocked) || !TakeStars(reader, level->starsNumber)) {
        return std::nullopt;
      }
      mission->levelsData.push_back(level);
    }
    missions.push_back(mission);
  }
  // Bytes left after the last mission mean that the counts and the contents disagree, so the file
  // is refused even though every record was readable.
  if (reader.Left() != 0) return std::nullopt;
  return missions;
}

// The element names, the words "true" and "false" and the stars as a plain number are exactly what
// ReadXml looks for; changing one of them here means changing it there too.
std::string DataManager::WriteXml(const MissionList& missions) {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("ArrayOfMissionData");
  for (const auto& mission : missions) {
    pugi::xml_node node = root.append_child("MissionData");
    node.append_child("ID").text().set(mission->ID);
    node.append_child("isLocked").text().set(mission->isLocked ? "true" : "false");
    pugi::xml_node levels = node.append_child("levelsData");
    for (const auto& level : mission->levelsData) {
      pugi::xml_node item = levels.append_child("LevelData");
      item.append_child("ID").text().set(level->ID);
      item.append_child("isLocked").text().set(level->isLocked ? "true" : "false");
      item.append_child("starsNumber").text().set(static_cast<int>(level->starsNumber));
    }
  }
  std::ostringstream out;
  document.save(out, "  ");
  return out.str();
}

// Finds children by name, so their order within an element does not matter and elements with other
// names are ignored. One bad value anywhere refuses the whole file.
std::optional<MissionList> DataManager::ReadXml(std::string_view text) {
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size())) return std::nullopt;
  pugi::xml_node root = document.child("ArrayOfMissionData");
  if (!root) return std::nullopt;
  MissionList missions;
  for (pugi::xml_node node : root.children("MissionData")) {
    auto mission = engine::New<MissionData>();
    const std::optional<int> id = ParseInt(node.child_value("ID"));
    const std::optional<bool> locked = ParseBool(node.child_value("isLocked"));
    // A missing child yields an empty text, which the parsers refuse, so absent and malformed
    // values end alike. The levelsData element must be present but may be empty, which is how
    // WriteXml stores a mission without levels.
    if (!id || !locked || !node.child("levelsData")) return std::nullopt;
    mission->ID = *id;
    mission->isLocked = *locked;
    for (pugi::xml_node item : node.child("levelsData").children("LevelData")) {
      auto level = engine::New<LevelData>();
      const std::optional<int> levelId = ParseInt(item.child_value("ID"));
      const std::optional<bool> levelLocked = ParseBool(item.child_value("isLocked"));
      const std::optional<int> stars = ParseInt(item.child_value("starsNumber"));
      if (!levelId || !levelLocked || !stars || *stars < 0 || *stars > 3) return std::nullopt;
      level->ID = *levelId;
      level->isLocked = *levelLocked;
      level->starsNumber = static_cast<StarsNumber>(*stars);
      mission->levelsData.push_back(level);
    }
    missions.push_back(mission);
  }
  return missions;
}

void Mission::Reflect(engine::Class<Mission>& type) {
  // The getter's deduced return type drops the reference, so reflected code receives a Ref by
  // value and cannot put another mission in its place. The plus sign turns the lambda into a plain
  // function pointer.
  type.Field("ID", &Mission::ID)
      .Field("missionTitle", &Mission::missionTitle)
      .Field("levelsManagerComponent", &Mission::levelsManagerComponent)
      .StaticProperty(
          "selectedMission", +[] { return Selected(); })
      .Method("Select", &Mission::Select)
      .Method("GetStarsCount", &Mission::GetStarsCount);
}

engine::Ref<SelectedMission>& Mission::Selected() { return State().selectedMission; }

// Fills a new record and swaps it in at the end. Without a LevelsManager the record keeps its
// defaults and an empty level list, so the levels table will make no buttons. The previously
// selected level stays set until SelectLevel runs.
void Mission::Select() {
  auto selected = engine::New<SelectedMission>();
  selected->ID = ID;
  selected->missionTitle = missionTitle;
  if (levelsManagerComponent) {
    const LevelsManager& levels = *levelsManagerComponent;
    selected->initialDelay = levels.initialDelay;
    selected->delayBetweenCells = levels.delayBetweenCells;
    selected->cellSize = levels.cellSize;
    selected->spacing = levels.spacing;
    selected->randomShuffleOnBuild = levels.randomShuffleOnBuild;
    selected->matchGrid = levels.matchGrid;
    selected->singleLevel = levels.singleLevel;
    // Copies the list but not the levels: its Refs point to the same Level records the
    // LevelsManager holds.
    selected->levels = levels.levels;
  }
  Selected() = selected;
}

// Prepares the button from its object: the ID comes from the name, as in "Mission-3". If the name
// has no number, the error is logged and the ID keeps its current value.
void Mission::InitMission() {
  if (const std::optional<int> id = NumberAfterDash(GetSceneObject().name)) {
    ID = *id;
  } else {
    engine::Log::Error("Invalid Mission Name");
  }
  if (engine::Handle<engine::Button> button = GetComponent<engine::Button>()) {
    button->onClick.Add({this, &Mission::Clicked});
  }
  // Select and GetStarsCount depend on this handle; while it is null they work as if the mission
  // had no levels.
  levelsManagerComponent = GetComponent<LevelsManager>();
  engine::Log::Info("Setting up Mission <b>" + missionTitle + "</b> of ID " + std::to_string(ID));
  if (engine::Handle<engine::Text> title = TextOf(GetTransform(), "Title")) title->SetText(missionTitle);
}

void Mission::Clicked() { UIEvents::MissionButtonEvent(*this); }

void Missions::Reflect(engine::Class<Missions>&) {}

void Missions::Awake() {
  // Does nothing until a DataManager has registered itself, and the star totals then come out as
  // empty texts.
  if (engine::Handle<DataManager> data = DataManager::Instance()) data->InitGameData();
}

// Turns a value outside the named stars into 0, so a stray number cannot inflate a total.
int Mission::StarsEnumToInt(StarsNumber stars) {
  const int value = static_cast<int>(stars);
  return value >= 1 && value <= 3 ? value : 0;
}

// Gives earned and possible stars: three levels with 3, 2 and 0 stars give "5/9". A single-level
// mission counts its first level alone, out of 3. Without a manager or a progress record for this
// ID the text is empty. The sum comes from the progress, the maximum from the level definitions.
std::string Mission::GetStarsCount() const {
  engine::Handle<DataManager> data = DataManager::Instance();
  if (!data) return {};
  engine::Ref<MissionData> saved = DataManager::FindMissionDataById(ID, data->filterdMissionsData);
  if (!saved) return {};
  if (levelsManagerComponent && levelsManagerComponent->singleLevel) {
    const int stars = saved->levelsData.empty() ? 0 : StarsEnumToInt(saved->levelsData.front()->starsNumber);
    return std::to_string(stars) + "/3";
  }
  const int most = 3 * (levelsManagerComponent ? static_cast<int>(levelsManagerComponent->levels.size()) : 0);
  int sum = 0;
  for (const auto& level : saved->levelsData) sum += StarsEnumToInt(level->starsNumber);
  return std::to_string(sum) + "/" + std::to_string(most);
}

void Mission::SetStarsScore() {
  if (engine::Handle<engine::Text> text = TextOf(GetTransform(), "Score/StarsCount")) text->SetText(GetStarsCount());
}

void TableLevel::Reflect(engine::Class<TableLevel>& type) {
  type.Field("ID", &TableLevel::ID)
      .Field("starsNumber", &TableLevel::starsNumber)
      .StaticProperty(
          "selectedLevel", +[] { return LevelsTable::SelectedLevel(); });
}

void TableLevel::Start() {
  // The exchange returns the old flag and sets it in one step, so the click handler is added once
  // even if Start runs again.
  if (!std::exchange(bound_, true)) {
    if (auto button = GetComponent<engine::Button>()) button->onClick.Add({this, &TableLevel::Clicked});
  }
  // -1 means that no ID was assigned. One set by CreateLevels is kept; otherwise the object's name
  // supplies it, and a name without a number leaves -1.
  if (ID != -1) return;
  if (const std::optional<int> id = NumberAfterDash(GetSceneObject().name)) ID = *id;
}

void TableLevel::Clicked() { UIEvents::LevelButtonEvent(*this); }

void LevelsTable::Reflect(engine::Class<LevelsTable>& type) {
  // Setting selectedLevelID from outside changes that number alone. SelectLevel is what keeps the
  // ID, the level and the table count in step.
  type.Field("levelsParent", &LevelsTable::levelsParent)
      .Field("starOn", &LevelsTable::starOn)
      .Field("starOff", &LevelsTable::starOff)
      .Field("levelTemplate", &LevelsTable::levelTemplate)
      .StaticProperty(
          "selectedLevelID", +[] { return SelectedLevelID(); }, +[](int id) { SelectedLevelID() = id; })
      .Static("SelectLevel", &LevelsTable::SelectLevel)
      .Method("CreateLevels", &LevelsTable::CreateLevels);
}

int& LevelsTable::SelectedLevelID() { return State().selectedLevelID; }
engine::Ref<Level>& LevelsTable::SelectedLevel() { return State().selectedLevel; }
int& LevelsTable::TableLevelCount() { return State().tableLevelCount; }

// Turns a 0-based index into the 1-based ID used by the progress records: index 2 selects level ID
// 3. Everything is checked before the first write, so a false result leaves the earlier selection
// whole.
bool LevelsTable::SelectLevel(int index) {
  const engine::Ref<SelectedMission>& mission = Mission::Selected();
  if (!mission || index < 0 || index >= static_cast<int>(mission->levels.size())) return false;
  SelectedLevel() = mission->levels[static_cast<size_t>(index)];
  SelectedLevelID() = index + 1;
  TableLevelCount() = mission->singleLevel ? 1 : static_cast<int>(mission->levels.size());
  return true;
}

void LevelsTable::Awake() {
  tableLevels.clear();
  const engine::Ref<SelectedMission>& mission = Mission::Selected();
  if (!mission) {
    engine::Log::Info("Make sure you selected a mission");
    return;
  }
  CreateLevels();
  // A single-level mission skips the table and goes straight to the game. The level is selected
  // before the scene is loaded, since the selection is passed on through the shared state. The
  // table is empty when there are no levels or no template, and then the scene stays.
  if (mission->singleLevel && !tableLevels.empty()) {
    SelectLevel(0);
    UIEvents::LoadGameScene();
    return;
  }
  if (engine::Handle<engine::SceneObject> title = engine::SceneObject::Find("TopTitle")) {
    if (auto text = title->GetComponent<engine::Text>()) {
      text->SetText(mission->missionTitle.empty() ? "Mission Title" : mission->missionTitle);
    }
  }
}

void LevelsTable::CreateLevels() {
  tableLevels.clear();
  const engine::Ref<SelectedMission>& mission = Mission::Selected();
  if (!mission) return;
  const int count = mission->singleLevel ? 1 : static_cast<int>(mission->levels.size());
  TableLevelCount() = count;
  // A single-level mission has a count of 1 even when its level list is empty, so the list needs
  // its own test.
  if (count == 0 || mission->levels.empty() || !levelTemplate) {
    engine::Log::Info("There are no Levels in this Mission");
    return;
  }
  for (int id = 1; id <= count; ++id) {
    engine::SceneObject& object = engine::Instantiate(*levelTemplate, levelsParent);
    object.SetActive(true);
    TableLevel& level = object.GetOrAddComponent<TableLevel>();
    level.ID = id;
    object.name = "Level-" + std::to_string(id);
    object.GetTransform().SetLocalScale(engine::Vector3::One());
    SettingUpLevel(level, id);
    tableLevels.emplace_back(level);
  }
  engine::Log::Info("New levels have beeen created");
}

// Applies the unlocked look and nothing else. A locked level, or one without progress data, keeps
// the look of the template, which therefore has to be authored as locked. A mission must be
// selected, as CreateLevels makes sure, because its ID is used to find the progress.
void LevelsTable::SettingUpLevel(TableLevel& level, int id) {
  engine::Handle<DataManager> data = DataManager::Instance();
  engine::Ref<MissionData> mission =
      data ? DataManager::FindMissionDataById(Mission::Selected()->ID, data->filterdMissionsData) : nullptr;
  if (!mission) {
    engine::Log::Info("Null MissionData");
    return;
  }
  engine::Ref<LevelData> saved = mission->FindLevelDataById(id);
  if (!saved) {
    engine::Log::Info("Null LevelData");
    return;
  }
  if (saved->isLocked) return;
  engine::Transform& transform = level.GetTransform();
  if (auto button = level.GetComponent<engine::Button>()) button->SetInteractable(true);
  if (auto stars = transform.Find("Stars")) stars->GetSceneObject().SetActive(true);
  if (auto lock = transform.Find("Lock")) lock->GetSceneObject().SetActive(false);
  if (auto title = transform.Find("LevelTitle")) {
    title->GetSceneObject().SetActive(true);
    if (auto text = title->GetComponent<engine::Text>()) text->SetText(std::to_string(id));
  }
  level.starsNumber = saved->starsNumber;
  const int stars = static_cast<int>(saved->starsNumber);
  const char* names[] = {"Stars/FirstStar", "Stars/SecondStar", "Stars/ThirdStar"};
  for (int i = 0; i < 3; ++i) {
    if (auto star = transform.Find(names[i])) {
      // With 2 stars, positions 0 and 1 get starOn and position 2 gets starOff; a value outside 1
      // to 3 turns all three off.
      if (auto image = star->GetComponent<engine::Image>())
        image->SetSprite(stars >= 1 && stars <= 3 && i < stars ? starOn : starOff);
    }
  }
}

}  // namespace minigames
