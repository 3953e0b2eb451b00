/*
 * Runs the pairs game: it lays out cards, assigns them to pairs, shows them briefly, then judges
 * clicks, scores and moves between rounds. `StartGame` leads to `CreateNewLevel`, which builds the
 * grid first and only then assigns pairs, since pairing looks cards up by index. A turn-back
 * routine then hides the contents and lets clicks through. `CardClicked` compares the pair numbers
 * of two cards and, once no playable card is left, `CheckLevelComplete` saves the progress and the
 * next round starts or the score is reported. Two counters run side by side: `curLevel` picks the
 * time limit of the round, while the level selected in `LevelsTable` picks the layout.
 */
#include "minigames/PairsGame.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Singleton.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "luahost/LuaBehaviour.h"
#include "minigames/Timer.h"
#include "minigames/UIEvents.h"

namespace minigames {
namespace {

struct GameState {
  engine::Handle<PairsGameManager> current;
};

GameState& State() { return engine::Singleton<GameState>(); }

// Gives none when the card has no child of that name, which lets the helpers below skip cards
// whose template lacks a part.
engine::Handle<engine::SceneObject> Child(engine::Component& card, std::string_view name) {
  engine::Handle<engine::Transform> child = card.GetTransform().Find(name);
  return child ? engine::Handle<engine::SceneObject>(child->GetSceneObject()) : nullptr;
}

void SetImageOn(engine::Component& card, std::string_view name, bool on) {
  if (auto child = Child(card, name)) {
    if (auto image = child->GetComponent<engine::Image>()) image->SetEnabled(on);
  }
}

void SetContent(engine::Component& card, const engine::Ref<engine::Sprite>& sprite) {
  if (auto child = Child(card, "Content")) {
    if (auto image = child->GetComponent<engine::Image>()) image->SetSprite(sprite);
  }
}

// Both paths work on the same parameter, "isRunning": `trigger` fires it and ignores `running`,
// otherwise it is set to `running`. A clicked card uses the first, a card turned back or matched
// the second.
void SetBlured(engine::Component& card, bool running, bool trigger) {
  if (auto child = Child(card, "Blured")) {
    if (auto animator = child->GetComponent<engine::Animator>()) {
      if (trigger) {
        animator->SetTrigger("isRunning");
      } else {
        animator->SetBool("isRunning", running);
      }
    }
  }
}

// Dims and disables together: off means half opacity and a button that takes no clicks. The other
// colour channels are kept.
void SetButton(const engine::Handle<engine::Image>& image, bool on) {
  if (!image) return;
  engine::Color color = image->GetColor();
  color.a = on ? 1.0f : 0.5f;
  image->SetColor(color);
  if (auto button = image->GetComponent<engine::Button>()) button->SetInteractable(on);
}

// Tells playable cards from blank ones. `BuildTheGrid` disables the button of each card and
// `SettingUpPairs` enables it again only for cards that belong to a pair.
bool ButtonOn(const GridCell& cell) {
  engine::Handle<engine::Button> button = cell.GetComponent<engine::Button>();
  return button && button->Enabled();
}

}  // namespace

void GridCell::Reflect(engine::Class<GridCell>& type) {
  type.Field("index", &GridCell::index).Field("pairID", &GridCell::pairID).Field("alreadyUsed", &GridCell::alreadyUsed);
}

void GridCell::Start() {
  // The flag is set on the first call, so a repeated `Start` does not add the handler twice, which
  // would report one click as two and turn the card straight back.
  if (std::exchange(bound_, true)) return;
  if (auto button = GetComponent<engine::Button>()) button->onClick.Add({this, &GridCell::Clicked});
}

void GridCell::Clicked() { UIEvents::GridCellButtonEvent(*this); }

engine::RandomGenerator& FPShuffle::Random() { return engine::Random::Generator(); }

void FPShuffle::Shuffle(std::vector<int>& list) {
  std::vector<int> shuffled;
  shuffled.reserve(list.size());
  // Moves one randomly picked entry at a time until the list is empty, so each value turns up
  // exactly once in the result. An empty list stays empty.
  while (!list.empty()) {
    const int at = FPShuffle::Random().Range(0, static_cast<int>(list.size()));
    shuffled.push_back(list[static_cast<size_t>(at)]);
    list.erase(list.begin() + at);
  }
  list = std::move(shuffled);
}

void FPShuffle::RandomPairsShuffle(const std::vector<engine::Ref<Pair>>& pairs, int count) {
  // Each pair needs two cards: 6 pairs fit 12 cards, 7 pairs would need 14 and are refused. With
  // fewer pairs, some cards stay without one.
  if (static_cast<int>(pairs.size()) * 2 > count) {
    throw engine::Error("there are more pairs than half of the " + std::to_string(count) + " cards");
  }
  std::vector<int> positions;
  for (int i = 0; i < count; ++i) positions.push_back(i);
  Shuffle(positions);
  Shuffle(positions);
  // Takes the shuffled positions two at a time. For positions 4, 0, 5, 2, 1, 3, pair 0 gets cards
  // 4 and 0, pair 1 gets 5 and 2, and pair 2 gets 1 and 3. As positions do not repeat, no card is
  // given to two pairs. The indexes are written into the level's own pairs and stay there until
  // the next shuffle.
  for (size_t k = 0; k < pairs.size(); ++k) {
    pairs[k]->firstElement->index = positions[2 * k];
    pairs[k]->secondElement->index = positions[2 * k + 1];
  }
}

void UIExtension::PlayOneShotClipAt(const engine::Ref<engine::AudioClip>& clip, engine::Vector3 position,
                                    float volume) {
  if (!clip) return;
  // A separate object per sound lets several overlap, and lets a sound outlive the card or panel
  // that caused it. It is destroyed after the length of the clip.
  engine::SceneObject& object = engine::SceneObject::Create("one shot audio");
  object.GetTransform().SetPosition(position);
  engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
  source.clip = clip;
  source.volume = volume;
  source.loop = false;
  source.rolloffMode = engine::AudioRolloffMode::Linear;
  source.Play();
  engine::Destroy(object, clip->Length());
}

void PairsGameManager::Reflect(engine::Class<PairsGameManager>& type) {
  type.Field("gridCellTemplate", &PairsGameManager::gridCellTemplate)
      .Field("cellContentTemplate", &PairsGameManager::cellContentTemplate)
      .Field("cellContentZPosition", &PairsGameManager::cellContentZPosition)
      .Field("gridRectTransform", &PairsGameManager::gridRectTransform)
      .Field("levelText", &PairsGameManager::levelText)
      .Field("missionText", &PairsGameManager::missionText)
      .Field("correctSFX", &PairsGameManager::correctSFX)
      .Field("worngSFX", &PairsGameManager::worngSFX)
      .Field("completedSFX", &PairsGameManager::completedSFX)
      .Field("levelLockedSFX", &PairsGameManager::levelLockedSFX)
      .Field("nextButtonImage", &PairsGameManager::nextButtonImage)
      .Field("backButtonImage", &PairsGameManager::backButtonImage)
      .Field("luaBehaviour", &PairsGameManager::luaBehaviour)
      .Field("slider", &PairsGameManager::slider)
      .Field("result", &PairsGameManager::result)
      .Field("effectsAudioSource", &PairsGameManager::effectsAudioSource)
      // The game's own state, which the scripts may read and set but which no scene stores.
      .Property(
          "gridCells", +[](const PairsGameManager& self) { return self.gridCells; },
          +[](PairsGameManager& self, std::vector<engine::Handle<GridCell>> cells) {
            self.gridCells = std::move(cells);
          })
      .Property(
          "previousGridCell", +[](const PairsGameManager& self) { return self.previousGridCell; },
          +[](PairsGameManager& self, engine::Handle<GridCell> cell) { self.previousGridCell = cell; })
      .Property(
          "currentLevel", +[](const PairsGameManager& self) { return self.currentLevel; },
          +[](PairsGameManager& self, engine::Ref<Level> level) { self.currentLevel = std::move(level); })
      .Property(
          "enableClick", +[](const PairsGameManager& self) { return self.enableClick; },
          +[](PairsGameManager& self, bool on) { self.enableClick = on; })
      .Method("ClearLevelData", &PairsGameManager::ClearLevelData)
      .Method("AddLevelData", &PairsGameManager::AddLevelData)
      .Method("SetMaxLevel", &PairsGameManager::SetMaxLevel)
      .Method("resetGame", &PairsGameManager::resetGame)
      .Method("setScoreCall", &PairsGameManager::setScoreCall)
      .Method("AddScore", &PairsGameManager::AddScore)
      .Method("GetScore", &PairsGameManager::GetScore)
      .Method("StartGame", &PairsGameManager::StartGame)
      .Method("RefreshGrid", &PairsGameManager::RefreshGrid)
      .Method("NextLevel", &PairsGameManager::NextLevel)
      .Method("PreviousLevel", &PairsGameManager::PreviousLevel)
      .Method("CheckLevelComplete", &PairsGameManager::CheckLevelComplete)
      .Method("ResetGridCells", &PairsGameManager::ResetGridCells)
      .Method("OnTimeOut", &PairsGameManager::OnTimeOut)
      .Method("PlayWrongSFX", &PairsGameManager::PlayWrongSFX)
      .Method("PlayCorrectSFX", &PairsGameManager::PlayCorrectSFX)
      .Method("PlayLevelLockedSFX", &PairsGameManager::PlayLevelLockedSFX)
      .Method("PlayCompletedSFX", &PairsGameManager::PlayCompletedSFX);
}

engine::Handle<PairsGameManager> PairsGameManager::Current() { return State().current; }

void PairsGameManager::Awake() {
  // The manager that woke last is the one `Current` returns.
  State().current = *this;
  FindReferences();
}

// A second look for what `Awake` did not find; references that are already set are left alone.
void PairsGameManager::Start() { FindReferences(); }

void PairsGameManager::OnDisable() {
  if (timer) timer->Stop();
}

void PairsGameManager::FindReferences() {
  auto find = [](std::string_view name) { return engine::SceneObject::Find(name); };
  if (!gridRectTransform) {
    // `BuildTheGrid` renames this object to, say, "Grid 3x4", so the plain name matches only
    // before the first build. After that the stored reference is what counts.
    if (auto grid = find("Grid")) gridRectTransform = grid->GetComponent<engine::RectTransform>();
  }
  if (!levelText) {
    if (auto object = find("Level")) levelText = object->GetComponent<engine::Text>();
  }
  if (!missionText) {
    if (auto object = find("MissionTitle")) missionText = object->GetComponent<engine::Text>();
  }
  if (!nextButtonImage) {
    if (auto object = find("NextButton")) nextButtonImage = object->GetComponent<engine::Image>();
  }
  if (!backButtonImage) {
    if (auto object = find("BackButton")) backButtonImage = object->GetComponent<engine::Image>();
  }
  if (!slider) {
    if (auto object = find("Slider")) slider = object->GetComponent<engine::Slider>();
  }
  if (!result) {
    // Looked up below this manager's own transform, unlike the others, which are searched for by
    // name in the scene.
    if (auto child = GetTransform().Find("result")) result = child->GetSceneObject();
  }
  if (!timer) {
    if (auto object = find("Time")) timer = object->GetComponent<Timer>();
  }
  if (!effectsAudioSource) {
    if (auto object = find("AudioSources")) {
      auto sources = object->GetComponents<engine::AudioSource>();
      // The second source is the one for effects, the same choice as in `AudioSources::Source(1)`.
      // With a single source the reference stays unset and `Play` is silent.
      if (sources.size() > 1) effectsAudioSource = sources[1];
    }
  }
}

void PairsGameManager::ClearLevelData() {
  curLevel = 1;
  score = 0;
  levelTime.clear();
}

// The order of the calls decides the rounds: the first time added is the limit of round 1, the
// second that of round 2. The speed is ignored.
void PairsGameManager::AddLevelData(int time, float /*speed*/) { levelTime.push_back(time); }

// Unlike `ClearLevelData`, this keeps the time limits, so the same rounds can be played again.
void PairsGameManager::resetGame() {
  curLevel = 1;
  score = 0;
}

void PairsGameManager::AddScore() {
  score += 5;
  // Called after the points are added, so a callback that reads the score sees the new value.
  if (scoreCall) scoreCall();
}

void PairsGameManager::StartGame() {
  enableClick = true;
  // Hides the result that `CheckLevelComplete` showed at the end of the round before.
  if (result) result->SetActive(false);
  CreateNewLevel();
}

// A standard exception from one of the steps is caught below and logged as a warning, so the
// caller is not told. The steps after the failing one are skipped and `isRunning` is not set.
void PairsGameManager::CreateNewLevel() {
  try {
    const engine::Ref<SelectedMission>& mission = Mission::Selected();
    if (!mission) throw engine::Error("no mission is selected");
    // Level IDs start at 1 and the list at 0, so ID 3 reads entry 2.
    currentLevel = engine::At(mission->levels, LevelsTable::SelectedLevelID() - 1);
    // The limit comes from the round, not from the level: with times of 60 and 45, round 2 gets
    // 45. It replaces the level's own value, which the slider, the stars and `RefreshGrid` then
    // use.
    currentLevel->timeLimit = engine::At(levelTime, curLevel - 1);
    for (const auto& object : engine::SceneObject::FindAllWithTag("GridCell")) engine::Destroy(object);
    // The card remembered from the old grid is being destroyed and must not be compared with a new
    // one.
    previousGridCell = nullptr;
    BuildTheGrid();
    SettingUpPairs();
    SettingUpNextBackAlpha();
    if (!timer) {
      engine::Log::Warning("timer is null");
      FindReferences();
    }
    if (timer) {
      timer->Stop();
      timer->SetTime(currentLevel->timeLimit);
    }
    if (slider) {
      slider->SetMaxValue(static_cast<float>(currentLevel->timeLimit));
      slider->SetValue(static_cast<float>(currentLevel->timeLimit));
    }
    // Ends the turn-backs and the timer start of the previous round, which would otherwise act on
    // the new one.
    StopAllRoutines();
    // A stopped `TurnBack` never reaches its own decrement. Without this reset the count would not
    // return to 0 and clicks would stay off.
    turningBack_ = 0;
    // Waits as long as the first look at the cards lasts, so that time is not taken from the
    // player's limit.
    StartRoutine(StartTimerAfter(mission->initialDelay));
    ResetGridCells(mission->initialDelay, mission->delayBetweenCells, gridCells);
    isRunning = true;
  } catch (const std::exception&) {
    engine::Log::Warning("Make sure you selected a level");
  }
}

void PairsGameManager::BuildTheGrid() {
  const Level& level = *currentLevel;
  const SelectedMission& mission = *Mission::Selected();
  const int rows = level.numberOfRows;
  const int columns = level.numberOfColumns;
  engine::Log::Info("Building the Grid " + std::to_string(rows) + "x" + std::to_string(columns));
  if (!gridRectTransform || !gridCellTemplate) throw engine::Error("the grid or the card is missing");
  // Checked before the product of both is used as the size of the card list. The caller turns the
  // error into a warning.
  if (rows <= 0 || columns <= 0 || rows > LevelsManager::rowsLimit || columns > LevelsManager::colsLimit) {
    throw engine::Error("the grid's size is out of bounds");
  }
  const engine::Vector2 gridSize = gridRectTransform->Size();
  engine::Vector2 cell = mission.cellSize;
  // Divides the grid evenly: 400 by 300 with 4 columns and 3 rows gives cells of 100 by 100.
  // Otherwise the mission's fixed cell size is used and the cards may not fill the grid.
  if (mission.matchGrid) cell = {gridSize.x / static_cast<float>(columns), gridSize.y / static_cast<float>(rows)};
  const engine::Vector2 spacing = mission.spacing;
  // Sized in advance because cards are stored by index; this also drops the handles of the
  // previous grid.
  gridCells.assign(static_cast<size_t>(rows * columns), nullptr);
  gridRectTransform->GetSceneObject().name = "Grid " + std::to_string(rows) + "x" + std::to_string(columns);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      engine::SceneObject& card = engine::Instantiate(*gridCellTemplate, gridRectTransform->GetTransform());
      card.SetActive(true);
      card.tag = "GridCell";
      GridCell& component = card.GetOrAddComponent<GridCell>();
      // Cards start blank and without a working button. `SettingUpPairs` brings back those that
      // belong to a pair, so a spare card in an odd-sized grid stays empty.
      if (auto button = card.GetComponent<engine::Button>()) button->SetEnabled(false);
      SetImageOn(component, "Blured", false);
      SetImageOn(component, "Content", false);
      if (auto mark = Child(component, "GridCell_sp")) mark->SetActive(false);
      // Counts along the rows: with 4 columns, row 2 and column 1 give index 9. The indexes in the
      // level's pairs refer to this numbering.
      const int index = c + r * columns;
      card.name = "GridCell-" + std::to_string(index);
      card.GetTransform().SetLocalScale(engine::Vector3::One());
      card.GetTransform().SetLocalPosition(engine::Vector3::Zero());
      if (auto rect = card.GetComponent<engine::RectTransform>()) {
        // Both anchors sit at the centre of the grid, so the offsets below are measured from
        // there.
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        // Half the spacing is left free on each side, and row 0 is at the top. In a 400 by 300
        // grid with 100 by 100 cells and a spacing of 10, row 0 and column 1 give a lower corner
        // of (-95, 55) and an upper one of (-5, 145), a card of 90 by 90.
        const engine::Vector2 lower = engine::Vector2{cell.x * static_cast<float>(c) - gridSize.x / 2,
                                                      gridSize.y / 2 - cell.y * static_cast<float>(r + 1)} +
                                      spacing * 0.5f;
        rect->SetOffsetMin(lower);
        rect->SetOffsetMax(lower + cell - spacing);
      }
      component.index = index;
      gridCells[static_cast<size_t>(index)] = component;
    }
  }
}

