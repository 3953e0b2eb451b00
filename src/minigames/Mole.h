#pragma once

#include <vector>

#include "engine/reflect/Class.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class AudioClip;
class SkeletonAnimation;
class SkeletonData;
class Slider;
}  // namespace engine

namespace pz::framework {
class LuaBehaviour;
}

namespace minigames {

class Timer;
class Mole_Touch;

/// The whack-a-mole game: a timed run over holes whose moles pop up as one of two kinds; a hit earns 5 on the
/// common kind and costs 3 on the rare one, never below 0. The end reports "game_over_" and the score.
class Mole_Manager final : public engine::Component {
 public:
  static void Reflect(engine::Class<Mole_Manager>& type);

  void SetLimitTime(int seconds) { timeLimit = seconds; }
  void SetWaitTimes(float min, float max);
  void resetGame();
  void StartGame();
  void addMole(engine::Handle<Mole_Touch> mole);
  void GO() { Play = true; }
  void CatchCount_Up(bool bed);
  void setScoreCall(engine::Action<> call) { scoreCall = std::move(call); }
  int GetScore() const { return score; }
  void Game_End();

  engine::Handle<pz::framework::LuaBehaviour> luaBehaviour;
  engine::Handle<engine::SceneObject> End_GUI;
  engine::Handle<engine::Slider> slider;
  engine::Ref<engine::SkeletonData> moleA;
  engine::Ref<engine::SkeletonData> moleB;
  engine::Handle<Timer> timer;
  bool Play = false;
  bool End = false;
  std::vector<engine::Handle<Mole_Touch>> moles;
  int score = 0;
  engine::Action<> scoreCall;
  int timeLimit = 60;
  float minWaitTime = 0.5f;
  float maxWaitTime = 5;

 private:
  engine::Routine StartAtFrameEnd();
};

/// One hole and its mole.
class Mole_Touch final : public engine::Component, public engine::PointerDownHandler {
 public:
  static void Reflect(engine::Class<Mole_Touch>& type);

  void StartGame();
  void Close();
  void Open();
  void SkeletonComplete(int track, const std::string& name);
  void hammerComplete(int track, const std::string& name);
  void OnPointerDown(engine::PointerEventData& data) override;

  engine::Handle<engine::SkeletonAnimation> _anim;
  engine::Handle<engine::SkeletonAnimation> hammer;
  bool touch_possible = false;
  std::vector<engine::Ref<engine::AudioClip>> audios;
  engine::Handle<Mole_Manager> mm;
  bool BedMole = false;
  float minWaitTime = 0.5f;
  float maxWaitTime = 2;

 private:
  void Start() override;
  void Listen();
  engine::Routine Idle();
  engine::Routine PerfectClose();
};

}  // namespace minigames
