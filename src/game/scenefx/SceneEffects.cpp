/*
 * Drives small scene effects: a chain cut to a distance, a chain end that flies to a target, a
 * coin fountain, animals that wander along a path, wind on a rigid body, a full-screen material
 * pass and two camera helpers. The coins, the animals and the flying end keep countdowns between
 * frames and advance them in Update, the flying end on unscaled time. The wind works in
 * FixedUpdate, where it carries velocity from a particle to the body.
 */
#include "game/scenefx/SceneEffects.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/Class.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/window/Input.h"
#include "luahost/LuaTransformHelper.h"

namespace vesk {

namespace {

using engine::Vector3;

/// Where a coin appears under the fountain, and how hard it is thrown.
constexpr Vector3 kCoinPosition{-165.4f, 109, 271};
constexpr float kCoinForce = 5;
/// How close an animal must come to a path point before it heads for the next one.
constexpr float kArrivedSquare = 0.1f;
constexpr float kAnimalFadeSeconds = 0.1f;
constexpr float kMaxMagnitudeDelta = 100;
/// The wind's particle should live for ever; the particle system refuses lifetimes that are not finite, so a
/// billion seconds stands in.
constexpr float kForever = 1e9f;

}  // namespace

void ChainCreator::Reflect(engine::Class<ChainCreator>& type) {
  using C = ChainCreator;
  type.Field("ChainItem", &C::ChainItem)
      .Field("end", &C::end)
      .Field("start", &C::start)
      .Field("allItems", &C::allItems)
      .Property("cur_dis", [](const C& chain) { return chain.cur_dis; })
      .Method("Init", &C::Init)
      .Method("SetPosition", &C::SetPosition)
      .Method("CalulateJoint", &C::CalulateJoint);
}

void ChainCreator::Awake() {
  if (end) endJoint = end->GetComponent<engine::CharacterJoint>();
  allItems.clear();
  // The links are nested, each the first child of the one before, so the walk goes down until a
  // link has no child. start itself is not in the list.
  for (engine::Transform* link = start.Get(); link && link->ChildCount() > 0;) {
    link = &link->GetChild(0);
    allItems.emplace_back(link);
  }
}

void ChainCreator::Init(float distance) {
  cur_dis = distance;
  CalulateJoint();
}

void ChainCreator::SetPosition(int index, float x, float y, float z) {
  if (index == 0 && start) start->SetPosition({x, y, z});
  if (index == 1 && end) end->SetPosition({x, y, z});
}

void ChainCreator::Update() {
  if (!engine::Input::GetKeyDown(engine::Key::Z) || !start || !end) return;
  cur_dis = engine::Distance(start->Position(), end->Position());
  CalulateJoint();
}

void ChainCreator::CalulateJoint() {
  // The ends are shown before the early return, so a call with an unchanged distance still shows
  // them.
  if (start) start->GetSceneObject().SetActive(true);
  if (end) end->GetSceneObject().SetActive(true);
  if (cur_dis == last_dis || allItems.empty()) return;
  const float scale = GetTransform().LocalScale().x;
  // A link counts as 2 units times the local x scale, which must not be 0. A distance of 10 at
  // scale 0.5 gives n = 10 and 9 links. A distance of 1 gives n = 1, and the lower bound then
  // keeps one link, so that count - 1 is a valid index.
  const int n = engine::TruncateToInt(cur_dis * 0.5f / scale);
  const int count = std::max(1, n - 1);
  const int links = static_cast<int>(allItems.size());
  if (count < links) {
    for (int i = 0; i < links; ++i) {
      if (allItems[static_cast<size_t>(i)]) allItems[static_cast<size_t>(i)]->GetSceneObject().SetActive(i < count);
    }
    const engine::Handle<engine::Transform>& last = allItems[static_cast<size_t>(count - 1)];
    if (endJoint && last) endJoint->SetConnectedBody(last->GetComponent<engine::Rigidbody>());
  } else if (end) {
    const Vector3 at = end->LocalPosition();
    // With no link to spare, the end is placed at the length the links cover: local x 8 for 8
    // links at scale 0.5.
    end->SetLocalPosition({scale * 2 * static_cast<float>(links), at.y, at.z});
  }
  last_dis = cur_dis;
}

void ChainEffect::Reflect(engine::Class<ChainEffect>& type) {
  using C = ChainEffect;
  type.Field("delay", &C::delay)
      .Field("target", &C::target)
      .Field("speed", &C::speed)
      .Field("start", &C::start)
      .Field("end", &C::end)
      .Property("stop", [](const C& effect) { return effect.stop; });
}

// Runs once, from the first Update, and is not tried again after a failure, since init is set
// first. Under a LuaTransformHelper the target is this object's parent; with no parent the object
// switches itself off.
void ChainEffect::Begin() {
  init = true;
  if (GetComponentInParent<::LuaTransformHelper>(true)) {
    targetTran = GetTransform().Parent();
    if (!targetTran) {
      engine::Log::Error("find target fail,effect：" + GetSceneObject().name);
      GetSceneObject().SetActive(false);
      return;
    }
  }
  stop = false;
  curTime = delay;
  if (start && end) end->SetPosition(start->Position());
}

void ChainEffect::Update() {
  if (!init) {
    Begin();
    return;
  }
  const float dt = engine::Time::UnscaledDeltaTime();
  curTime -= dt;
  if (!targetTran || curTime > 0 || stop || !start || !end) return;
  const Vector3 goal = targetTran->Position();
  const Vector3 from = start->Position();
  const Vector3 candidate = end->Position() + (goal - from).Normalized() * speed * dt;
  // The test looks at the end before this step, so the end may pass the goal for one frame. With
  // start at 0, goal at 10, end at 9 and a step of 2, it goes to 11; on the next Update the
  // product is negative, so it is set to 10 and stops.
  if (engine::Dot(goal - from, goal - end->Position()) >= 0) {
    end->SetPosition(candidate);
  } else {
    end->SetPosition(goal);
    stop = true;
  }
  if (chain) {
    chain->SetPosition(0, from);
    chain->SetPosition(1, end->Position());
  }
}

void ChainEffect::OnDisable() {
  if (!start || !end) return;
  end->SetPosition(start->Position());
  if (chain) chain->SetPosition(1, end->Position());
}

void CreateMoney::Reflect(engine::Class<CreateMoney>& type) {
  type.Field("money", &CreateMoney::money).Field("time", &CreateMoney::time);
}

void CreateMoney::Update() {
  curTime -= engine::Time::DeltaTime();
  if (curTime > 0) return;
  curTime = time;
  if (!money) return;
  engine::SceneObject& coin = engine::Instantiate(*money, engine::Handle<engine::Transform>(&GetTransform()));
  coin.GetTransform().SetLocalPosition(kCoinPosition);
  if (const auto body = coin.GetComponent<engine::Rigidbody>())
    body->AddForce((Vector3::Up() + Vector3::Right()) * kCoinForce);
}

void Animal::Reflect(engine::Class<Animal>& type) {
  using A = Animal;
  type.Field("path", &A::path)
      .Field("moveSpeed", &A::moveSpeed)
      .Field("rotaSpeed", &A::rotaSpeed)
      .Field("randomTime", &A::randomTime)
      .Field("runRate", &A::runRate)
      .Field("eatRate", &A::eatRate)
      .Property("curAnimName", [](const A& animal) { return animal.curAnimName; })
      .Property("isMove", [](const A& animal) { return animal.isMove; });
}

void Animal::Awake() {
  mAnim = GetComponent<engine::Animator>();
  // ChooseState picks from this list by position, so the order matters.
  mAnimNames = {"idle", "run", "eat"};
  isMove = false;
  // The first state is chosen only after randomTime; at 0 or less the countdown in Update never
  // runs and the animal stays where it is.
  curRandomTime = randomTime;
  if (!path.empty() && path.front()) {
    index = 0;
    target = path.front()->Position();
  }
}

void Animal::ChooseState() {
  const float r = static_cast<float>(engine::Random::Range(0, 1000)) / 1000;
  if (!mAnim) return;
  // With runRate 0.5 and eatRate 0.3, r below 0.5 runs, below 0.8 eats and the rest idles. Rates
  // that add up to more than 1 leave no idle.
  const std::string& state = r < runRate ? mAnimNames[1] : r < runRate + eatRate ? mAnimNames[2] : mAnimNames[0];
  // Keeps a clip that is already playing from starting over.
  if (state == curAnimName) return;
  isMove = state == mAnimNames[1];
  curAnimName = state;
  mAnim->CrossFadeInFixedTime(state, kAnimalFadeSeconds);
}

void Animal::Update() {
  const float dt = engine::Time::DeltaTime();
  if (curRandomTime > 0) {
    curRandomTime -= dt;
    if (curRandomTime <= 0) {
      ChooseState();
      curRandomTime = randomTime;
    }
  }
  if (path.empty() || !isMove) return;
  engine::Transform& transform = GetTransform();
  const Vector3 here = transform.Position();
  // A squared distance of 0.1 is about 0.32 units.
  if ((target - here).SqrMagnitude() > kArrivedSquare) {
    transform.SetPosition(engine::MoveTowards(here, target, moveSpeed * dt));
    // Taken from the position before the move, so it is not zero even when the animal lands on the
    // target in this step.
    const Vector3 way = target - here;
    transform.SetForward(engine::RotateTowards(transform.Forward(), way, rotaSpeed * dt, kMaxMagnitudeDelta));
  } else {
    index = (index + 1) % static_cast<int>(path.size());
    // An empty path point leaves the old target, which is still within reach, so the next frame
    // goes on to the point after it.
    if (const auto& next = path[static_cast<size_t>(index)]) target = next->Position();
  }
}

void RigidbodyParticleWind::Reflect(engine::Class<RigidbodyParticleWind>& /*type*/) {}

void RigidbodyParticleWind::Start() {
  particlesSystem = GetComponent<engine::ParticleSystem>();
  rigidbody = GetComponent<engine::Rigidbody>();
  if (!particlesSystem) return;
  // One particle, emitted without speed, measures the wind: the velocity it has later comes from
  // what the particle system does to it. World space lets FixedUpdate give it the body's world
  // position directly.
  engine::ParticleSystem& system = *particlesSystem;
  system.startLifetime = {kForever, kForever};
  system.startSpeed = {0, 0};
  system.simulationSpace = engine::ParticleSystemSimulationSpace::World;
  system.maxParticles = 1;
  system.rateOverTime = 1;
  system.Emit(1);
  particles = system.GetParticles();
  if (particles.empty()) return;
  particles.front().position = {};
  system.SetParticles(particles);
}

void RigidbodyParticleWind::FixedUpdate() {
  if (!particlesSystem || !rigidbody) return;
  particles = particlesSystem->GetParticles();
  if (particles.empty()) return;
  engine::Particle& particle = particles.front();
  rigidbody->SetVelocity(rigidbody->GetVelocity() + particle.velocity);
  particle.position = rigidbody->GetTransform().Position();
  // Cleared once it was added to the body, so each step hands over only what the particle gained
  // since the last one.
  particle.velocity = {};
  particlesSystem->SetParticles(particles);
}

void UserLut::Reflect(engine::Class<UserLut>& type) { type.Field("mat", &UserLut::mat); }

void UserLut::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
  const engine::Ref<engine::Texture> from(&source);
  const engine::Ref<engine::RenderTexture> to(&destination);
  if (!mat) {
    engine::Graphics::Blit(from, to);
    return;
  }
  // The material pass goes to a temporary texture and is copied on from there, so the texture can
  // be released only after the second copy.
  const engine::Ref<engine::RenderTexture> pass = engine::RenderTexture::GetTemporary(source.Width(), source.Height());
  mat->SetTexture(engine::kMainTexture, from);
  engine::Graphics::Blit(from, pass, mat, 0);
  engine::Graphics::Blit(pass, to);
  engine::RenderTexture::ReleaseTemporary(pass);
}

void SetCameraDepthTextureMode::Reflect(engine::Class<SetCameraDepthTextureMode>& type) {
  type.Field("depthTextureMode", &SetCameraDepthTextureMode::depthTextureMode);
}

void SetCameraDepthTextureMode::OnEnable() {
  // Without the depth bit the camera keeps its setting; nothing is switched off here.
  if (const auto camera = GetComponent<engine::Camera>(); camera && (depthTextureMode & kDepth) != 0)
    camera->depthTexture = true;
}

void RendererInCamaera::Reflect(engine::Class<RendererInCamaera>& type) {
  type.Static("IsVisibleFrom", &RendererInCamaera::IsVisibleFrom);
}

bool RendererInCamaera::IsVisibleFrom(engine::Renderer& renderer, const engine::Camera& camera) {
  // Tests the bounding box only, so it also holds for an object hidden behind another, or one
  // whose box reaches into view while its mesh does not.
  return camera.GetFrustum().Intersects(renderer.GetBounds());
}

}  // namespace vesk
