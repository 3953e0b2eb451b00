/*
 * Tests the card-matching game from its stored progress up to its dialogs and scenes. The fixture
 * builds missions and a data manager, and OpenGame then selects a mission and a level and puts a
 * playable board over them. Clicks on the cards change the score, a cleared stage changes the
 * progress held by the data manager, and that progress is written to a file which later tests cut
 * short, block or read back after a restart. The last fixture adds scene files, so that the button
 * handlers can be followed from one scene to the next.
 */
#include <gmock/gmock.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/File.h"
#include "engine/content/AssetRequest.h"
#include "engine/content/Scenes.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "luahost/LuaBehaviour.h"
#include "minigames/PairsData.h"
#include "minigames/PairsDialogs.h"
#include "minigames/PairsGame.h"
#include "minigames/Timer.h"
#include "minigames/UIEvents.h"
#include "support/ClientTest.h"
#include "support/FullDisk.h"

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

  // Also called again after a Restart, to build the same missions over the file left by the
  // earlier run. InitGameData comes last because the progress is made from the missions and levels
  // that exist by then.
  void OpenMissions(SerilizationMethod method) {
    data = engine::SceneObject::Create("DataManager").AddComponent<DataManager>();
    data->serilizationMethod = method;
    // Named so that the name order differs from the number order.
    for (const char* name : {"Mission-2", "Mission-10"}) {
      engine::SceneObject& object = engine::SceneObject::Create(name);
      object.tag = "Mission";
      LevelsManager& levels = object.AddComponent<LevelsManager>();
      // This second of delay is why a test steps 1.1 seconds after a stage begins and before it
      // clicks.
      levels.initialDelay = 1;
      levels.delayBetweenCells = 0;
      for (int l = 0; l < 2; ++l) {
        auto level = engine::New<Level>();
        level->numberOfRows = 2;
        level->numberOfColumns = 2;
        for (int p = 0; p < 2; ++p) {
          auto pair = engine::New<Pair>();
          // Card p matches card p + 2, so on the 2 x 2 board the pairs are 0 with 2 and 1 with 3.
          // ClearStage and the tests of wrong pairs depend on this layout.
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

  // The mission must be selected before the level, as the level index is looked up in the selected
  // mission. levelIndex counts from zero while the saved level IDs count from one, so index 0 is
  // the level that Saved finds as 1.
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
    // The handle is kept so that TearDown can destroy the template, which is created apart from
    // the scene's own objects.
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
    // The timer reaches the game by object and method name, so renaming the method would break the
    // call without an error from the compiler.
    timer.timeOutCallBack = "OnTimeOut";
    // Two stages of 60 seconds each. With a maximum of 2, clearing the first stage leads on to the
    // second, and the score is reported after that one.
    game->ClearLevelData();
    game->AddLevelData(60, 1);
    game->AddLevelData(60, 1);
    game->SetMaxLevel(2);
    game->StartGame();
    // Steps past the initial delay of one second, so that the cards take clicks when this returns.
    StepSeconds(1.1);
  }

  // The template goes before the base class takes the engine down. Tests that never open a game
  // leave the handle empty, hence the check.
  void TearDown() override {
    if (cardTemplate) engine::DestroyImmediate(cardTemplate);
    ClientTest::TearDown();
  }

  // The index is the place on the grid, and at() throws for a card that is not there. The step
  // after the press lets the game act on it before the next click.
  void Click(int index) {
    game->gridCells.at(static_cast<size_t>(index))->GetComponent<engine::Button>()->Press();
    Step();
  }

  // Turns 0 with 2 and then 1 with 3, so both pairs match at the first try and add 5 points each.
  void ClearStage() {
    for (int index : {0, 2, 1, 3}) Click(index);
  }

  // Despite the name, this reads the progress in memory and not the file. Tests of the file itself
  // either restart first or call LoadMissionsFromFile. Both arguments are IDs, not indexes.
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
  // The first level of a mission starts unlocked even where the mission itself is locked.
  EXPECT_FALSE(Saved(2, 1)->isLocked);
  EXPECT_TRUE(Saved(2, 2)->isLocked);
  EXPECT_TRUE(engine::FileExists(data->filePath));

  // The file's bytes are kept for comparison, so a rewrite with other content would show as well
  // as a file that was emptied.
  const std::string saved = engine::ReadFile(data->filePath);
  data->SaveMissionsToFile({});
  EXPECT_EQ(Logged("Data is Null"), 1);
  EXPECT_EQ(engine::ReadFile(data->filePath), saved) << "no list writes nothing over the last save";
}

TEST_F(PairsTest, PairsScoreAndTwoStagesReportTheScore) {
  OpenGame("Mission-10", 0);
  Click(0);
  Click(0);
  EXPECT_EQ(game->GetScore(), 0) << "the same card twice turns it back";
  // The turn was cleared by the double click, so this card is the first of a new turn and card 1
  // is its wrong partner.
  Click(0);
  Click(1);
  EXPECT_FALSE(game->enableClick) << "a wrong pair blocks clicks";
  // This click arrives while clicks are blocked and must leave the card unused. The block lifts
  // within the 0.75 seconds that follow.
  Click(2);
  EXPECT_FALSE(game->gridCells[2]->alreadyUsed);
  StepSeconds(0.75);
  EXPECT_TRUE(game->enableClick);

  ClearStage();
  EXPECT_EQ(game->GetScore(), 10);
  EXPECT_EQ(game->curLevel, 2) << "the second stage began";
  // The second stage has the same initial delay as the first, and clicks before its end would be
  // lost.
  StepSeconds(1.1);
  ClearStage();
  // The score runs on over the stages: two pairs at 5 points in each of the two give 20, reported
  // once at the end.
  EXPECT_THAT(reports, ElementsAre("game_over_20"));
  EXPECT_FALSE(Saved(10, 2)->isLocked) << "clearing level 1 unlocked level 2";
  EXPECT_EQ(Saved(10, 1)->starsNumber, StarsNumber::THREE);
}

// Scripts reach the component's fields directly, so a write from Lua has to change what the next
// click does, and not just a copy that the script holds.
TEST_F(PairsTest, ScriptsReadAndSetTheGamesState) {
  OpenGame("Mission-10", 0);
  Lua(R"(
    local game = engine.SceneObject.Find("GameScene"):GetComponent("PairsGameManager")
    assert(game.gridCells.Count == 4 and game.currentLevel.numberOfRows == 2)
    game.enableClick = false)");
  Click(0);
  EXPECT_FALSE(game->previousGridCell) << "clicks are off";
  Lua(R"(
    local game = engine.SceneObject.Find("GameScene"):GetComponent("PairsGameManager")
    game.enableClick = true
    game.previousGridCell = game.gridCells[0])");
  // Card 0 was never clicked. The script made it the open card, so this single click on its
  // partner completes a pair and scores 5.
  Click(2);
  EXPECT_EQ(game->GetScore(), 5) << "the card that the script named was the first of the turn";
}

TEST_F(PairsTest, TheTimeOutReportsAndAStageWithoutATimeFailsItsSetUp) {
  OpenGame("Mission-10", 0);
  // With the 1.1 seconds already stepped in OpenGame, this goes past the 60 seconds of the stage
  // without a pair found.
  StepSeconds(60);
  EXPECT_THAT(reports, ElementsAre("game_over_0"));
  EXPECT_TRUE(game->result->ActiveSelf());

  // Stage 2 is asked for while the list of times is empty. StartGame answers with one logged
  // message and does not throw, unlike the needle game's start.
  game->ClearLevelData();
  game->curLevel = 2;
  game->StartGame();
  EXPECT_EQ(Logged("Make sure you selected a level"), 1);
}

TEST_F(PairsTest, StarsFollowTheSecondsLeft) {
  OpenGame("Mission-10", 0);
  StepSeconds(40);  // 20 s of 60 left: 2 stars with three at 30 and two at 15
  // The four clicks take a step each, which still leaves far more than the 15 seconds needed for
  // two stars and less than the 30 needed for three.
  ClearStage();
  EXPECT_EQ(Saved(10, 1)->starsNumber, StarsNumber::TWO);
}

// Runs the save tests once for each file format.
class PairsSaveTest : public PairsTest, public testing::WithParamInterface<SerilizationMethod> {
 protected:
  // Calls ClientTest::SetUp and not PairsTest::SetUp, which would open the missions in the binary
  // format first and leave a second data manager in the scene.
  void SetUp() override {
    ClientTest::SetUp();
    OpenMissions(GetParam());
  }
};

TEST_P(PairsSaveTest, ProgressSurvivesARestart) {
  OpenGame("Mission-10", 0);
  ClearStage();
  // The restart drops the objects in memory, so what is found afterwards was read from the file.
  Restart();
  OpenMissions(GetParam());
  EXPECT_FALSE(data->isNullOrEmpty);
  // The missions are the same as those in the file, so there is nothing new to add to it.
  EXPECT_FALSE(data->needsToSaveNewData);
  EXPECT_EQ(Saved(10, 1)->starsNumber, StarsNumber::THREE);
  EXPECT_FALSE(Saved(10, 2)->isLocked);
}

TEST_P(PairsSaveTest, ACutOffSaveIsRefusedAtEveryLength) {
  OpenGame("Mission-10", 0);
  ClearStage();
  const std::string whole = engine::ReadFile(data->filePath);
  const bool binary = GetParam() == SerilizationMethod::BINARY;
  // The whole file must parse first. Without this, a reader that refused everything would pass the
  // loop below.
  ASSERT_TRUE(binary ? DataManager::ReadBinary(whole) : DataManager::ReadXml(whole));
  // Tries each shorter length, from the empty text up to one byte less than the whole.
  for (size_t length = 0; length < whole.size(); ++length) {
    const std::string_view cut = std::string_view(whole).substr(0, length);
    // A cut-off XML document can still parse when only blank space is lost after its last element.
    if (!binary && whole.find_first_not_of(" \n\t", length) == std::string::npos) continue;
    EXPECT_FALSE(binary ? DataManager::ReadBinary(cut) : DataManager::ReadXml(cut)) << length;
  }

  // The same damage is now met by a normal start, which logs one error and begins again with fresh
  // progress.
  engine::WriteFile(data->filePath, whole.substr(0, whole.size() / 2));
  Restart();
  OpenMissions(GetParam());
  EXPECT_EQ(TakeError("Exception : "), 1);
  EXPECT_TRUE(data->isNullOrEmpty) << "the damaged file counts as no progress";
  EXPECT_EQ(Saved(10, 1)->starsNumber, StarsNumber::ZERO);
}

TEST_P(PairsSaveTest, ASaveThatMeetsAFullDiskFailsAndLeavesTheLastOne) {
  OpenGame("Mission-10", 0);
  ClearStage();
  const std::string saved = engine::ReadFile(data->filePath);
  // Changes the progress in memory, so that the blocked save has something to write that the file
  // does not hold yet.
  Saved(10, 2)->starsNumber = StarsNumber::TWO;
  {
    // Writing fails while this object lives. The block ends its life before the second save, which
    // has to succeed.
    const test::FullDisk disk;
    data->SaveMissionsToFile(data->filterdMissionsData);
    EXPECT_EQ(TakeError("File too large"), 1);
  }
  EXPECT_EQ(engine::ReadFile(data->filePath), saved);
  // A save that fails must also clear away its temporary file, or one would stay behind in the
  // player's folder.
  EXPECT_THAT(engine::ListFiles(persistent.Path()), testing::Each(testing::Not(testing::EndsWith(".tmp"))));

  // The failed save left the progress in memory as it was, so saving again is enough to store both
  // the old stars and the new ones.
  data->SaveMissionsToFile(data->filterdMissionsData);
  Restart();
  OpenMissions(GetParam());
  EXPECT_EQ(Saved(10, 1)->starsNumber, StarsNumber::THREE);
  EXPECT_EQ(Saved(10, 2)->starsNumber, StarsNumber::TWO);
}

INSTANTIATE_TEST_SUITE_P(BothFormats, PairsSaveTest,
                         testing::Values(SerilizationMethod::BINARY, SerilizationMethod::XML));

TEST_F(PairsTest, AResetAlsoResetsTheProgressInUse) {
  OpenGame("Mission-10", 0);
  ClearStage();
  // The missions in the scene stay as they are, while the progress that the game holds must go
  // back to its start along with the file.
  data->ResetGameData();
  EXPECT_TRUE(Saved(10, 2)->isLocked);
  EXPECT_EQ(Saved(10, 1)->starsNumber, StarsNumber::ZERO);
  // A stage cleared afterwards saves from the reset state, not the old one.
  ASSERT_TRUE(LevelsTable::SelectLevel(1));
  // The first ClearStage left the game on stage 2. Its state is reset so that StartGame begins
  // again from the first stage, for the level just selected.
  game->resetGame();
  game->StartGame();
  StepSeconds(1.1);
  ClearStage();
  // Read from the file and not through Saved, because the point is what was written. Stars left
  // over from level 1 would show that the old progress was saved again.
  const MissionList saved = data->LoadMissionsFromFile();
  EXPECT_EQ(DataManager::FindMissionDataById(10, saved)->FindLevelDataById(1)->starsNumber, StarsNumber::ZERO);
  EXPECT_EQ(DataManager::FindMissionDataById(10, saved)->FindLevelDataById(2)->starsNumber, StarsNumber::THREE);
}

/// An animator whose controller has only these parameters, so that they hold what was last set.
engine::Animator& Animated(engine::SceneObject& object, std::initializer_list<const char*> parameters) {
  auto controller = engine::New<engine::AnimatorController>();
  // The parameters are added before the controller is handed over, so the animator has them from
  // the start.
  for (const char* name : parameters) controller->parameters.push_back({name});
  engine::Animator& animator = object.AddComponent<engine::Animator>();
  animator.SetController(controller);
  return animator;
}

TEST_F(PairsTest, TheWinDialogLightsAStarAnimatorPerStarHalfASecondApart) {
  engine::SceneObject& panel = engine::SceneObject::Create("WinDialog");
  panel.AddComponent<engine::Image>();
  Animated(panel, {"Running"});
  engine::SceneObject& stars = engine::SceneObject::Create("Stars", panel.GetTransform());
  std::vector<engine::Handle<engine::Animator>> star;
  for (const char* name : {"FirstStarFading", "SecondStarFading", "ThirdStarFading"}) {
    star.emplace_back(Animated(engine::SceneObject::Create(name, stars.GetTransform()), {"Running"}));
  }
  // Added after the stars, since the dialog looks them up by name among the objects below its
  // panel.
  WinDialog& dialog = panel.AddComponent<WinDialog>();
  EXPECT_EQ(dialog.thirdStarFading, star[2]) << "found below the panel by name";
  // Show takes the number of stars and starts the panel. The stars stay dark until FadeStars is
  // called.
  dialog.Show(2);
  EXPECT_TRUE(dialog.winDialogAnimator->GetBool("Running"));
  dialog.FadeStars();
  EXPECT_TRUE(star[0]->GetBool("Running"));
  EXPECT_FALSE(star[1]->GetBool("Running"));
  // Just over the half second between two stars, so the second has been lit and a third would not
  // be due yet.
  StepSeconds(0.52);
  EXPECT_TRUE(star[1]->GetBool("Running"));
  // By now 1.52 seconds have passed, well beyond the time at which a third star would have been
  // lit.
  StepSeconds(1);
  EXPECT_FALSE(star[2]->GetBool("Running")) << "two stars light two";
  dialog.Hide();
  for (const auto& animator : {dialog.winDialogAnimator, star[0], star[1]}) EXPECT_FALSE(animator->GetBool("Running"));

  dialog.Show(3);
  dialog.FadeStars();
  // Hidden before the first half second is over. The 1.2 seconds that follow cover the times of
  // both remaining stars, at 0.5 and 1.0.
  dialog.Hide();
  StepSeconds(1.2);
  EXPECT_FALSE(star[1]->GetBool("Running")) << "hiding stops the stars that were still to come";
}

// The handlers tell the answers apart by the name of the object they are given, so bare objects
// named YesButton and NoButton are enough here.
TEST_F(PairsTest, ConfirmDialogsDimTheScreenAndTheirAnswersAct) {
  engine::Animator& black = Animated(engine::SceneObject::Create("BlackArea"), {"Running"});
  black.GetSceneObject().AddComponent<BlackArea>();
  engine::SceneObject& reset = engine::SceneObject::Create("ResetGameConfirmDialog");
  // The two flags are a pair: showing sets On and clears Off, and an answer does the reverse. That
  // is why Off is checked again after the dialog is shown a second time.
  engine::Animator& panel = Animated(reset, {"On", "Off"});
  reset.AddComponent<ConfirmDialog>();
  engine::SceneObject& exit = engine::SceneObject::Create("ExitConfirmDialog");
  Animated(exit, {"On", "Off"});
  exit.AddComponent<ConfirmDialog>();
  engine::SceneObject& yes = engine::SceneObject::Create("YesButton");
  engine::SceneObject& no = engine::SceneObject::Create("NoButton");

  OpenGame("Mission-10", 0);
  ClearStage();
  // There must be stars to lose, or the test could not tell a refused reset from one that was
  // carried out.
  ASSERT_EQ(Saved(10, 1)->starsNumber, StarsNumber::THREE);
  UIEvents::ShowResetGameConfirmDialog();
  EXPECT_TRUE(black.GetBool("Running"));
  EXPECT_TRUE(panel.GetBool("On"));
  UIEvents::ResetGameConfirmDialogEvent(no);
  EXPECT_EQ(Logged("Reset Game Confirm Dialog : No button clicked"), 1);
  EXPECT_EQ(Saved(10, 1)->starsNumber, StarsNumber::THREE);
  EXPECT_FALSE(black.GetBool("Running"));
  EXPECT_FALSE(panel.GetBool("On"));
  EXPECT_TRUE(panel.GetBool("Off"));
  UIEvents::ShowResetGameConfirmDialog();
  EXPECT_FALSE(panel.GetBool("Off")) << "showing clears the way out";
  UIEvents::ResetGameConfirmDialogEvent(yes);
  EXPECT_EQ(Saved(10, 1)->starsNumber, StarsNumber::ZERO);
  EXPECT_TRUE(Saved(10, 2)->isLocked);

  UIEvents::ShowExitConfirmDialog();
  UIEvents::ExitConfirmDialogEvent(no);
  EXPECT_EQ(Logged("Exit Confirm Dialog : No button clicked"), 1);
  // Nothing has been asked for yet. Leaving is a request with an exit code, so the test can read
  // it and go on running.
  EXPECT_FALSE(engine::Application::RequestedExitCode());
  UIEvents::ExitConfirmDialogEvent(yes);
  EXPECT_EQ(engine::Application::RequestedExitCode(), 0);
}

// The first of the two sources on the object plays the music and the second the effects, and the
// sliders find them by that order.
TEST_F(PairsTest, TheFirstAudioSourcesIsKeptAndItsSlidersSetTheVolumes) {
  engine::SceneObject& first = engine::SceneObject::Create("AudioSources");
  first.AddComponent<engine::AudioSource>().playOnAwake = false;
  first.AddComponent<engine::AudioSource>().playOnAwake = false;
  first.AddComponent<AudioSources>();
  engine::Handle<engine::SceneObject> second = engine::SceneObject::Create("AudioSources");
  second->AddComponent<AudioSources>();
  // The destruction of the second object is seen after a step, and its handle then turns false.
  Step();
  EXPECT_FALSE(second) << "a later one destroys its own object";
  EXPECT_TRUE(first.IsKeptAcrossScenes());
  ASSERT_EQ(AudioSources::instance()->audioSources.size(), 2u);

  engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::Slider& slider = engine::SceneObject::Create("Music", canvas.GetTransform()).AddComponent<engine::Slider>();
  slider.SetValue(0.25f);
  UIEvents::ChangeMusicLevel(slider);
  slider.SetValue(0.5f);
  UIEvents::ChangeEffectsLevel(slider);
  EXPECT_FLOAT_EQ(AudioSources::Source(0)->volume, 0.25f);
  EXPECT_FLOAT_EQ(AudioSources::Source(1)->volume, 0.5f);
  EXPECT_FLOAT_EQ(AudioSources::EffectsVolume(), 0.5f);
  // The object is kept across scenes, so it is removed by hand to leave none behind for the tests
  // that follow.
  engine::DestroyImmediate(first);
}

/// The three scenes of the game as built-in resources, each with a marker object named after it.
class PairsScenesTest : public PairsTest {
 protected:
  // The scene files are written before Restart, so that the engine starts with them in place. The
  // missions are opened last because the restart would drop them.
  void SetUp() override {
    ClientTest::SetUp();
    for (const char* scene : {UIEvents::kMissionsScene, UIEvents::kLevelsScene, UIEvents::kGameScene}) {
      // The class name is needed because PairsTest has a member called data too, which hides the
      // one of ClientTest.
      ClientTest::data.Write(std::string("Resources/Pairs/") + scene + ".scene.json",
                             std::string(R"({"objects": [{"name": "In)") + scene + R"("}]})");
    }
    Restart();
    OpenMissions(SerilizationMethod::BINARY);
  }

  /// Waits for the scene that the handler started.
  std::string Loaded() {
    EXPECT_TRUE(UIEvents::SceneLoading());
    EXPECT_TRUE(WaitUntil([] { return UIEvents::SceneLoading()->IsDone(); }));
    // One more step after the load is done, before the name of the active scene is read.
    Step();
    return engine::Scenes::ActiveName();
  }
};

TEST_F(PairsScenesTest, TheButtonsLoadTheScenesThatFollow) {
  UIEvents::MissionButtonEvent(engine::SceneObject::Find("Mission-10")->GetComponent<Mission>());
  EXPECT_EQ(Mission::Selected()->ID, 10);
  EXPECT_EQ(Loaded(), "TessomiLevels");
  EXPECT_TRUE(engine::SceneObject::Find("InTessomiLevels"));
  // The missions belonged to the scene that was left, but the selected mission and its progress
  // must outlive it, because the levels scene is filled from them.
  EXPECT_FALSE(engine::SceneObject::Find("Mission-10")) << "the missions scene is gone";
  ASSERT_TRUE(DataManager::Instance()) << "the progress is kept across scenes";

  engine::SceneObject& button = engine::SceneObject::Create("Level-2");
  TableLevel& level = button.AddComponent<TableLevel>();
  // The ID is taken from the digits in the object's name once a step has run.
  Step();
  EXPECT_EQ(level.ID, 2) << "from its name";
  UIEvents::LevelButtonEvent(level);
  EXPECT_EQ(LevelsTable::SelectedLevelID(), 2);
  EXPECT_EQ(Loaded(), "TessomiGame");

  UIEvents::GameMenuButtonEvent();
  EXPECT_EQ(Loaded(), "TessomiLevels") << "a mission of several levels goes back to its table";
  // A missing button is logged and starts nothing.
  UIEvents::LevelButtonEvent(nullptr);
  EXPECT_EQ(Logged("Event parameter value is undefined"), 1);
}

TEST_F(PairsScenesTest, TheWinDialogsNextButtonPlaysOnOrGoesBackToTheTable) {
  OpenGame("Mission-10", 0);
  ClearStage();
  // Clearing level 1 unlocked level 2, so the button selects it within the open scene. No scene is
  // loaded until the second press, when the mission has no further level.
  UIEvents::WinDialogNextButtonEvent();
  EXPECT_EQ(LevelsTable::SelectedLevelID(), 2) << "level 2 was unlocked, so it is played";
  EXPECT_FALSE(UIEvents::SceneLoading());
  UIEvents::WinDialogNextButtonEvent();
  EXPECT_EQ(Loaded(), "TessomiLevels") << "after the last level";
}

TEST_F(PairsScenesTest, ASingleLevelMissionSkipsItsTableBothWays) {
  engine::Handle<Mission> mission = engine::SceneObject::Find("Mission-2")->GetComponent<Mission>();
  // The flag alone decides this: the mission still has the two levels made by OpenMissions, yet it
  // is treated as having one.
  mission->levelsManagerComponent->singleLevel = true;
  mission->Select();
  engine::SceneObject& table = engine::SceneObject::Create("LevelsTable");
  // Kept inactive until its template and parent are set, because the table begins its work when it
  // becomes active.
  table.SetActive(false);
  LevelsTable& levels = table.AddComponent<LevelsTable>();
  const engine::Handle<engine::SceneObject> button = engine::SceneObject::CreateTemplate("Level");
  levels.levelTemplate = button;
  levels.levelsParent = table.GetTransform();
  table.SetActive(true);
  EXPECT_EQ(LevelsTable::SelectedLevelID(), 1);
  EXPECT_EQ(Loaded(), "TessomiGame") << "the table selects the one level and opens the game";
  UIEvents::GameMenuButtonEvent();
  EXPECT_EQ(Loaded(), "TessomiMissions") << "and the menu goes back past it";
  // Like the card template, this one is not removed with the scene, so the test destroys it.
  engine::DestroyImmediate(button);
}

}  // namespace
}  // namespace minigames
