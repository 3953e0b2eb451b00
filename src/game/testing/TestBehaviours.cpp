/*
 * Holds small scene components that react to keys or run a motion by themselves, each independent
 * of the others. The throw computes its whole flight in Start and only plays it back in Update.
 * The blend test hands over between the animation component and sampling by hand, with a timed
 * call as the switch. The movement test remembers the last key by name, so that the frame of its
 * release can still be recognised.
 */
#include "game/testing/TestBehaviours.h"

#include <cmath>

#include "assets/AssetBundleHelper.h"
#include "assets/LoaderUpdate.h"
#include "assets/PoolManager.h"
#include "assets/ResourcesHelper.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/content/Resources.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/window/Input.h"
#include "framework/timer/TimeTools.h"
#include "game/battle/ResourceUtil.h"
#include "game/camera/CameraController.h"
#include "game/hud/GameGlobalConfig.h"
#include "luahost/LuaTransformHelper.h"

using engine::Handle;
using engine::Input;
using engine::Key;
using engine::SceneObject;
using engine::Vector3;

// Solves the throw once. `half` is the time to the top of the arc, so gravity has used up the
// vertical speed exactly there. For a target 20 away at speed 10, `half` is 1 second,
// `verticalSpeed` 9.8, `angle` about 44.4 degrees and `angleSpeed` 44.4 degrees a second. A speed
// of 0 gives zeros instead of a division by zero.
void TestAnimaton::Start() {
  if (!target) return;
  engine::Transform& own = GetTransform();
  const Vector3 goal = target->GetTransform().Position();
  const float half = speed == 0 ? 0 : engine::Distance(own.Position(), goal) / speed / 2;
  verticalSpeed = half * g;
  own.LookAt(goal);
  angle = speed == 0 ? 0 : std::atan(verticalSpeed / speed) * engine::kRadToDeg;
  Vector3 euler = own.EulerAngles();
  // LookAt has set the heading; only the pitch is replaced, and it starts at minus `angle`.
  euler.x = -angle;
  own.SetEulerAngles(euler);
  // A target on the spot leaves nothing to turn through.
  angleSpeed = half == 0 ? 0 : angle / half;
  // Left at full length here; Update normalizes it before applying the speed.
  moveDirection = goal - own.Position();
}

void TestAnimaton::Update() {
  if (!target) return;
  engine::Transform& own = GetTransform();
  // Ends the flight: once below the target's height, the object is no longer moved or turned by
  // this method.
  if (own.Position().y < target->GetTransform().Position().y) return;
  const float delta = engine::Time::DeltaTime();
  time += delta;
  own.Translate(moveDirection.Normalized() * speed * delta, true);
  // The vertical speed falls by `g` each second: in the example of Start it is 9.8 at first, 0
  // after 1 second and -9.8 after 2.
  own.Translate(Vector3{0, (verticalSpeed - g * time) * delta, 0}, true);
  Vector3 euler = own.EulerAngles();
  // The pitch runs evenly from minus `angle` through 0 at the top to plus `angle` at the end:
  // -44.4, 0 and 44.4 degrees at 0, 1 and 2 seconds in the same example.
  euler.x = angleSpeed * time - angle;
  own.SetEulerAngles(euler);
}

void TestAnimaton::Reflect(engine::Class<TestAnimaton>& type) {
  using T = TestAnimaton;
  type.Field("target", &T::target)
      .Field("speed", &T::speed)
      .Field("verticalSpeed", &T::verticalSpeed)
      .Field("moveDirection", &T::moveDirection)
      .Field("angleSpeed", &T::angleSpeed)
      .Field("angle", &T::angle)
      .Field("time", &T::time)
      .Constant("g", T::g);
}

// The flag is static, so it stays set for all loading, not only for this component.
void TestDeleteBundle::Start() { pz::framework::ResourcesHelper::useAssetBundle = true; }