void PairsGameManager::SettingUpPairs() {
  engine::Log::Info("Setting up the Cells Pairs");
  if (!currentLevel) {
    engine::Log::Info("level is undefined");
    return;
  }
  const int count = currentLevel->numberOfRows * currentLevel->numberOfColumns;
  // Has to come before the loop, which reads the indexes it writes. Without the option, the
  // positions stored in the level are used.
  if (Mission::Selected()->randomShuffleOnBuild) FPShuffle::RandomPairsShuffle(currentLevel->pairs, count);
  for (size_t i = 0; i < currentLevel->pairs.size(); ++i) {
    const Pair& pair = *currentLevel->pairs[i];
    for (const Element* element : {pair.firstElement.Get(), pair.secondElement.Get()}) {
      GridCell& cell = *engine::At(gridCells, element->index);
      if (auto button = cell.GetComponent<engine::Button>()) button->SetEnabled(true);
      SetImageOn(cell, "Blured", true);
      SetImageOn(cell, "Content", true);
      if (auto image = cell.GetComponent<engine::Image>()) image->SetSprite(pair.backgroundSprite);
      // The cards start with the picture a click reveals, which gives the player a first look.
      // `TurnBack` replaces it with the normal sprite after the initial delay.
      SetContent(cell, pair.onClickSprite);
      // The position of the pair in the level's list. Two cards match when this number is equal,
      // and it is also used to find the sprites again.
      cell.pairID = static_cast<int>(i);
    }
  }
}

