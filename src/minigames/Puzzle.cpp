/*
 * Runs a sliding picture puzzle and, separately, a looping display of example pieces. MainCtrl
 * switches the home, game and game-over views and owns the level number, GameView counts the
 * seconds, and SetItems deals the pieces and handles clicks on them. Starting a level goes from
 * MainCtrl through GameView::LoadGame to SetItems::LoadLevel; solving it comes back through
 * BtnName_All to PassLevel, which starts the next level or ends the game. The views reach MainCtrl
 * through one shared instance that its Awake sets, and skip their calls while it is empty.
 * SetGridGroup uses none of this and plays over its own pool of pieces.
 */
#include "minigames/Puzzle.h"

#include <cmath>

#include "assets/AssetBundleHelper.h"
#include "assets/AssetLoaderHelper.h"
#include "assets/SpriteAtlasHelper.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Singleton.h"
#include "engine/base/Text.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/Guide.h"

namespace minigames {
namespace {

struct PuzzleState {
  engine::Handle<MainCtrl> instance;
};

void Tip(const std::string& text) {
  if (engine::Handle<pz::framework::TipManager> tips = pz::framework::TipManager::Instance()) {
    tips->ShowMessage(text, 1.5f);
  }
}

// The pattern must contain "{0}": without it find returns npos and replace throws
// std::out_of_range. "texture_active_{0}" with "Cat" gives "texture_active_Cat".
std::string WithName(std::string_view pattern, const std::string& name) {
  std::string path(pattern);
  path.replace(path.find("{0}"), 3, name);
  return path;
}

void Show(const engine::Component* view, bool shown) {
  if (view) view->GetSceneObject().SetActive(shown);
}

}  // namespace

void HomeView::Reflect(engine::Class<HomeView>& type) { type.Field("quickStart", &HomeView::quickStart); }

void HomeView::Start() {
  if (quickStart)
    quickStart->onClick.Add([] {
      // The controller is looked up at the click, not at Start, so it does not matter which
      // component wakes first.
      if (auto main = MainCtrl::Instance()) main->StartGame();
    });
}

void GameOverView::Reflect(engine::Class<GameOverView>& type) {
  type.Field("ResurgeBtn", &GameOverView::ResurgeBtn).Field("HomeBtn", &GameOverView::HomeBtn);
}

void GameOverView::Start() {
  if (ResurgeBtn)
    ResurgeBtn->onClick.Add([] {
      if (auto main = MainCtrl::Instance()) main->Resurge();
    });
  if (HomeBtn)
    HomeBtn->onClick.Add([] {
      if (auto main = MainCtrl::Instance()) main->BackHome();
    });
}

void MainCtrl::Reflect(engine::Class<MainCtrl>& type) {
  type.StaticProperty("Instance", &MainCtrl::Instance)
      .Field("homeView", &MainCtrl::homeView)
      .Field("gameView", &MainCtrl::gameView)
      .Field("gameOverView", &MainCtrl::gameOverView)
      .Field("luaBehaviour", &MainCtrl::luaBehaviour)
      .Field("level", &MainCtrl::level)
      .Field("gameOver", &MainCtrl::gameOver)
      .Method("SetMaxLevel", &MainCtrl::SetMaxLevel)
      .Method("ClearPictureName", &MainCtrl::ClearPictureName)
      .Method("AddPictureName", &MainCtrl::AddPictureName)
      .Method("getPictrueName", &MainCtrl::getPictrueName)
      .Method("resetData", &MainCtrl::resetData)
      .Method("setPassFunction", &MainCtrl::setPassFunction)
      .Method("StartGame", &MainCtrl::StartGame)
      .Method("Resurge", &MainCtrl::Resurge)
      .Method("BackHome", &MainCtrl::BackHome)
      .Method("PassLevel", &MainCtrl::PassLevel)
      .Method("GameOver", &MainCtrl::GameOver)
      .Method("ShowTip", &MainCtrl::ShowTip);
}

engine::Handle<MainCtrl> MainCtrl::Instance() { return engine::Singleton<PuzzleState>().instance; }

void MainCtrl::Awake() {
  engine::Singleton<PuzzleState>().instance = *this;
  Show(homeView.Get(), true);
  Show(gameView.Get(), false);
  if (gameOverView) gameOverView->SetActive(false);
  level = 1;
  gameOver = false;
}

// Levels count from 1, so level 2 gives level_pic[1]. Outside the list the result is empty, and
// StartGame then shows the game view but loads nothing.
std::optional<std::string> MainCtrl::getPictrueName() const {
  if (level < 1 || level > static_cast<int>(level_pic.size())) {
    engine::Log::Warning("there is no picture for level " + std::to_string(level));
    return std::nullopt;
  }
  return level_pic[static_cast<size_t>(level - 1)];
}

void MainCtrl::resetData() {
  level = 1;
  gameOver = false;
}

void MainCtrl::StartGame() {
  Show(homeView.Get(), false);
  Show(gameView.Get(), true);
  const std::optional<std::string> picture = getPictrueName();
  if (gameView && picture) gameView->LoadGame(level, *picture);
}

void MainCtrl::Resurge() {
  if (gameOverView) gameOverView->SetActive(false);
  Show(gameView.Get(), true);
  if (gameView) gameView->ResetTime();
}

void MainCtrl::BackHome() {
  Show(homeView.Get(), true);
  Show(gameView.Get(), false);
  if (gameOverView) gameOverView->SetActive(false);
}

// The level goes up before PassCall, so the callback already sees the new number. With maxLevel 3,
// finishing level 2 makes it 3 and starts that level; finishing level 3 makes it 4 and ends the
// game.
void MainCtrl::PassLevel() {
  ++level;
  if (PassCall) PassCall();
  if (maxLevel >= level) {
    StartGame();
    return;
  }
  Tip("完成所有关卡");
  GameOver();
}

void MainCtrl::GameOver() {
  gameOver = true;
  if (gameOverView) gameOverView->SetActive(true);
}

void MainCtrl::ShowTip(const std::string& text) { Tip(text); }

void GameView::Reflect(engine::Class<GameView>& type) {
  type.Field("titleText", &GameView::titleText)
      .Field("timeText", &GameView::timeText)
      .Field("logText", &GameView::logText)
      .Field("setItems", &GameView::setItems)
      .Field("ResetButton", &GameView::ResetButton)
      .Field("PrevireButton", &GameView::PrevireButton)
      .Property(
          "curTime", +[](const GameView& self) { return self.curTime; })
      .Method("setTimeFunction", &GameView::setTimeFunction)
      .Method("LoadGame", &GameView::LoadGame)
      .Method("ResetTime", &GameView::ResetTime)
      .Method("Log", &GameView::Log);
}

void GameView::LoadGame(int /*level*/, const std::string& picture) {
  ResetTime();
  if (setItems) setItems->LoadLevel(picture, *this);
  // The buttons are bound once, however many levels are loaded.
  if (std::exchange(bound_, true)) return;
  if (ResetButton) ResetButton->onClick.Add({this, &GameView::ResetBtnOnClick});
  if (PrevireButton) PrevireButton->onClick.Add({this, &GameView::PreviewClicked});
}

void GameView::PreviewClicked() {
  if (setItems) setItems->OpenPreviewImage();
}

void GameView::ResetTime() {
  curTime = 0;
  timer = 0;
  if (TimeCall) TimeCall(0);
}

void GameView::Update() {
  const engine::Handle<MainCtrl> main = MainCtrl::Instance();
  if (main && main->gameOver) return;
  // At most one second is counted per frame, and the sum starts again from 0: with frames of 0.4
  // the third reaches 1.2 and raises curTime by one.
  timer += engine::Time::DeltaTime();
  if (timer < 1) return;
  timer = 0;
  ++curTime;
  if (TimeCall) TimeCall(curTime);
}

void GameView::Log(const std::string& text, float delayTime) {
  // A clear still pending from an earlier message would wipe this one too soon: with two 3-second
  // messages sent 2 seconds apart, the second would vanish after 1.
  logClear_.Stop();
  if (logText) logText->SetText(text);
  logClear_ = StartRoutine(ClearLogAfter(delayTime));
}

engine::Routine GameView::ClearLogAfter(float seconds) {
  co_await engine::Seconds(seconds);
  if (logText) logText->SetText("");
}

// Deals the same picture afresh while the clock runs on, because it calls LoadLevel directly and
// not LoadGame.
void GameView::ResetBtnOnClick() {
  Tip("已重置");
  const engine::Handle<MainCtrl> main = MainCtrl::Instance();
  if (!main || !setItems) return;
  if (const std::optional<std::string> picture = main->getPictrueName()) setItems->LoadLevel(*picture, *this);
}

// Covers 1 to 10, so 3 gives "三"; other values, such as 0 or 11, give "X" instead of reading
// outside the table.
std::string GameView::GetCharacter(int level) {
  static constexpr const char* kNumerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
  return level >= 1 && level <= 10 ? kNumerals[level - 1] : "X";
}

void SetItems::Reflect(engine::Class<SetItems>& type) {
  type.Field("gridTransform", &SetItems::gridTransform)
      .Field("gridGroup", &SetItems::gridGroup)
      .Field("ItemTemplate", &SetItems::ItemTemplate)
      .Field("null_Img", &SetItems::null_Img)
      .Field("mainView", &SetItems::mainView)
      .Field("previewImg", &SetItems::previewImg)
      .Property(
          "all_SpritName", +[](const SetItems& self) { return self.all_SpritName; })
      .Property(
          "all_BtnSpriteName", +[](const SetItems& self) { return self.all_BtnSpriteName; });
}

// Emptying the name marks the bundle as given back, so a second call does nothing.
void SetItems::GiveBundleBack() {
  if (_bundleName.empty()) return;
  pz::framework::AssetBundleHelper::Inst().UnloadAssetBundleAsync(_bundleName, false, nullptr, 0.033f);
  _bundleName.clear();
}

void SetItems::OnDestroy() {
  if (pz::framework::AssetLoaderHelper::isUseBundle) GiveBundleBack();
}

void SetItems::LoadLevel(const std::string& picture, engine::Handle<GameView> view) {
  mainView = view;
  sp_S.clear();
  std::vector<engine::Ref<engine::Object>> images;
  if (pz::framework::AssetLoaderHelper::isUseBundle) {
    // Must come before _bundleName is overwritten, since it unloads the bundle that name still
    // holds.
    GiveBundleBack();
    _bundleName = engine::ToLower(WithName("texture_active_{0}", picture));
    pz::framework::SpriteAtlasHelper::LoadMultipleSpritesUseBundle(_bundleName, images);
  } else {
    images = pz::framework::SpriteAtlasHelper::LoadMultipleSpriteUseRes(WithName(sprit_Path, picture));
  }
  for (const auto& image : images) {
    if (auto sprite = engine::Ref<engine::Sprite>(dynamic_cast<engine::Sprite*>(image.Get()))) sp_S.push_back(sprite);
  }
  if (sp_S.empty() || !gridTransform || !ItemTemplate) {
    Tip("资源加载失败");
    return;
  }
  // Hiding the whole pool marks each piece as free: the search below takes an inactive piece, and
  // activating it at the end of the round marks it as taken. When a 9-piece picture follows a
  // 16-piece one, 7 pieces stay hidden.
  for (const auto& piece : itemPools) {
    if (piece) piece->SetActive(false);
  }
  all_SpritName.clear();
  // The names joined in loading order are the solution that BtnName_All compares with: sprites a,
  // b and c give "abc".
  for (const auto& sprite : sp_S) all_SpritName += sprite->name;

  std::vector<engine::Ref<engine::Sprite>> left = sp_S;
  int blank = 0;
  for (int n = static_cast<int>(sp_S.size()) - 1; n >= 0; --n) {
    engine::Handle<engine::SceneObject> piece;
    for (const auto& pooled : itemPools) {
      if (pooled && !pooled->ActiveSelf()) {
        piece = pooled;
        break;
      }
    }
    if (!piece) {
      piece = engine::Instantiate(*ItemTemplate, gridTransform);
      itemPools.push_back(piece);
      // A piece is bound when it is made; pooled ones keep their binding.
      engine::Handle<engine::RectTransform> rect = piece->GetComponent<engine::RectTransform>();
      if (auto button = piece->GetComponent<engine::Button>()) {
        // The handler holds the piece's own rect, not a place in the grid, so it still fits when
        // the piece is reused in another deal.
        button->onClick.Add([this, rect] { Btn_OnClick(rect); });
      }
    }
    // Drawing from a shrinking list deals each sprite once; the index relies on Range leaving out
    // its upper bound.
    const size_t at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(left.size())));
    const engine::Ref<engine::Sprite> sprite = left[at];
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
    if (auto image = piece->GetComponent<engine::Image>()) {
      image->SetSprite(sprite);
      // A reused piece may have been the blank of an earlier deal.
      image->SetColor({1, 1, 1, 1});
    }
    piece->name = sprite->name;
    engine::Transform& transform = piece->GetTransform();
    transform.SetParent(gridTransform, false);
    // Reused pieces still sit at their old place among the children. Moving each to the end makes
    // the child order match the order of dealing, which BtnName_All depends on.
    transform.SetAsLastSibling();
    transform.SetLocalScale(engine::Vector3::One());
    engine::Vector3 position = transform.LocalPosition();
    position.z = 0;
    transform.SetLocalPosition(position);
    piece->SetActive(true);
    if (sprite == sp_S.back()) blank = n;
  }
  all_Btn.clear();
  for (const auto& child : gridTransform->Children()) {
    if (!child->GetSceneObject().ActiveSelf()) continue;
    if (auto button = child->GetComponent<engine::Button>()) all_Btn.push_back(button);
  }
  if (blank >= static_cast<int>(all_Btn.size())) return;
  engine::Button& hole = *all_Btn[static_cast<size_t>(blank)];
  if (auto image = hole.GetComponent<engine::Image>()) {
    // The blank is an ordinary piece made transparent. It keeps its name, which still counts in
    // the comparison in BtnName_All.
    image->SetSprite(nullptr);
    image->SetColor({1, 1, 1, 0});
  }
  null_Img = hole.GetComponent<engine::RectTransform>();
}