void TestDeleteBundle::Update() {
  // The loader and the timers are ticked from here, before the keys are read.
  pz::framework::LoaderUpdate::Inst().Update();
  TimeTools::Inst().Update();
  if (Input::GetKeyDown(Key::A)) {
    pz::framework::AssetBundleHelper::Inst().UnloadAssetBundleAsync("commoneffect", true, {}, 0.033f);
  }
  if (Input::GetKeyDown(Key::W)) {
    vesk::ResourceUtil::LoadCommonEffectAsync(
        "fx_ui_shangzhen_01", {},
        [](Handle<SceneObject> effect) {
          engine::Log::Info(" fx_ui_shangzhen_01 加载完成 ");
          TimeTools::Inst().DelayTime(1, [effect] {
            // The effect may have been destroyed during the delay, so the handle is tested again
            // before it goes back to the pool.
            if (effect) pz::framework::PoolManager::Inst().ReturnItem(effect);
          });
        },
        false);
  }
}

void AnimationCrossTest::Start() { m_anim = GetComponent<engine::Animation>(); }

// Starts the blend and schedules its end. Sampling by hand is switched off meanwhile, as it would
// write the same pose as the animation component; StopAnim switches it on again after `seconds`.
void AnimationCrossTest::CrossFade(const std::string& clipName, float seconds) {
  m_curTime = 0;
  crossTime = seconds;
  if (m_anim) {
    m_anim->SetEnabled(true);
    // StopAnim has stopped the component after the last blend, so the previous clip is played
    // again to give the fade something to start from.
    if (!lastAnim.empty()) m_anim->Play(lastAnim);
    m_anim->CrossFade(clipName, seconds);
  }
  lastAnim = clipName;
  Invoke("StopAnim", seconds);
  clip = clipName;
  engine::Log::Info("点击 _clip = " + clip);
  startSampleAnimation = false;
}

void AnimationCrossTest::StopAnim() {
  if (m_anim) m_anim->Stop();
  startSampleAnimation = true;
  // Sampling picks up where the faded-in clip has got to: after a fade of 0.1 seconds the first
  // sample is taken at 0.1, not at 0.
  m_curTime = crossTime;
}

void AnimationCrossTest::Update() {
  if (Input::GetKeyDown(Key::W)) {
    engine::Log::Info("点击 W");
    CrossFade("run", 0.1f);
  } else if (Input::GetKeyDown(Key::D)) {
    engine::Log::Info("点击 D");
    CrossFade("idle", 0.1f);
  }
  if (clip.empty() || !startSampleAnimation || !m_anim) return;
  const engine::Ref<engine::AnimationState> state = m_anim->GetState(clip);
  if (!state || !state->clip) return;
  // Past the end nothing is sampled for one frame. A looping clip starts over from 0, while for
  // any other the name is cleared, which ends the sampling with the object in its last pose.
  if (m_curTime <= state->clip->Length()) {
    engine::Log::Info(" 采样中 {}", m_curTime);
    state->clip->SampleAnimation(GetSceneObject(), m_curTime);
  } else {
    if (!state->clip->IsLooping()) clip.clear();
    m_curTime = 0;
  }
  m_curTime += engine::Time::DeltaTime();
}

void AnimationCrossTest::Reflect(engine::Class<AnimationCrossTest>& type) {
  using T = AnimationCrossTest;
  type.Field("m_anim", &T::m_anim)
      .Field("m_curTime", &T::m_curTime)
      .Field("clip", &T::clip)
      .Field("crossTime", &T::crossTime)
      .Field("startSampleAnimation", &T::startSampleAnimation)
      .Field("lastAnim", &T::lastAnim)
      .Method("CrossFade", &T::CrossFade)
      .Method("StopAnim", &T::StopAnim);
}

namespace {

// The inverse of the names that FreePlayer::Update stores in `key`; any other text, such as the
// empty one at the start, gives no key.
Key KeyOf(const std::string& name) {
  if (name == "a") return Key::A;
  if (name == "d") return Key::D;
  if (name == "w") return Key::W;
  if (name == "s") return Key::S;
  return Key::None;
}

}  // namespace

