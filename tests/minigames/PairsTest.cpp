#include <gmock/gmock.h>

#include "engine/base/File.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "luahost/LuaBehaviour.h"
#include "minigames/PairsData.h"
#include "minigames/PairsGame.h"
#include "minigames/Timer.h"
#include "support/ClientTest.h"

namespace minigames {
namespace {

using testing::ElementsAre;

/// The missions scene of two missions, the first of two 2 x 2 levels, and the game scene over them.
class PairsTest : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    OpenMissions(SerilizationMethod::BINARY);
  }

  void OpenMissions(SerilizationMethod method) {
    data = engine::SceneObject::Create("DataManager").AddComponent<DataManager>();
    data->serilizationMethod = method;
    // Named so that the name order differs from the number order.
    for (const char* name : {"Mission-2", "Mission-10"}) {
      engine::SceneObject& object = engine::SceneObject::Create(name);
      object.tag = "Mission";
      LevelsManager& levels = object.AddComponent<LevelsManager>();
      levels.initialDelay = 1;
      levels.delayBetweenCells = 0;
      for (int l = 0; l < 2; ++l) {
        auto level = engine::New<Level>();
        level->numberOfRows = 2;
        level->numberOfColumns = 2;
        for (int p = 0; p < 2; ++p) {
          auto pair = engine::New<Pair>();
          pair->firstElement->index = p;
          pair->secondElement->index = p + 2;
          level->pairs.push_back(pair);
        }
        levels.levels.push_back(level);
      }
      object.AddComponent<Mission>();
    }
    data->InitGameData();
  }

  void OpenGame(const char* missionName, int levelIndex) {
    engine::SceneObject::Find(missionName)->GetComponent<Mission>()->Select();
    ASSERT_TRUE(LevelsTable::SelectLevel(levelIndex));
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    engine::SceneObject& grid = engine::SceneObject::Create("Grid", canvas.GetTransform());
    grid.AddComponent<engine::RectTransform>().SetSizeDelta({400, 400});
    engine::SceneObject& card = engine::SceneObject::CreateTemplate("Card");
    card.AddComponent<engine::RectTransform>();
    card.AddComponent<engine::Image>();
    card.AddComponent<engine::Button>();
    for (const char* part : {"Blured", "Content", "GridCell_sp"}) {
      engine::SceneObject::Create(part, card.GetTransform()).AddComponent<engine::Image>();
    }
    cardTemplate = card;
    engine::SceneObject& time = engine::SceneObject::Create("Time", canvas.GetTransform());
    time.AddComponent<engine::Text>();
    engine::SceneObject& scene = engine::SceneObject::Create("GameScene", canvas.GetTransform());
    engine::SceneObject::Create("result", scene.GetTransform()).SetActive(false);
    auto& behaviour = scene.AddComponent<pz::framework::LuaBehaviour>();
    behaviour.RegistButtonClick([this](auto, std::string name, int) { reports.push_back(name); });
    game = scene.AddComponent<PairsGameManager>();
    game->gridCellTemplate = card;
    game->luaBehaviour = behaviour;
    Timer& timer = time.AddComponent<Timer>();
    timer.timeOutObject = scene;
    timer.timeOutCallBack = "OnTimeOut";
    game->ClearLevelData();
    game->AddLevelData(60, 1);
    game->AddLevelData(60, 1);
    game->SetMaxLevel(2);
    game->StartGame();
    StepSeconds(1.1);
  }

  void TearDown() override {
    if (cardTemplate) engine::DestroyImmediate(cardTemplate);
    ClientTest::TearDown();
  }

  void Click(int index) {
    game->gridCells.at(static_cast<size_t>(index))->GetComponent<engine::Button>()->Press();
    Step();
  }

  void ClearStage() {
    for (int index : {0, 2, 1, 3}) Click(index);
  }

  engine::Ref<LevelData> Saved(int mission, int level) {
    return DataManager::FindMissionDataById(mission, data->filterdMissionsData)->FindLevelDataById(level);
  }

  engine::Handle<DataManager> data;
  engine::Handle<engine::SceneObject> cardTemplate;
  engine::Handle<PairsGameManager> game;
  std::vector<std::string> reports;
};

TEST_F(PairsTest, AFirstStartUnlocksTheFirstMissionInNameOrder) {
  ASSERT_EQ(data->filterdMissionsData.size(), 2u);
  EXPECT_EQ(data->filterdMissionsData[0]->ID, 10) << "\"Mission-10\" sorts before \"Mission-2\"";
  EXPECT_FALSE(data->filterdMissionsData[0]->isLocked);
  EXPECT_TRUE(data->filterdMissionsData[1]->isLocked);
  EXPECT_FALSE(Saved(2, 1)->isLocked);
  EXPECT_TRUE(Saved(2, 2)->isLocked);
  EXPECT_TRUE(engine::FileExists(data->filePath));
}

