#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Component.h"

namespace engine {
class Sprite;
class RectTransform;
}  // namespace engine

namespace minigames {

/// A card position of a pair.
class Element final : public engine::Record {
 public:
  static void Reflect(engine::Class<Element>& type);
  int index = 0;
};

/// Two cards that match, and the faces they show.
class Pair final : public engine::Record {
 public:
  static void Reflect(engine::Class<Pair>& type);

  bool showPair = true;
  engine::Ref<engine::Sprite> backgroundSprite;
  engine::Ref<engine::Sprite> normalSprite;
  engine::Ref<engine::Sprite> onClickSprite;
  engine::Ref<Element> firstElement = engine::New<Element>();
  engine::Ref<Element> secondElement = engine::New<Element>();
};

/// One grid of the pairs game, as the mission defines it.
class Level final : public engine::Record {
 public:
  static void Reflect(engine::Class<Level>& type);

  bool showLevel = false;
  int previousNumberOfRows = -1;
  int previousNumberOfCols = -1;
  int numberOfColumns = 4;
  int numberOfRows = 4;
  /// The game replaces it with the stage time that Lua gives.
  int timeLimit = 60;
  int threeStarsTimePeriod = 30;
  int twoStarsTimePeriod = 15;
  std::vector<engine::Ref<Pair>> pairs;
};

/// The level definitions of one mission, on its button.
class LevelsManager final : public engine::Component {
 public:
  static void Reflect(engine::Class<LevelsManager>& type);

  float initialDelay = 3;
  float delayBetweenCells = 0.1f;
  engine::Vector2 cellSize{150, 150};
  engine::Vector2 spacing{5, 5};
  bool randomShuffleOnBuild = false;
  bool matchGrid = true;
  bool singleLevel = false;
  engine::Ref<engine::Sprite> defaultNormalSprite;
  engine::Ref<engine::Sprite> defaultOnClickSprite;
  engine::Ref<engine::Sprite> defaultBackgroundSprite;
  static constexpr int rowsLimit = 12;
  static constexpr int colsLimit = 12;
  std::vector<engine::Ref<Level>> levels;
};

/// What the game needs of the selected mission. It is taken when the mission is selected, so that it outlives the
/// missions scene.
class SelectedMission final : public engine::Record {
 public:
  static void Reflect(engine::Class<SelectedMission>& type);

  int ID = -1;
  std::string missionTitle;
  float initialDelay = 3;
  float delayBetweenCells = 0.1f;
  engine::Vector2 cellSize{150, 150};
  engine::Vector2 spacing{5, 5};
  bool randomShuffleOnBuild = false;
  bool matchGrid = true;
  bool singleLevel = false;
  std::vector<engine::Ref<Level>> levels;
};

enum class StarsNumber { ZERO = 0, ONE = 1, TWO = 2, THREE = 3 };
enum class SerilizationMethod { BINARY = 0, XML = 1 };

/// A level's saved progress.
class LevelData final : public engine::Record {
 public:
  static void Reflect(engine::Class<LevelData>& type);
  int ID = 0;
  bool isLocked = true;
  StarsNumber starsNumber = StarsNumber::ZERO;
};

/// A mission's saved progress.
class MissionData final : public engine::Record {
 public:
  static void Reflect(engine::Class<MissionData>& type);
  engine::Ref<LevelData> FindLevelDataById(int id) const;

  int ID = 0;
  bool isLocked = true;
  std::vector<engine::Ref<LevelData>> levelsData;
};

using MissionList = std::vector<engine::Ref<MissionData>>;

/// The player's progress in the pairs game: the missions of the scene merged with those of the save file.
///
/// The file is rewritten whole through a temporary file, so an interrupted save leaves the last good one. Both
/// readers refuse anything but a whole, well-formed file; what they refuse counts as no progress, is logged, and is
/// not replaced until the next save.
class DataManager final : public engine::Component {
 public:
  static void Reflect(engine::Class<DataManager>& type);

  static engine::Handle<DataManager> Instance();

