#include "minigames/Module.h"

#include "engine/reflect/Registry.h"
#include "minigames/Maze.h"
#include "minigames/Mole.h"
#include "minigames/Needle.h"
#include "minigames/PairsData.h"
#include "minigames/PairsDialogs.h"
#include "minigames/PairsGame.h"
#include "minigames/Pins.h"
#include "minigames/Puzzle.h"
#include "minigames/Rescue.h"
#include "minigames/Timer.h"
#include "minigames/UIEvents.h"

namespace minigames {
namespace {

using engine::Register;
using engine::RegisterEnum;

void RegisterPairs() {
  Register<Element, engine::Record>("Level+Element");
  Register<Pair, engine::Record>("Level+Pair");
  Register<Level, engine::Record>("Level");
  Register<LevelsManager, engine::Component>("LevelsManager");
  Register<SelectedMission, engine::Record>("SelectedMission");
  RegisterEnum<StarsNumber>("TableLevel+StarsNumber", {{"ZERO", StarsNumber::ZERO},
                                                       {"ONE", StarsNumber::ONE},
                                                       {"TWO", StarsNumber::TWO},
                                                       {"THREE", StarsNumber::THREE}});
  RegisterEnum<SerilizationMethod>("DataManager+SerilizationMethod",
                                   {{"BINARY", SerilizationMethod::BINARY}, {"XML", SerilizationMethod::XML}});
  Register<LevelData, engine::Record>("DataManager+LevelData");
  Register<MissionData, engine::Record>("DataManager+MissionData");
  Register<DataManager, engine::Component>("DataManager");
  Register<Mission, engine::Component>("Mission");
  Register<Missions, engine::Component>("Missions");
  Register<MissionCreator, engine::Component>("MissionCreator");
  Register<TableLevel, engine::Component>("TableLevel");
  Register<LevelsTable, engine::Component>("LevelsTable");
  Register<GridCell, engine::Component>("GridCell");
  Register<PairsGameManager, engine::Component>("PairsGameManager");
  Register<UIEvents, engine::Component>("UIEvents");
  Register<WinDialog, engine::Component>("WinDialog");
  Register<TimeOutDialog, engine::Component>("TimeOutDialog");
  Register<ConfirmDialog, engine::Component>("ConfirmDialog");
  Register<BlackArea, engine::Component>("BlackArea");
  Register<AudioSources, engine::Component>("AudioSources");
}

void RegisterNeedle() {
  using namespace Quenbry::Spindral;
  Register<BehaviourHelper, engine::Component>("Quenbry.Spindral.BehaviourHelper");
  Register<GameManager, BehaviourHelper>("Quenbry.Spindral.GameManager");
  Register<Player, BehaviourHelper>("Quenbry.Spindral.Player");
  Register<DotPosition, BehaviourHelper>("Quenbry.Spindral.DotPosition");
  Register<SoundManager, BehaviourHelper>("Quenbry.Spindral.SoundManager");
  Register<ColorManager, engine::Component>("Quenbry.Spindral.ColorManager");
  Register<ScreenMove, BehaviourHelper>("Quenbry.Spindral.ScreenMove");
  Register<ScreenShake, engine::Component>("Quenbry.Spindral.ScreenShake");
}

}  // namespace

void RegisterMinigameTypes() {
  Register<Timer, engine::Component>("Timer");
  RegisterPairs();
  RegisterNeedle();
  Register<Mole_Manager, engine::Component>("Mole_Manager");
  Register<Mole_Touch, engine::Component>("Mole_Touch");
  Register<MiGongPingTai, engine::Component>("MiGongPingTai");
  Register<MiGongQiao, engine::Component>("MiGongQiao");
  Register<MiGongYun, engine::Component>("MiGongYun");
  Register<PingTaiQiaoManager, engine::Component>("PingTaiQiaoManager");
  Register<MigongPingTaiPositionSet, engine::Component>("MigongPingTaiPositionSet");
  Register<MazeEffectEnd, engine::Component>("MazeEffectEnd");
  Register<HomeView, engine::Component>("HomeView");
  Register<GameOverView, engine::Component>("GameOverView");
  Register<MainCtrl, engine::Component>("MainCtrl");
  Register<GameView, engine::Component>("GameView");
  Register<SetItems, engine::Component>("SetItems");
  Register<SetGridGroup, engine::Component>("SetGridGroup");
  Register<UIGame, engine::Component>("UIGame");
  Register<Pin, engine::Component>("Pin");
  Register<Whirl, engine::Component>("Whirl");
  Register<Shit, engine::Component>("Shit");
  RegisterEnum<gameStage>("HelpDogManager+gameStage", {{"Wait", gameStage::Wait},
                                                       {"DramLine", gameStage::DramLine},
                                                       {"InGame", gameStage::InGame},
                                                       {"GameOver", gameStage::GameOver}});
  RegisterEnum<LineType>("DrawLine+LineType", {{"Mesh", LineType::Mesh}, {"Render", LineType::Render}});
  Register<HelpDogManager, engine::Component>("HelpDogManager");
  Register<LineBase, engine::MaskableGraphic>("LineBase");
  Register<LineByMesh, LineBase>("LineByMesh");
  Register<LineByRenderer, LineBase>("LineByRenderer");
  Register<DrawLine, engine::Component>("DrawLine");
  Register<Cellular, engine::Component>("Cellular");
  Register<Bee, engine::Component>("Bee");
  Register<DogHead, engine::Component>("DogHead");
  Register<LineObjMgr, engine::Component>("LineObjMgr");
}

}  // namespace minigames