void PairsGameManager::SettingUpNextBackAlpha() {
  const int id = LevelsTable::SelectedLevelID();
  if (id == 1) {
    SetButton(backButtonImage, false);
    SetButton(nextButtonImage, true);
    return;
  }
  SetButton(backButtonImage, true);
  // In a table of 12 levels, level 12 dims the next button and level 5 leaves both on.
  SetButton(nextButtonImage, id != LevelsTable::TableLevelCount());
}

engine::Routine PairsGameManager::StartTimerAfter(float seconds) {
  co_await engine::Seconds(seconds);
  if (timer) timer->StartTimer();
}

// The list is taken by value because the routine goes on after this call returns, when the
// caller's list may have changed. An empty list leaves the clicks as they are.
void PairsGameManager::ResetGridCells(float initialDelay, float delayBetweenCells,
                                      std::vector<engine::Handle<GridCell>> cells) {
  if (cells.empty()) return;
  StartRoutine(TurnBack(initialDelay, delayBetweenCells, std::move(cells)));
}

engine::Routine PairsGameManager::TurnBack(float initialDelay, float delayBetweenCells,
                                           std::vector<engine::Handle<GridCell>> cells) {
  // Clicks stay off until the last of the overlapping turn-backs ends.
  ++turningBack_;
  enableClick = false;
  // The cards keep their current pictures during this wait: a first look at the start of a level,
  // or 0.7 seconds for two cards that do not match.
  co_await engine::Seconds(initialDelay);
  for (const engine::Handle<GridCell>& cell : cells) {
    // An empty handle is passed over rather than ending the run, since the count must still go
    // down at the end.
    if (!cell) continue;
    if (currentLevel && cell->pairID >= 0 && cell->pairID < static_cast<int>(currentLevel->pairs.size())) {
      SetContent(*cell, currentLevel->pairs[static_cast<size_t>(cell->pairID)]->normalSprite);
    }
    SetBlured(*cell, false, false);
    // Makes a matched card playable again, which `RefreshGrid` relies on when it turns the whole
    // grid back.
    cell->alreadyUsed = false;
    // Turns the cards one after another: 12 cards at 0.1 seconds take about 1.2 seconds more, with
    // clicks still off. At 0 they all turn together.
    if (delayBetweenCells > 0) co_await engine::Seconds(delayBetweenCells);
  }
  if (--turningBack_ == 0) enableClick = true;
}