  void InitGameData();
  MissionList LoadMissionsDataFromScene();
  static std::vector<engine::Ref<LevelData>> GetLevelData(const std::vector<engine::Ref<Level>>& levels);
  MissionList LoadMissionsFromFile();
  void SaveMissionsToFile(const MissionList& missions);
  MissionList GetFilterdMissionsData();
  /// Locks all but the first level of each mission and clears the stars, in the file and in the list in use.
  void ResetGameData();
  static engine::Ref<MissionData> FindMissionDataById(int id, const MissionList& missions);
  void SettingUpFilePath();
  /// Where the save file lives by platform: the persistent folder on phones, the data folder elsewhere.
  static std::string GetAndroidFileFolder();
  static std::string GetIPhoneFileFolder();
  static std::string GetWP8FileFolder();
  static std::string GetOthersFileFolder();

  /// The byte forms of the two file kinds; the readers answer none for anything malformed.
  static std::string WriteBinary(const MissionList& missions);
  static std::optional<MissionList> ReadBinary(std::string_view bytes);
  static std::string WriteXml(const MissionList& missions);
  static std::optional<MissionList> ReadXml(std::string_view text);

  std::string fileName = "tessomi";
  SerilizationMethod serilizationMethod = SerilizationMethod::BINARY;
  MissionList sceneMissionsData;
  MissionList fileMissionsData;
  MissionList filterdMissionsData;
  std::string filePath;
  bool isNullOrEmpty = false;
  bool needsToSaveNewData = false;

 private:
  void Awake() override;
};

/// A mission button of the missions scene.
class Mission final : public engine::Component {
 public:
  static void Reflect(engine::Class<Mission>& type);

  /// The mission being played, kept beyond its scene.
  static engine::Ref<SelectedMission>& Selected();
  /// Makes this the selected mission.
  void Select();
  void InitMission();
  void SetStarsScore();
  std::string GetStarsCount() const;
  static int StarsEnumToInt(StarsNumber stars);

  int ID = -1;
  std::string missionTitle = "New Mission";
  engine::Handle<LevelsManager> levelsManagerComponent;

 private:
  void Awake() override { InitMission(); }
  void Start() override { SetStarsScore(); }
  void Clicked();
};

/// The missions scene's own component: the progress is read when it wakes, that is when the scene opens.
class Missions final : public engine::Component {
 public:
  static void Reflect(engine::Class<Missions>& type);

 private:
  void Awake() override;
};

/// Marks the object under which missions are authored; it does nothing in play.
class MissionCreator final : public engine::Component {
 public:
  static void Reflect(engine::Class<MissionCreator>&) {}
};

/// A level button of the levels scene.
class TableLevel final : public engine::Component {
 public:
  static void Reflect(engine::Class<TableLevel>& type);

  int ID = -1;
  StarsNumber starsNumber = StarsNumber::ZERO;

 private:
  void Start() override;
  void Clicked();
  bool bound_ = false;
};

/// The levels scene's table of level buttons.
class LevelsTable final : public engine::Component {
 public:
  static void Reflect(engine::Class<LevelsTable>& type);

  /// The 1-based ID of the level being played, shared by the scenes.
  static int& SelectedLevelID();
  /// The level being played, kept beyond its scene.
  static engine::Ref<Level>& SelectedLevel();
  /// The number of levels in the table.
  static int& TableLevelCount();
  /// Selects level `index` (0-based) of the selected mission; false when it has none.
  static bool SelectLevel(int index);

  void CreateLevels();
  void SettingUpLevel(TableLevel& level, int id);

  engine::Handle<engine::Transform> levelsParent;
  engine::Ref<engine::Sprite> starOn;
  engine::Ref<engine::Sprite> starOff;
  engine::Handle<engine::SceneObject> levelTemplate;
  std::vector<engine::Handle<TableLevel>> tableLevels;

 private:
  void Awake() override;
};

/// The number after the first "-" of a name, or none.
std::optional<int> NumberAfterDash(const std::string& name);

}  // namespace minigames