void FreePlayer::Start() {
  hero_player = SceneObject::Find("hero_player");
  players.clear();
  if (hero_player) players = hero_player->GetComponentsInChildren<LuaTransformHelper>(true);
  is_camera_obj = SceneObject::Find("3DCamera");
  if (is_camera_obj) is_camera_obj->SetActive(false);
  for (const Handle<LuaTransformHelper>& player : players) {
    player->SetAnimator(true);
    player->GetTransform().SetLocalEulerAngles({0, 90, 0});
  }
  camera_obj = SceneObject::Find("move_obj");
}

// The offset is added to this object's own position, not to that of the moved object, so it does
// not build up: at speed 10 and a frame of 0.02 seconds the object stands 0.2 away however long
// the key is held.
void FreePlayer::Update() {
  const float d = speed * engine::Time::DeltaTime();
  const Vector3 own = GetTransform().Position();
  struct Move {
    Key key;
    Vector3 offset;
    const char* name;
  };
  // In this order, each overriding the one before.
  const Move moves[] = {
      {Key::A, {0, 0, d}, "a"}, {Key::D, {0, 0, -d}, "d"}, {Key::W, {d, 0, 0}, "w"}, {Key::S, {-d, 0, 0}, "s"}};
  for (const Move& move : moves) {
    if (!Input::GetKey(move.key)) continue;
    if (camera_obj) camera_obj->GetTransform().SetPosition(own + move.offset);
    // The name outlives the key press. In the frame of the release GetKey is already false, and
    // only this name tells which key to test for GetKeyUp.
    key = move.name;
  }
  // S wins while it is held; otherwise the key stored last counts.
  const Key held = Input::GetKey(Key::S) ? Key::S : KeyOf(key);
  if (held == Key::None) return;
  if (Input::GetKeyDown(held)) SetPlayersState("run");
  if (Input::GetKeyUp(held)) SetPlayersState("idle");
}

void FreePlayer::SetPlayersState(const std::string& state) {
  for (const Handle<LuaTransformHelper>& player : players) {
    // The list is built once in Start, so a unit destroyed since then is skipped.
    if (!player) continue;
    if (const Handle<engine::Animator> animator = player->GetComponentInChildren<engine::Animator>(true)) {
      animator->Play(state);
    }
  }
}

void FreePlayer::Reflect(engine::Class<FreePlayer>& type) {
  using T = FreePlayer;
  type.Field("speed", &T::speed)
      .Field("players", &T::players)
      .Field("key", &T::key)
      .Field("is_camera_obj", &T::is_camera_obj)
      .Field("camera_obj", &T::camera_obj)
      .Field("hero_player", &T::hero_player);
}

void EditorCameraController::Awake() {
  // With several of these in a scene, the one that wakes last is the one `Inst` refers to.
  Inst = Handle<EditorCameraController>(*this);
  m_shake = GetComponentInChildren<vesk::CameraShake>(true);
  // Looked up once: an `Enemy` assigned after this does not change `enemyAnim`.
  if (Enemy) enemyAnim = Enemy->GetComponentInChildren<engine::Animator>(true);
}

void EditorCameraController::Shake(const std::string& roleName, int index) {
  const engine::Ref<vesk::ShakeCurve> shakes =
      engine::Resources::Load<vesk::ShakeCurve>("Role3d/" + roleName + "/shakes");
  if (!shakes || !m_shake) return;
  // With three curves the indices 0 to 2 are valid. A missing asset or shake component returns
  // silently above, while a bad index is logged.
  if (index < 0 || index >= static_cast<int>(shakes->curve3s.size())) {
    engine::Log::Warning("{} has no shake {}", roleName, index);
    return;
  }
  m_shake->StartShake(shakes->curve3s[static_cast<size_t>(index)]);
}

void EditorCameraController::EnemyInjure() {
  if (enemyAnim) enemyAnim->CrossFade("hit1_1", 0.1f);
}

void EditorCameraController::Reflect(engine::Class<EditorCameraController>& type) {
  using T = EditorCameraController;
  type.Field("Enemy", &T::Enemy)
      .Field("enemyAnim", &T::enemyAnim)
      .Field("m_shake", &T::m_shake)
      .StaticField("Inst", &T::Inst)
      .Method("Shake", &T::Shake)
      .Method("EnemyInjure", &T::EnemyInjure);
}