void PairsGameManager::CardClicked(engine::Handle<GridCell> cell) {
  // Matched cards and clicks during a turn-back are dropped without a sound.
  if (!cell || !enableClick || cell->alreadyUsed) return;
  // A second click on the open card closes it again. Without this check the card would match
  // itself, as its pair number is equal to its own.
  if (previousGridCell && previousGridCell->index == cell->index) {
    ResetGridCells(0, 0, {cell});
    previousGridCell = nullptr;
    return;
  }
  SetBlured(*cell, true, true);
  if (currentLevel && cell->pairID < static_cast<int>(currentLevel->pairs.size())) {
    SetContent(*cell, currentLevel->pairs[static_cast<size_t>(cell->pairID)]->onClickSprite);
  }
  // The first card of a try is only remembered; the comparison waits for the second.
  if (!previousGridCell) {
    previousGridCell = cell;
    return;
  }
  // Emptied before the outcome is handled, as a finished level may rebuild the grid further down
  // and the next try must start without an open card.
  engine::Handle<GridCell> previous = std::exchange(previousGridCell, nullptr);
  if (previous->pairID == cell->pairID) {
    previous->alreadyUsed = true;
    cell->alreadyUsed = true;
    AddScore();
    for (GridCell* matched : {previous.Get(), cell.Get()}) {
      SetBlured(*matched, false, false);
      if (auto mark = Child(*matched, "GridCell_sp")) mark->SetActive(true);
    }
    engine::Log::Info("New pair found");
    // The call for the last pair also saves the progress, and `PlayCompletedSFX` may destroy these
    // cards and start a new round. Nothing after it should use them.
    if (CheckLevelComplete()) {
      PlayCompletedSFX();
    } else {
      PlayCorrectSFX();
    }
  } else {
    ResetGridCells(0.7f, 0, {previous, cell});
    PlayWrongSFX();
    engine::Log::Info("Not a pair");
  }
}

