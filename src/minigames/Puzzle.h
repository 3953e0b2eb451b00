#pragma once

#include <string>
#include <vector>

#include "engine/reflect/Class.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class GridLayoutGroup;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace pz::framework {
class LuaBehaviour;
}

namespace minigames {

class GameView;
class SetItems;

/// The home view of the picture puzzle.
class HomeView final : public engine::Component {
 public:
  static void Reflect(engine::Class<HomeView>& type);
  engine::Handle<engine::Button> quickStart;

 private:
  void Start() override;
};

/// The game-over view of the picture puzzle.
class GameOverView final : public engine::Component {
 public:
  static void Reflect(engine::Class<GameOverView>& type);
  engine::Handle<engine::Button> ResurgeBtn;
  engine::Handle<engine::Button> HomeBtn;

 private:
  void Start() override;
};

/// The sliding picture puzzle's views and levels: each level is a picture cut into pieces, one left blank, dealt in
/// random order; every piece back in place passes the level.
class MainCtrl final : public engine::Component {
 public:
  static void Reflect(engine::Class<MainCtrl>& type);

  static engine::Handle<MainCtrl> Instance();

  void SetMaxLevel(int count) { maxLevel = count; }
  void ClearPictureName() { level_pic.clear(); }
  void AddPictureName(const std::string& name) { level_pic.push_back(name); }
  /// The current level's picture; none, and a log line, when Lua gave no picture for it.
  std::optional<std::string> getPictrueName() const;
  void resetData();
  void setPassFunction(engine::Action<> call) { PassCall = std::move(call); }
  void StartGame();
  void Resurge();
  void BackHome();
  void PassLevel();
  void GameOver();
  void ShowTip(const std::string& text);

  engine::Handle<HomeView> homeView;
  engine::Handle<GameView> gameView;
  engine::Handle<engine::SceneObject> gameOverView;
  engine::Handle<pz::framework::LuaBehaviour> luaBehaviour;
  int level = 1;
  bool gameOver = false;
  int maxLevel = 0;
  std::vector<std::string> level_pic;
  engine::Action<> PassCall;

 private:
  void Awake() override;
};

/// The game view: the board, the play clock and its buttons.
class GameView final : public engine::Component {
 public:
  static void Reflect(engine::Class<GameView>& type);

  void setTimeFunction(engine::Action<int> call) { TimeCall = std::move(call); }
  void LoadGame(int level, const std::string& picture);
  void ResetTime();
  void Log(const std::string& text, float delayTime);
  void ResetBtnOnClick();
  static std::string GetCharacter(int level);

  engine::Handle<engine::Text> titleText;
  engine::Handle<engine::Text> timeText;
  engine::Handle<engine::Text> logText;
  engine::Handle<SetItems> setItems;
  engine::Handle<engine::Button> ResetButton;
  engine::Handle<engine::Button> PrevireButton;
  float timer = 0;
  int curTime = 0;
  engine::Action<int> TimeCall;
  static constexpr int defaltTime = 300;

 private:
  void Update() override;
  void PreviewClicked();
  engine::Routine ClearLogAfter(float seconds);

  bool bound_ = false;
  engine::RoutineHandle logClear_;
};

/// The board: deals the picture's pieces into the grid and slides them.
class SetItems final : public engine::Component {
 public:
  static void Reflect(engine::Class<SetItems>& type);

  static constexpr const char* sprit_Path = "Texture/active/{0}";
  static constexpr const char* completeSprite_Path = "Texture/active/{0}";

  void LoadLevel(const std::string& picture, engine::Handle<GameView> view);
  void Btn_OnClick(engine::Handle<engine::RectTransform> piece);
  void BtnName_All();
  void OpenPreviewImage();
  void SetGridByLevel(int level);
  void SetGridByImageCounts(int count);

  std::vector<engine::Ref<engine::Sprite>> sp_S;
  std::vector<engine::Handle<engine::Button>> all_Btn;
  engine::Handle<engine::Transform> gridTransform;
  engine::Handle<engine::GridLayoutGroup> gridGroup;
  engine::Handle<engine::SceneObject> ItemTemplate;
  engine::Handle<engine::RectTransform> null_Img;
  std::string all_SpritName;
  std::string all_BtnSpriteName;
  std::vector<engine::Handle<engine::SceneObject>> itemPools;
  engine::Handle<GameView> mainView;
  engine::Handle<engine::Image> previewImg;
  std::string _bundleName;

 private:
  void OnDestroy() override;
  void GiveBundleBack();
  engine::Routine CountDown();
  engine::RoutineHandle countdown_;
};

/// A demonstration grid: shows the example pictures as pieces in order, takes them away, and shows them again in a
/// random order, for ever.
class SetGridGroup final : public engine::Component {
 public:
  static void Reflect(engine::Class<SetGridGroup>& type);

  static constexpr const char* example_Path = "Sprites/Example";

  engine::Handle<engine::Transform> gridTransform;
  engine::Handle<engine::GridLayoutGroup> gridGroup;
  engine::Handle<engine::SceneObject> ItemTemplate;
  std::vector<engine::Ref<engine::Sprite>> sprites;
  std::vector<engine::Ref<engine::Sprite>> spriteList;
  std::vector<engine::Ref<engine::Sprite>> spriteList2;
  std::vector<engine::Handle<engine::SceneObject>> itemPools;

 private:
  void Awake() override;
  engine::Routine Play();
  engine::Routine ShowAll(std::vector<engine::Ref<engine::Sprite>> order);
  engine::Routine HideAll();
  engine::SceneObject* Piece();
};

}  // namespace minigames