// Swaps sprite, colour and name between the clicked piece and the blank. The objects themselves
// stay in place, so child order remains grid order and the names alone show the arrangement.
void SetItems::Btn_OnClick(engine::Handle<engine::RectTransform> piece) {
  if (!piece || !null_Img || piece == null_Img || !gridGroup) return;
  const float distance = engine::Distance(piece->AnchoredPosition(), null_Img->AnchoredPosition());
  const float across = gridGroup->cellSize.x + gridGroup->spacing.x;
  const float down = gridGroup->cellSize.y + gridGroup->spacing.y;
  constexpr float kSlack = 0.01f;
  // A move is allowed only at a distance of one column or row step. With cells of 240 and no
  // spacing, a piece beside the blank is 240 away and moves; a diagonal one at about 339 and one
  // two cells off at 480 are refused. The slack absorbs float rounding.
  if (std::abs(distance - across) > kSlack && std::abs(distance - down) > kSlack) return;
  engine::Handle<engine::Image> clicked = piece->GetComponent<engine::Image>();
  engine::Handle<engine::Image> hole = null_Img->GetComponent<engine::Image>();
  if (!clicked || !hole) return;
  const engine::Ref<engine::Sprite> picture = clicked->GetSprite();
  const std::string pictureName = piece->GetSceneObject().name;
  clicked->SetSprite(nullptr);
  piece->GetSceneObject().name = null_Img->GetSceneObject().name;
  clicked->SetColor({1, 1, 1, 0});
  hole->SetSprite(picture);
  null_Img->GetSceneObject().name = pictureName;
  hole->SetColor({1, 1, 1, 1});
  null_Img = piece;
  BtnName_All();
}