// More than a query: once no playable card is left, it stops the timer, saves stars and progress
// and shows the result. It then returns true even if saving failed, so the game goes on and the
// error is only logged.
bool PairsGameManager::CheckLevelComplete() {
  for (const auto& cell : gridCells) {
    if (cell && ButtonOn(*cell) && !cell->alreadyUsed) return false;
  }
  try {
    if (timer) timer->Stop();
    isRunning = false;
    // Read after the timer has stopped. Without a timer, 0 seconds count as left.
    const int left = timer ? timer->GetTimeInSeconds() : 0;
    const Level& level = *currentLevel;
    // More time left earns more stars. With a limit of 60 and periods starting at 40 and 20, 45
    // seconds left give three stars, 30 give two and 10 give one.
    StarsNumber stars = StarsNumber::ONE;
    if (level.threeStarsTimePeriod <= left && left <= level.timeLimit) {
      stars = StarsNumber::THREE;
    } else if (level.twoStarsTimePeriod <= left && left < level.threeStarsTimePeriod) {
      stars = StarsNumber::TWO;
    }
    engine::Handle<DataManager> data = DataManager::Instance();
    if (!data) throw engine::Error("there is no saved progress");
    engine::Ref<MissionData> mission =
        DataManager::FindMissionDataById(Mission::Selected()->ID, data->filterdMissionsData);
    if (!mission) throw engine::Error("the selected mission has no saved progress");
    const int id = LevelsTable::SelectedLevelID();
    if (engine::Ref<LevelData> saved = mission->FindLevelDataById(id)) saved->starsNumber = stars;
    // Finishing a level unlocks the one after it, which is what `NextLevel` checks.
    if (engine::Ref<LevelData> next = mission->FindLevelDataById(id + 1)) next->isLocked = false;
    data->SaveMissionsToFile(data->filterdMissionsData);
    // If another round follows, `StartGame` hides this again, so it stays visible only after the
    // last one.
    if (result) result->SetActive(true);
    engine::Log::Info("You completed level " + std::to_string(id));
  } catch (const std::exception& error) {
    engine::Log::Info(error.what());
  }
  return true;
}

