/*
 * Plays a round of whack-a-mole through one Mole_Manager and the Mole_Touch components that add
 * themselves to its list in their Start. StartGame on the manager resets the score and, at the end
 * of the frame, closes the registered moles and starts the timer. From then on each mole drives
 * itself: a finished animation reports its track number, and that number picks the next routine.
 * Hits flow back through CatchCount_Up, and Game_End hands the final score to the Lua side.
 */
#include "minigames/Mole.h"

#include "engine/anim/Skeleton.h"
#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "luahost/LuaBehaviour.h"
#include "minigames/Timer.h"

namespace minigames {

void Mole_Manager::Reflect(engine::Class<Mole_Manager>& type) {
  type.Field("luaBehaviour", &Mole_Manager::luaBehaviour)
      .Field("End_GUI", &Mole_Manager::End_GUI)
      .Field("slider", &Mole_Manager::slider)
      .Field("moleA", &Mole_Manager::moleA)
      .Field("moleB", &Mole_Manager::moleB)
      .Field("timer", &Mole_Manager::timer)
      .Field("Play", &Mole_Manager::Play)
      .Field("minWaitTime", &Mole_Manager::minWaitTime)
      .Field("maxWaitTime", &Mole_Manager::maxWaitTime)
      .Property(
          "End", +[](const Mole_Manager& self) { return self.End; })
      .Method("SetLimitTime", &Mole_Manager::SetLimitTime)
      .Method("SetWaitTimes", &Mole_Manager::SetWaitTimes)
      .Method("resetGame", &Mole_Manager::resetGame)
      .Method("StartGame", &Mole_Manager::StartGame)
      .Method("addMole", &Mole_Manager::addMole)
      .Method("GO", &Mole_Manager::GO)
      .Method("CatchCount_Up", &Mole_Manager::CatchCount_Up)
      .Method("setScoreCall", &Mole_Manager::setScoreCall)
      .Method("GetScore", &Mole_Manager::GetScore)
      .Method("Game_End", &Mole_Manager::Game_End);
}

void Mole_Manager::SetWaitTimes(float min, float max) {
  minWaitTime = min;
  maxWaitTime = max;
}

void Mole_Manager::resetGame() {
  score = 0;
  Play = false;
  End = false;
}

void Mole_Manager::StartGame() {
  resetGame();
  if (End_GUI) End_GUI->SetActive(false);
  if (slider) {
    slider->SetMaxValue(static_cast<float>(timeLimit));
    slider->SetValue(static_cast<float>(timeLimit));
  }
  if (timer) {
    timer->Stop();
    timer->SetTime(timeLimit);
  }
  StartRoutine(StartAtFrameEnd());
}

// Moles register in their own Start, so waiting for the end of the frame lets those that start in
// this same frame get into the list before the loop runs.
engine::Routine Mole_Manager::StartAtFrameEnd() {
  co_await engine::EndOfFrame();
  for (size_t i = 0; i < moles.size(); ++i) {
    if (moles[i]) moles[i]->StartGame();
  }
  if (timer) timer->StartTimer();
}

void Mole_Manager::addMole(engine::Handle<Mole_Touch> mole) {
  if (mole) moles.push_back(mole);
}

void Mole_Manager::CatchCount_Up(bool bed) {
  // A hit on a moleB adds 5; a hit on a moleA from a score of 2 gives max(0, -1), which is 0.
  score = bed ? score + 5 : std::max(0, score - 3);
  if (scoreCall) scoreCall();
}

void Mole_Manager::Game_End() {
  End = true;
  if (End_GUI) End_GUI->SetActive(true);
  if (luaBehaviour) luaBehaviour->CommonCallBack("game_over_" + std::to_string(score));
}

void Mole_Touch::Reflect(engine::Class<Mole_Touch>& type) {
  type.Field("_anim", &Mole_Touch::_anim)
      .Field("hammer", &Mole_Touch::hammer)
      .Field("touch_possible", &Mole_Touch::touch_possible)
      .Field("audios", &Mole_Touch::audios)
      .Field("BedMole", &Mole_Touch::BedMole)
      .Field("minWaitTime", &Mole_Touch::minWaitTime)
      .Field("maxWaitTime", &Mole_Touch::maxWaitTime);
}

void Mole_Touch::Start() {
  _anim = GetComponent<engine::SkeletonAnimation>();
  if (engine::Handle<engine::Transform> child = GetTransform().Find("hammer")) {
    hammer = child->GetComponent<engine::SkeletonAnimation>();
    if (hammer) hammer->AddCompleteHandler({this, &Mole_Touch::hammerComplete});
    child->GetSceneObject().SetActive(false);
  }
  mm = engine::SceneObject::FindObjectOfType<Mole_Manager>();
  if (mm) {
    // The wait range is copied once, here, so SetWaitTimes reaches this mole only if it ran
    // earlier.
    mm->addMole(*this);
    minWaitTime = mm->minWaitTime;
    maxWaitTime = mm->maxWaitTime;
  }
}

void Mole_Touch::Listen() {
  if (!_anim) return;
  _anim->Initialize();
  _anim->AddCompleteHandler({this, &Mole_Touch::SkeletonComplete});
}

void Mole_Touch::StartGame() {
  StopAllRoutines();
  Listen();
  Close();
}

void Mole_Touch::Close() {
  if (_anim) _anim->SetAnimation(4, "animation4", false);
  touch_possible = false;
}

void Mole_Touch::Open() {
  touch_possible = true;
  if (_anim) _anim->SetAnimation(1, "animation1", false);
  if (mm) mm->Play = true;
}

// Track numbers tell the animations apart: 1 is played by Open, 3 by a hit and 4 by Close. Track 2
// loops while the mole is up and is ignored, since Idle ends it by time. Stopping the old routine
// first leaves one routine per mole.
void Mole_Touch::SkeletonComplete(int track, const std::string& /*name*/) {
  if (track == 1) {
    StopAllRoutines();
    StartRoutine(Idle());
  } else if (track == 3 || track == 4) {
    StopAllRoutines();
    StartRoutine(PerfectClose());
  }
}

void Mole_Touch::hammerComplete(int /*track*/, const std::string& /*name*/) {
  if (hammer) hammer->GetSceneObject().SetActive(false);
}

engine::Routine Mole_Touch::Idle() {
  if (_anim) _anim->SetAnimation(2, "animation2", true);
  co_await engine::Seconds(2);
  Close();
}

engine::Routine Mole_Touch::PerfectClose() {
  touch_possible = false;
  co_await engine::Seconds(engine::Random::Range(minWaitTime, maxWaitTime));
  // A draw of 30 or more picks moleB and one of 29 picks moleA; the flag is kept because
  // OnPointerDown scores by it.
  BedMole = engine::Random::Range(0, 100) >= 30;
  if (_anim && mm) {
    _anim->SetData(BedMole ? mm->moleB : mm->moleA);
    Listen();
  }
  Open();
}

void Mole_Touch::OnPointerDown(engine::PointerEventData& /*data*/) {
  if (!touch_possible) return;
  // Ends Idle, whose Close would otherwise cut into the hit animation when its 2 seconds are up.
  StopAllRoutines();
  if (_anim) _anim->SetAnimation(3, "animation3", false);
  if (hammer) {
    hammer->GetSceneObject().SetActive(true);
    hammer->SetAnimation(1, "animation1", false);
  }
  // One pop-up can score only once; Open sets the flag again.
  touch_possible = false;
  if (mm) mm->CatchCount_Up(BedMole);
}

}  // namespace minigames