// Joins the names of the active buttons in child order; the puzzle is solved when they equal
// all_SpritName, so "acb" against "abc" is not yet done.
void SetItems::BtnName_All() {
  all_BtnSpriteName.clear();
  if (!gridTransform) return;
  for (const auto& child : gridTransform->Children()) {
    if (child->GetSceneObject().ActiveSelf() && child->GetComponent<engine::Button>()) {
      all_BtnSpriteName += child->GetSceneObject().name;
    }
  }
  if (all_BtnSpriteName != all_SpritName) return;
  Tip("拼图完成！！！！！");
  // PassLevel may deal the next picture before it returns, replacing null_Img and the names, so
  // nothing after this call may rely on the old deal.
  if (auto main = MainCtrl::Instance()) main->PassLevel();
}

void SetItems::OpenPreviewImage() {
  // Stops a countdown still running, so that quick clicks do not mix two sets of numbers.
  countdown_.Stop();
  countdown_ = StartRoutine(CountDown());
}

engine::Routine SetItems::CountDown() {
  for (const char* count : {"3", "2", "1"}) {
    Tip(count);
    co_await engine::Seconds(1);
  }
}

// The sizes are 720 divided by 3, 4, 5 and 6: level 5 gets 180, four cells across. A level outside
// 1 to 10 gets a single cell of 720.
void SetItems::SetGridByLevel(int level) {
  float size = 720;
  if (level >= 1 && level <= 3) size = 240;
  if (level >= 4 && level <= 6) size = 180;
  if (level >= 7 && level <= 9) size = 144;
  if (level == 10) size = 120;
  if (gridGroup) gridGroup->cellSize = {size, size};
}