void PairsGameManager::Report() {
  // The score is part of the message: 7 pairs at 5 points each send "game_over_35".
  if (luaBehaviour) luaBehaviour->CommonCallBack("game_over_" + std::to_string(score));
}

// Also moves the game on, so it must be called once per finished round. With `maxLevel` at 3,
// finishing round 2 starts round 3, and finishing round 3 raises `curLevel` to 4 and reports the
// score. The selected level stays the same; only the time limit changes.
void PairsGameManager::PlayCompletedSFX() {
  ++curLevel;
  if (maxLevel >= curLevel) {
    StartGame();
  } else {
    Report();
  }
  Play(completedSFX);
}

void PairsGameManager::OnTimeOut() {
  engine::Log::Info("Time is out");
  if (result) result->SetActive(true);
  Report();
}

// Restarts the level on the same cards, with no new shuffle and no first look: the cards turn back
// without a delay and the timer starts at once from the full limit. The score is kept.
void PairsGameManager::RefreshGrid() {
  try {
    if (timer) timer->Stop();
    ResetGridCells(0, 0, gridCells);
    // The open card is being turned back as well, so the next click must count as a first one.
    previousGridCell = nullptr;
    if (!currentLevel) return;
    if (slider) {
      slider->SetMaxValue(static_cast<float>(currentLevel->timeLimit));
      slider->SetValue(static_cast<float>(currentLevel->timeLimit));
    }
    if (timer) {
      timer->timeInSeconds = currentLevel->timeLimit;
      timer->StartTimer();
    }
  } catch (const std::exception&) {
  }
}

