/*
 * Covers small framework helpers: component singletons, the log, timers, the battle clock with its
 * fixed steps, and the list and map types. The timer tests let callbacks append words to one
 * shared text, so that a single comparison checks both which callbacks ran and in what order. The
 * timers and clocks are reached through Inst(), so what a test sets on them stays set for its
 * later lines. The cases for fixed steps, lists and maps need no client and run without a fixture.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/scene/DebugLines.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "framework/log/Log.h"
#include "framework/timer/TimeManager.h"
#include "framework/timer/TimeTask.h"
#include "framework/timer/TimeTools.h"
#include "framework/util/BetterList.h"
#include "framework/util/ComponentSingleton.h"
#include "framework/util/PZDictionary.h"
#include "support/ClientTest.h"

namespace pz::framework {
namespace {

using engine::SceneObject;
using testing::ElementsAre;

struct Mayor : ComponentSingleton<Mayor> {
  // Adds 1 only if Instance() already gives this object while Init runs. A count of 1 therefore
  // also proves that the instance is set before Init is called.
  void Init() override { inits += &Instance() == this; }
  int inits = 0;
};

class Singletons : public test::ClientTest {
 protected:
  Singletons() {
    RegisterOnce([] { engine::Register<Mayor, engine::Component>("town.Mayor"); });
  }
};

TEST_F(Singletons, AreMadeUnderBootAndAgainAfterDestroySelf) {
  const engine::Handle<Mayor> first = Mayor::Instance();
  EXPECT_EQ(first->inits, 1);
  // The instance sits under Boot and outlasts the scene, so the path below still leads to the same
  // object.
  SceneObject::DestroyScene();
  EXPECT_EQ(SceneObject::Find("Boot/Mayor").Get(), &first->GetSceneObject());
  first->DestroySelf();
  Step();
  EXPECT_FALSE(first);
  EXPECT_EQ(Mayor::Instance().inits, 1);
}

TEST_F(Singletons, TheFirstOneInTheSceneStaysTheInstance) {
  Mayor& placed = SceneObject::Create("Hall").AddComponent<Mayor>();
  SceneObject::Create("Rival").AddComponent<Mayor>();
  EXPECT_EQ(&Mayor::Instance(), &placed);
  // The rival is kept across scenes as well, though it never becomes the instance.
  EXPECT_TRUE(SceneObject::Find("Rival")->IsKeptAcrossScenes());
}

using Logging = test::ClientTest;

TEST_F(Logging, FormatsOnlyWithArgumentsAndObeysItsSwitches) {
  ClearLog();
  Lua(R"(
    local Log = Host.pz.framework.Log
    Log.LogWarn("{alone} {0}") Log.LogWarn("{1} {{{0}}}", 2.5, engine.SceneObject("Hero")) Log.LogInfo(engine.Vector2(1, 2))
    Log.LogException("message", "stack")
    Host.Logger.log("text", "tag") Host.Logger.log("bare", "")
    Log.Enable, Host.Logger.enable = false, false
    Log.LogException("a", "b") Log.LogInfo("{") Host.Logger.logError("c"))");
  std::vector<std::string> messages;
  for (const engine::LogEntry& entry : LogEntries()) messages.push_back(entry.message);
  // A lone argument is logged as it stands, so "{alone} {0}" keeps its braces. With arguments,
  // "{1} {{{0}}}" takes the second one first and turns doubled braces into single ones, which
  // gives "Hero {2.5}". Calls made after both switches went off leave no entry.
  EXPECT_THAT(messages, ElementsAre("{alone} {0}", "Hero {2.5}", "(1, 2)", "message", "stack",
                                    "<color=#FF0000>tag</color>text", "bare"));
  EXPECT_EQ(TakeError(""), 2);

  clock.SetLocalTime({2025, 1, 1, 9, 5, 3}, 8 * 3600);
  EXPECT_EQ(Log::GetTime(), "2025/1/1  09:05:03");
}

TEST_F(Logging, DrawsAPointAsASquareForOneFrameInTheEditor) {
  environment.settings.Set("editor", true);
  Restart();
  Log::DrawPoint(1, 2, 9, 0.5f);
  ASSERT_EQ(engine::DebugLines::Current().size(), 4u);
  // The first corner is the point less the size on both axes, 1 - 0.5 and 2 - 0.5, with z at 0.
  EXPECT_EQ(engine::DebugLines::Current()[0].from, (engine::Vector3{0.5f, 1.5f, 0}));
  Step();
  EXPECT_TRUE(engine::DebugLines::Current().empty());
}

class Timers : public test::ClientTest {
 protected:
  void Tick(int frames) {
    // Each round lasts 0.25 seconds. The timers are updated by hand after the engine's step, so
    // they see the time of that step.
    for (int i = 0; i < frames; ++i) Step(1, 0.25), TimeTools::Inst().Update();
  }
  engine::Action<> Noting(std::string what) {
    return [this, what] { notes += what + " "; };
  }

  std::string notes;
};

TEST_F(Timers, FinishBeforeTheirLastValueAndCountNewTasksFromTheNextStep) {
  // The first round brings this to 15, halfway. At 0.5 seconds it calls its end callback and only
  // then passes on 20.
  TimeTools::Inst().UpdateTime(
      0.5f, 10, 20, [&](float value) { notes += fmt::format("{} ", value); }, Noting("done"));
  TimeTools::Inst().DelayTime(0, [&] {
    TimeTools::Inst().DelayTime(0.25f, Noting("inner"));
    // The inner delay is already added when this fails, and it ends one round later. The error is
    // logged once and does not keep the other tasks from running.
    engine::Fail("broken");
  });
  Tick(5);
  EXPECT_EQ(notes, "15 inner done 20 ");
  EXPECT_EQ(TakeError("broken"), 1);
  EXPECT_EQ(TimeTaskPool::Inst().GetTask<TimeFloatChangeTask>()->maxTime, 0.5f) << "the task is back in its pool";
}

TEST_F(Timers, TheTimeScaleRecoversWhileDelaysStandStill) {
  TimeTools::Inst().DelayTime(0.25f, Noting("delay"));
  // The next call takes the place of this one, whose callback then never runs.
  TimeTools::Inst().SetTimeScale(0.5f, 0.25f, Noting("replaced"));
  TimeTools::Inst().SetTimeScale(0, 1, Noting("recovered"));
  // After 0.75 seconds the recovery, set to take 1 second, is not over, and at scale 0 the delay
  // of 0.25 has not moved.
  Tick(3);
  EXPECT_EQ(notes, "");
  Tick(3);
  EXPECT_EQ(notes, "recovered delay ");
}

TEST_F(Timers, TheBattleClockDerivesItsStep) {
  // DeltaTime is the step times the scale, here 0.05 * 0.5 = 0.025. Init puts the scale back to 1
  // but keeps the step and the pause.
  Lua(R"(
    local clock, near = Host.vesk.TimeManager.Inst, engine.Math.Approximately
    assert(near(clock.DeltaTime, 0.033) and clock.perFrameTime == 0)
    clock.TimeScale, clock.TimeUpdateDelaTime, clock.targetFrameRate, clock.pause = 0.5, 0.05, 30, true
    assert(near(clock.DeltaTime, 0.025) and near(clock.perFrameTime, 1 / 30) and engine.Application.targetFrameRate ~= 30)
    clock:Init()
    assert(near(clock.DeltaTime, 0.05) and clock.pause))");
}

TEST_F(Timers, ADriverTakesWholeStepsAndNoneFromAStepThatIsNotAboveZero) {
  vesk::TimeManager& clock = vesk::TimeManager::Inst();
  // TakeStep lowers held by one step whenever it returns true. The bound of 100 keeps the test
  // from hanging should a step of 0 ever be taken.
  const auto steps = [&](float step, float held) {
    clock.TimeUpdateDelaTime = step;
    int taken = 0;
    while (clock.TakeStep(held) && taken < 100) ++taken;
    return std::pair(taken, held);
  };
  EXPECT_EQ(steps(0.25f, 1.1f).first, 4);
  EXPECT_NEAR(steps(0.25f, 1.1f).second, 0.1f, 1e-6f);
  for (const float step : {0.0f, -0.033f, std::nanf("")}) EXPECT_EQ(steps(step, 1), std::pair(0, 1.0f)) << step;
  EXPECT_TRUE(std::isnan(clock.TimeUpdateDelaTime)) << "the step keeps what it is given";
}

TEST(FixedSteps, AClockFarBehindOrWithoutANumberDropsTheRestAndEndsItsLoop) {
  const auto steps = [](float held, float step) {
    int64_t taken = 0;
    while (vesk::TakeFixedStep(held, step) && taken <= 2 * vesk::kMostStepsBehind) ++taken;
    return std::pair(taken, held);
  };
  EXPECT_EQ(steps(1.1f, 0.25f).first, 4);
  // Rounding in float sums may leave a few steps more.
  const int64_t most = vesk::kMostStepsBehind + vesk::kMostStepsBehind / 100;
  // Just below 2147483648 floats lie 128 apart, so taking off 0.033 changes nothing and
  // subtraction alone would never end the loop.
  for (const float held : {2147483648.0f, 1e30f}) EXPECT_LE(steps(held, 0.033f).first, most) << held;
  EXPECT_LE(steps(3e38f, 1e-30f).first, most) << "a tiny step";
  for (const float held : {NAN, INFINITY, -INFINITY}) {
    EXPECT_EQ(steps(held, 0.25f), std::pair(int64_t{0}, 0.0f)) << held << " starts again from 0";
  }
}

TEST(BetterList, GrowsFrom64AndClearsOnlyWhatRemovalsFree) {
  BetterList<int> list;
  EXPECT_EQ(list.First() + list.Last() + list.RemoveEnd() + list.RemoveAt(5) + list.Remove(1), 0);
  for (int i = 1; i <= 64; ++i) list.Add(i);
  EXPECT_EQ(list.Data().size(), 64u);
  list.AddStart(2);
  EXPECT_EQ(list.Data().size(), 128u);
  // The list now reads 2, 1, 2, 3 and so on up to 64. Only the first 2 goes, which leaves the
  // other at index 1 and sets the freed slot 64 to 0.
  EXPECT_EQ(list.Remove(2), 2);
  EXPECT_THAT((std::vector{list.Count(), list.IndexOf(2), list.Last(), list[64]}), ElementsAre(64, 1, 64, 0));
  // Clear resets the count but not the buffer. After 9 is added, index 1 still shows the old 2,
  // while IndexOf stops at the count and misses it.
  list.Clear();
  list.Add(9);
  EXPECT_THAT((std::vector{list[0], list[1], list.IndexOf(2)}), ElementsAre(9, 2, -1));
  EXPECT_THROW(list.Insert(0, 2), engine::Error);
}

TEST(Maps, ReadMissingKeysAsDefaultsAndKeepFirstPlaces) {
  HashMap<std::string, int> map;
  PZDictionary<std::string, int> dictionary;
  // The keys get b = 1, a = 2 and b = 3. Setting a key again replaces its value but not its place,
  // hence "b3a2" below.
  for (int value = 0; const char* key : {"b", "a", "b"}) map.Set(key, ++value), dictionary.Set(key, value);
  EXPECT_EQ(map.Get("x") + dictionary.Get("x"), 0);
  EXPECT_THROW(map.Add("a", 9), engine::Error);
  std::string seen;
  map.LoopMap([&](const std::string& key, int value) { seen += key + std::to_string(value); });
  EXPECT_EQ(seen, "b3a2");
  EXPECT_THAT(dictionary.GetKeys(), ElementsAre("b", "a"));
  EXPECT_EQ(dictionary.Get("b"), 3);
}

}  // namespace
}  // namespace pz::framework