TEST_F(PairsTest, PairsScoreAndTwoStagesReportTheScore) {
  OpenGame("Mission-10", 0);
  Click(0);
  Click(0);
  EXPECT_EQ(game->GetScore(), 0) << "the same card twice turns it back";
  Click(0);
  Click(1);
  EXPECT_FALSE(game->enableClick) << "a wrong pair blocks clicks";
  Click(2);
  EXPECT_FALSE(game->gridCells[2]->alreadyUsed);
  StepSeconds(0.75);
  EXPECT_TRUE(game->enableClick);

  ClearStage();
  EXPECT_EQ(game->GetScore(), 10);
  EXPECT_EQ(game->curLevel, 2) << "the second stage began";
  StepSeconds(1.1);
  ClearStage();
  EXPECT_THAT(reports, ElementsAre("game_over_20"));
  EXPECT_FALSE(Saved(10, 2)->isLocked) << "clearing level 1 unlocked level 2";
  EXPECT_EQ(Saved(10, 1)->starsNumber, StarsNumber::THREE);
}

TEST_F(PairsTest, TheTimeOutReportsAndAStageWithoutATimeFailsItsSetUp) {
  OpenGame("Mission-10", 0);
  StepSeconds(60);
  EXPECT_THAT(reports, ElementsAre("game_over_0"));
  EXPECT_TRUE(game->result->ActiveSelf());

  game->ClearLevelData();
  game->curLevel = 2;
  game->StartGame();
  EXPECT_EQ(Logged("Make sure you selected a level"), 1);
}

TEST_F(PairsTest, StarsFollowTheSecondsLeft) {
  OpenGame("Mission-10", 0);
  StepSeconds(40);  // 20 s of 60 left: 2 stars with three at 30 and two at 15
  ClearStage();
  EXPECT_EQ(Saved(10, 1)->starsNumber, StarsNumber::TWO);
}

class PairsSaveTest : public PairsTest, public testing::WithParamInterface<SerilizationMethod> {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    OpenMissions(GetParam());
  }
};

TEST_P(PairsSaveTest, ProgressSurvivesARestart) {
  OpenGame("Mission-10", 0);
  ClearStage();
  Restart();
  OpenMissions(GetParam());
  EXPECT_FALSE(data->isNullOrEmpty);
  EXPECT_FALSE(data->needsToSaveNewData);
  EXPECT_EQ(Saved(10, 1)->starsNumber, StarsNumber::THREE);
  EXPECT_FALSE(Saved(10, 2)->isLocked);
}

TEST_P(PairsSaveTest, ACutOffSaveIsRefusedAtEveryLength) {
  OpenGame("Mission-10", 0);
  ClearStage();
  const std::string whole = engine::ReadFile(data->filePath);
  const bool binary = GetParam() == SerilizationMethod::BINARY;
  ASSERT_TRUE(binary ? DataManager::ReadBinary(whole) : DataManager::ReadXml(whole));
  for (size_t length = 0; length < whole.size(); ++length) {
    const std::string_view cut = std::string_view(whole).substr(0, length);
    // A cut-off XML document can still parse when only blank space is lost after its last element.
    if (!binary && whole.find_first_not_of(" \n\t", length) == std::string::npos) continue;
    EXPECT_FALSE(binary ? DataManager::ReadBinary(cut) : DataManager::ReadXml(cut)) << length;
  }

  engine::WriteFile(data->filePath, whole.substr(0, whole.size() / 2));
  Restart();
  OpenMissions(GetParam());
  EXPECT_EQ(TakeError("Exception : "), 1);
  EXPECT_TRUE(data->isNullOrEmpty) << "the damaged file counts as no progress";
  EXPECT_EQ(Saved(10, 1)->starsNumber, StarsNumber::ZERO);
}

INSTANTIATE_TEST_SUITE_P(BothFormats, PairsSaveTest,
                         testing::Values(SerilizationMethod::BINARY, SerilizationMethod::XML));

TEST_F(PairsTest, AResetAlsoResetsTheProgressInUse) {
  OpenGame("Mission-10", 0);
  ClearStage();
  data->ResetGameData();
  EXPECT_TRUE(Saved(10, 2)->isLocked);
  EXPECT_EQ(Saved(10, 1)->starsNumber, StarsNumber::ZERO);
  // A stage cleared afterwards saves from the reset state, not the old one.
  ASSERT_TRUE(LevelsTable::SelectLevel(1));
  game->resetGame();
  game->StartGame();
  StepSeconds(1.1);
  ClearStage();
  const Missions saved = data->LoadMissionsFromFile();
  EXPECT_EQ(DataManager::FindMissionDataById(10, saved)->FindLevelDataById(1)->starsNumber, StarsNumber::ZERO);
  EXPECT_EQ(DataManager::FindMissionDataById(10, saved)->FindLevelDataById(2)->starsNumber, StarsNumber::THREE);
}

}  // namespace
}  // namespace minigames