// Chooses by square piece counts: 16 pieces give 180, so 4 by 4 fill 720 when there is no spacing.
// A count not listed, such as 12, gets 720.
void SetItems::SetGridByImageCounts(int count) {
  float size = 720;
  if (count == 9) size = 240;
  if (count == 16) size = 180;
  if (count == 25) size = 144;
  if (count == 36) size = 120;
  if (gridGroup) gridGroup->cellSize = {size, size};
}

void SetGridGroup::Reflect(engine::Class<SetGridGroup>& type) {
  type.Field("gridTransform", &SetGridGroup::gridTransform)
      .Field("gridGroup", &SetGridGroup::gridGroup)
      .Field("ItemTemplate", &SetGridGroup::ItemTemplate);
}

void SetGridGroup::Awake() {
  for (const auto& image : pz::framework::SpriteAtlasHelper::LoadMultipleSpriteUseRes(example_Path)) {
    if (auto sprite = engine::Ref<engine::Sprite>(dynamic_cast<engine::Sprite*>(image.Get())))
      sprites.push_back(sprite);
  }
  spriteList = sprites;
  spriteList2 = sprites;
  // The routines below use the grid and the template without checking them, so Play starts only
  // when both are set and there are sprites to show.
  if (!sprites.empty() && gridTransform && ItemTemplate) StartRoutine(Play());
}