void PairsGameManager::NextLevel() {
  const int id = LevelsTable::SelectedLevelID();
  if (id <= 0 || id >= LevelsTable::TableLevelCount()) {
    PlayLevelLockedSFX();
    return;
  }
  engine::Handle<DataManager> data = DataManager::Instance();
  engine::Ref<MissionData> mission =
      data && Mission::Selected() ? DataManager::FindMissionDataById(Mission::Selected()->ID, data->filterdMissionsData)
                                  : nullptr;
  if (mission) {
    // Only a level that is known to be locked is refused; without saved progress the move is
    // allowed.
    if (engine::Ref<LevelData> next = mission->FindLevelDataById(id + 1); next && next->isLocked) {
      PlayLevelLockedSFX();
      return;
    }
  }
  // `SelectLevel` takes a position counted from 0 while IDs count from 1. From level 4, passing 4
  // selects level 5, and `PreviousLevel` passes 2 to select level 3.
  LevelsTable::SelectLevel(id);
  StartGame();
}

void PairsGameManager::PreviousLevel() {
  const int id = LevelsTable::SelectedLevelID();
  if (id < 2 || id > LevelsTable::TableLevelCount()) {
    PlayLevelLockedSFX();
    return;
  }
  LevelsTable::SelectLevel(id - 2);
  StartGame();
}

void PairsGameManager::Play(const engine::Ref<engine::AudioClip>& clip) {
  // The source only lends its volume, as the clip plays on an object of its own. Without a source
  // nothing plays, whereas `AudioSources::EffectsVolume` falls back to 1.
  if (!clip || !effectsAudioSource) return;
  UIExtension::PlayOneShotClipAt(clip, engine::Vector3::Zero(), effectsAudioSource->volume);
}

void PairsGameManager::PlayWrongSFX() { Play(worngSFX); }
void PairsGameManager::PlayCorrectSFX() { Play(correctSFX); }
void PairsGameManager::PlayLevelLockedSFX() { Play(levelLockedSFX); }

}  // namespace minigames