// Makes a new piece when none is free, so the result is never null. Free means inactive: the
// caller must activate the piece before asking again, or it may be handed the same one twice.
engine::SceneObject* SetGridGroup::Piece() {
  for (const auto& pooled : itemPools) {
    if (pooled && !pooled->ActiveSelf()) return pooled.Get();
  }
  engine::SceneObject& made = engine::Instantiate(*ItemTemplate, gridTransform);
  itemPools.emplace_back(made);
  return &made;
}

// The list is taken by value so that the routine owns it across its waits; a reference could
// outlive the caller's vector.
engine::Routine SetGridGroup::ShowAll(std::vector<engine::Ref<engine::Sprite>> order) {
  for (const auto& sprite : order) {
    engine::SceneObject& piece = *Piece();
    if (auto image = piece.GetComponent<engine::Image>()) image->SetSprite(sprite);
    piece.name = sprite->name;
    piece.GetTransform().SetAsLastSibling();
    piece.GetTransform().SetLocalScale(engine::Vector3::One());
    piece.SetActive(true);
    co_await engine::Seconds(0.05f);
  }
}

engine::Routine SetGridGroup::HideAll() {
  // Hiding a piece does not remove it from the children, so the index stays valid across the
  // waits. Going from the end takes the pieces away in the reverse of the order they appeared.
  for (int i = gridTransform->ChildCount() - 1; i >= 0; --i) {
    engine::SceneObject& piece = gridTransform->GetChild(i).GetSceneObject();
    if (!piece.ActiveSelf()) continue;
    piece.SetActive(false);
    co_await engine::Seconds(0.05f);
  }
}

// Alternates between the loaded order and a new shuffle for as long as it runs. Each HideAll is
// awaited to its end so that the pieces are free again; showing earlier would make Piece add to
// the pool.
engine::Routine SetGridGroup::Play() {
  while (true) {
    co_await ShowAll(spriteList);
    co_await engine::Seconds(1);
    co_await HideAll();
    std::vector<engine::Ref<engine::Sprite>> left = spriteList2;
    std::vector<engine::Ref<engine::Sprite>> shuffled;
    // Draws without replacement from a copy, so spriteList2 stays whole for the next round.
    while (!left.empty()) {
      const size_t at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(left.size())));
      shuffled.push_back(left[at]);
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
    }
    co_await ShowAll(std::move(shuffled));
    co_await engine::Seconds(1);
    co_await HideAll();
  }
}

}  // namespace minigames
