/*
 * Simulates particles on the CPU, one value per column, so index i in every column is the same
 * particle. Advance picks the frame's time and hands it to Step, which emits, ages, pushes, moves
 * and collides the particles; Simulate calls Step directly and then holds the result. New
 * particles pass through EmitOne and dead ones through Kill, and both must touch every column or
 * the indices drift apart. Sub-emitter events are queued during a step and sent to the other
 * systems at its end. Positions and velocities are in the space chosen by simulationSpace.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/WindZone.h"
#include "engine/base/Error.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kDegrees = 3.1415927f / 180;
// The longest slice Simulate passes to Step. Simulating 0.1 seconds takes four steps, three or so
// full ones and a remainder, which keeps collisions and forces from taking one big leap.
constexpr float kLongestStep = 1.0f / 30;
/// Far beyond any warm-up, and short enough that a simulation always ends.
constexpr float kMostSimulatedSeconds = 600;
/// Planes beyond these are not looked at.
constexpr int kMostPlanes = 6;

}  // namespace

void ParticleSystem::Awake() {
  // A zero state would stay zero for ever under xorshift, so a randomSeed of 0 is replaced by a
  // fixed non-zero number.
  random_ = randomSeed ? randomSeed : 0x9E3779B9u;
  Reserve();
}

void ParticleSystem::OnEnable() {
  AnimationSystem::Get().particles.Join(*this);
  // Starts this system alone. One held by Simulate is left as it is, so enabling the object does
  // not release a posed effect.
  if (playOnAwake && !playing_ && !manual_) Play(false);
}

void ParticleSystem::OnDisable() { AnimationSystem::Get().particles.Leave(*this); }

// Sets memory aside ahead of time so that emitting up to maxParticles need not reallocate. The
// clamp bounds the reservation only; maxParticles itself is what EmitOne enforces. Trail columns
// cost kTrailPoints positions per particle, so they are reserved only when trails are on.
void ParticleSystem::Reserve() {
  const size_t most = static_cast<size_t>(std::clamp(maxParticles, 0, 1'000'000));
  for (auto* column : {&px_, &py_, &pz_, &vx_, &vy_, &vz_, &life_, &startLife_, &size_, &startSize_, &rotation_})
    column->reserve(most);
  color_.reserve(most);
  seed_.reserve(most);
  if (trails) {
    trail_.reserve(most * kTrailPoints);
    trailCount_.reserve(most);
    trailHead_.reserve(most);
    trailClock_.reserve(most);
  }
}

// Runs the callback on this system alone or on those found in its hierarchy. The callbacks here
// call Clear(false) and the like, since the walk already visits each system and a nested one would
// repeat it.
template <class F>
void ParticleSystem::ForChildren(bool withChildren, F each) {
  if (!withChildren) {
    each(*this);
    return;
  }
  for (const Handle<ParticleSystem>& system : GetSceneObject().GetComponentsInChildren<ParticleSystem>(true))
    if (system) each(*system);
}

// The random state is not reset, so a replay differs from the first run; Simulate with restart is
// what brings back the same sequence.
void ParticleSystem::Play(bool withChildren) {
  ForChildren(withChildren, [](ParticleSystem& system) {
    // A stopped system starts a new cycle; a paused or hand-driven one goes on from where it is.
    if (!system.manual_ && !system.playing_ && !system.paused_) {
      system.time_ = 0;
      system.burstDone_ = false;
      system.emitCarry_ = 0;
    }
    system.Reserve();
    system.playing_ = true;
    system.paused_ = false;
    system.manual_ = false;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForChildren(withChildren, [](ParticleSystem& system) {
    // A system that is neither playing nor holding particles stays stopped instead of becoming
    // paused.
    if (system.playing_ || system.ParticleCount() > 0) system.paused_ = true;
  });
}

// With StopEmitting the living particles stay and go on ageing, because Advance keeps stepping
// while any are left.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForChildren(withChildren, [behavior](ParticleSystem& system) {
    system.playing_ = false;
    system.paused_ = false;
    system.time_ = 0;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) system.Clear(false);
  });
}

// Empties the columns but keeps their capacity, as vectors do, so filling them again needs no new
// memory. A new column has to be added here too.
void ParticleSystem::Clear(bool withChildren) {
  ForChildren(withChildren, [](ParticleSystem& system) {
    for (auto* column : {&system.px_, &system.py_, &system.pz_, &system.vx_, &system.vy_, &system.vz_, &system.life_,
                         &system.startLife_, &system.size_, &system.startSize_, &system.rotation_, &system.trailClock_})
      column->clear();
    system.color_.clear();
    system.seed_.clear();
    system.trail_.clear();
    system.trailCount_.clear();
    system.trailHead_.clear();
  });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
  // Written as a negation so that NaN fails too, since any comparison with it is false. Negative
  // times pass and simulate nothing.
  if (!(seconds <= kMostSimulatedSeconds))
    Fail("cannot simulate {} seconds; at most {}", seconds, kMostSimulatedSeconds);
  ForChildren(withChildren, [seconds, restart](ParticleSystem& system) {
    if (restart) {
      system.Clear(false);
      system.time_ = 0;
      system.burstDone_ = false;
      system.emitCarry_ = 0;
      system.random_ = system.randomSeed ? system.randomSeed : 0x9E3779B9u;
    }
    // manual_ makes Advance skip this system until Play clears it. playing_ is set so that Step
    // emits; simulationSpeed plays no part, as Step is called directly.
    system.manual_ = true;
    system.playing_ = true;
    system.paused_ = true;  // held where the simulation left it
    for (float left = std::max(seconds, 0.0f); left > 0; left -= kLongestStep)
      system.Step(std::min(left, kLongestStep));
  });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  // Alive means that it may still emit or that particles remain, so a one-shot effect past its
  // duration counts until its last particle dies.
  if ((playing_ && (loop || time_ < duration)) || !life_.empty()) return true;
  if (!withChildren) return false;
  for (const Handle<ParticleSystem>& system : GetSceneObject().GetComponentsInChildren<ParticleSystem>(true))
    if (system && system.Get() != this && system->IsAlive(false)) return true;
  return false;
}

// Returns a number from 0 up to but not including 1. The top 24 bits fit a float exactly, so the
// division by 2^24 cannot round up to 1. Each call moves the state on, which makes the order of
// calls part of the result for a seed.
float ParticleSystem::Unit() {
  // xorshift32: cheap, and the same sequence for the same seed.
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  return static_cast<float>(random_ >> 8) * (1.0f / 16777216.0f);
}

// Evenly spread between the ends. It draws a random number even when min equals max, so narrowing
// a range does not shift later draws.
float ParticleSystem::Pick(const MinMaxCurve& range) { return range.min + (range.max - range.min) * Unit(); }

Vector3 ParticleSystem::ShapeScale() const {
  switch (scalingMode) {
    case ParticleSystemScalingMode::Hierarchy:
      return GetTransform().LossyScale();
    case ParticleSystemScalingMode::Local:
      return GetTransform().LocalScale();
    case ParticleSystemScalingMode::Shape:
      return Vector3::One();
  }
  return Vector3::One();
}

// Appends one entry to every column, taking the position and direction in simulation space. At
// maxParticles it does nothing. The draws for speed, lifetime, size and rotation come in a fixed
// order; swapping them changes how every seeded effect looks.
void ParticleSystem::EmitOne(Vector3 position, Vector3 direction) {
  if (static_cast<int>(life_.size()) >= maxParticles) return;
  const float speed = Pick(startSpeed);
  px_.push_back(position.x);
  py_.push_back(position.y);
  pz_.push_back(position.z);
  vx_.push_back(direction.x * speed);
  vy_.push_back(direction.y * speed);
  vz_.push_back(direction.z * speed);
  // Kept above zero because Step treats a remaining life of 0 or less as dead.
  const float lifetime = std::max(Pick(startLifetime), 1e-4f);
  life_.push_back(lifetime);
  startLife_.push_back(lifetime);
  const float size = Pick(startSize);
  size_.push_back(size);
  startSize_.push_back(size);
  rotation_.push_back(Pick(startRotation));
  color_.push_back(startColor);
  // Stores the generator's current state as the particle's seed, without drawing an extra number.
  // The noise in Step derives its phase from it.
  seed_.push_back(random_);
  if (trails) {
    trailCount_.push_back(0);
    trailHead_.push_back(0);
    trailClock_.push_back(0);
    // All trail points start at the birth position, so no slot of the ring holds a leftover from
    // another particle.
    for (int i = 0; i < kTrailPoints; ++i) trail_.push_back(position);
  }
  for (const SubEmitter& sub : subEmitters) {
    if (sub.type != ParticleSystemSubEmitterType::Birth || !sub.system || sub.system.Get() == this) continue;
    const Vector3 world =
        simulationSpace == ParticleSystemSimulationSpace::World ? position : GetTransform().TransformPoint(position);
    // Birth events store the index as -1 - index, so entry 0 becomes -1 and entry 2 becomes -3;
    // the other events store it unchanged. Step decodes both. Emitting outside a step leaves the
    // event queued until the next one.
    pendingSubs_.emplace_back(world, -1 - static_cast<int>(&sub - subEmitters.data()));
  }
}

void ParticleSystem::EmitFromShape(int count) {
  const Vector3 scale = ShapeScale();
  const bool world = simulationSpace == ParticleSystemSimulationSpace::World;
  const Transform& transform = GetTransform();
  for (int i = 0; i < count; ++i) {
    Vector3 position, direction{0, 1, 0};
    switch (shapeType) {
      case ParticleSystemShapeType::Sphere:
      case ParticleSystemShapeType::Hemisphere: {
        // An even height z and an even angle give directions spread evenly over the sphere. The
        // cube root does the same for depth: half the volume lies beyond about 0.79 of the radius,
        // and a plain random distance would crowd the centre.
        const float z = 2 * Unit() - 1, a = 2 * 3.1415927f * Unit(), r = std::sqrt(1 - z * z);
        direction = {r * std::cos(a), z, r * std::sin(a)};
        if (shapeType == ParticleSystemShapeType::Hemisphere) direction.y = std::abs(direction.y);
        position = direction * (radius * std::cbrt(Unit()));
        break;
      }
      case ParticleSystemShapeType::Cone: {
        // The square root spreads the points evenly over the disc, as area grows with the square
        // of the radius.
        const float a = 2 * 3.1415927f * Unit(), r = radius * std::sqrt(Unit());
        position = {r * std::cos(a), 0, r * std::sin(a)};
        // Particles lean outwards in proportion to their distance from the axis. With an angle of
        // 45 the spread is 1, so one at the rim leaves at 45 degrees and one at the centre goes
        // straight up. The clamp to 89 keeps the tangent finite.
        const float spread = std::tan(std::clamp(angle, 0.0f, 89.0f) * kDegrees);
        direction =
            Vector3{position.x / std::max(radius, 1e-6f) * spread, 1, position.z / std::max(radius, 1e-6f) * spread}
                .Normalized();
        break;
      }
      case ParticleSystemShapeType::Box:
        position = {(Unit() - 0.5f) * boxSize.x, (Unit() - 0.5f) * boxSize.y, (Unit() - 0.5f) * boxSize.z};
        break;
      case ParticleSystemShapeType::Circle: {
        const float a = 2 * 3.1415927f * Unit(), r = radius * std::sqrt(Unit());
        position = {r * std::cos(a), 0, r * std::sin(a)};
        // Taken from the angle rather than the position, so it has length 1 even for a point at
        // the very centre.
        direction = Vector3{std::cos(a), 0, std::sin(a)};
        break;
      }
      case ParticleSystemShapeType::Edge:
        position = {(Unit() * 2 - 1) * radius, 0, 0};
        break;
    }
    position = {position.x * scale.x, position.y * scale.y, position.z * scale.z};
    if (world) {
      position = transform.TransformPoint(position);
      direction = transform.TransformDirection(direction);
    }
    EmitOne(position, direction);
  }
}

void ParticleSystem::Emit(int count) {
  Reserve();
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires, when
  // maxParticles is negative.
  EmitFromShape(std::clamp(count, 0, std::max(maxParticles, 0)));
}

// Emits from a single point in random directions, ignoring the shape. The system need not be
// playing: once it holds particles, Advance steps it.
void ParticleSystem::EmitAt(Vector3 worldPosition, int count) {
  const Vector3 at = simulationSpace == ParticleSystemSimulationSpace::World
                         ? worldPosition
                         : GetTransform().InverseTransformPoint(worldPosition);
  for (int i = 0; i < count; ++i) {
    const float z = 2 * Unit() - 1, a = 2 * 3.1415927f * Unit(), r = std::sqrt(1 - z * z);
    EmitOne(at, {r * std::cos(a), z, r * std::sin(a)});
  }
}

// Fills the gap with the last particle and shortens every column, so the cost does not depend on
// the count but the order is not kept. Step walks from the end down, so the particle moved into
// slot i has already been handled.
void ParticleSystem::Kill(size_t i) {
  const size_t last = life_.size() - 1;
  for (auto* column : {&px_, &py_, &pz_, &vx_, &vy_, &vz_, &life_, &startLife_, &size_, &startSize_, &rotation_}) {
    (*column)[i] = (*column)[last];
    column->pop_back();
  }
  color_[i] = color_[last];
  color_.pop_back();
  seed_[i] = seed_[last];
  seed_.pop_back();
  if (!trailCount_.empty()) {
    std::copy_n(trail_.begin() + static_cast<ptrdiff_t>(last * kTrailPoints), kTrailPoints,
                trail_.begin() + static_cast<ptrdiff_t>(i * kTrailPoints));
    trail_.resize(last * kTrailPoints);
    trailCount_[i] = trailCount_[last];
    trailHead_[i] = trailHead_[last];
    trailClock_[i] = trailClock_[last];
    trailCount_.pop_back();
    trailHead_.pop_back();
    trailClock_.pop_back();
  }
}

void ParticleSystem::Advance(float scaledDelta, float unscaledDelta) {
  if (manual_ || paused_) return;
  // A stopped system with particles left is still stepped, so they can finish their lives.
  if (!playing_ && life_.empty()) return;
  Step((useUnscaledTime ? unscaledDelta : scaledDelta) * simulationSpeed);
}

void ParticleSystem::Step(float dt) {
  // Turns away zero, negative and NaN steps alike, so a time scale of 0 freezes the effect.
  if (!(dt > 0)) return;
  if (playing_ && (loop || time_ < duration)) {
    // The burst goes once per cycle, on its first step. Particles emitted here are also aged and
    // moved below in the same step.
    if (!burstDone_) {
      EmitFromShape(burstCount);
      burstDone_ = true;
    }
    // Carries the fraction over so that low rates still add up. At 48 per second and steps of 1/32
    // second each step adds 1.5: the first emits 1 and keeps 0.5, the second emits 2.
    emitCarry_ += rateOverTime * dt;
    const int due = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(due);
    EmitFromShape(due);
  }
  time_ += dt;
  if (time_ >= duration && loop && duration > 0) {
    // The remainder carries into the new cycle: 2.1 with a duration of 2 becomes 0.1. The new
    // burst then goes out on the next step.
    time_ = std::fmod(time_, duration);
    burstDone_ = false;
  }

  const float fall = -kGravity * gravityModifier * dt;
  // Added to positions and not to velocities, so drag, the speed limit and bounces do not change
  // it.
  const Vector3 drift = velocityOverLifetime * dt;
  // The wind, in the space that the particles are kept in: a constant push, and up to a few zones that push out.
  Vector3 wind;
  struct Gust {
    Vector3 centre;
    float strength, radius;
  };
  Gust gusts[4];
  int gustCount = 0;
  if (externalForces != 0) {
    const bool world = simulationSpace == ParticleSystemSimulationSpace::World;
    for (const WindZone* zone : AnimationSystem::Get().winds.InPlace()) {
      if (!zone) continue;
      const Transform& place = zone->GetTransform();
      if (zone->mode == WindZoneMode::Directional) {
        const Vector3 push = place.Forward() * (zone->windMain * externalForces * dt);
        wind += world ? push : GetTransform().InverseTransformDirection(push);
      } else if (gustCount < 4 && zone->radius > 0) {
        // At most four of these zones count, in list order. The strength already includes the
        // step's length, so the loop below adds it to the velocity as it is.
        gusts[gustCount++] = {world ? place.Position() : GetTransform().InverseTransformPoint(place.Position()),
                              zone->windMain * externalForces * dt, zone->radius};
      }
    }
  }
  const bool windy = wind != Vector3() || gustCount > 0;
  // The planes, in the particles' space.
  struct Plane {
    Vector3 point, normal;
  };
  Plane planes[kMostPlanes];
  int planeCount = 0;
  for (const Handle<Transform>& plane : collisionPlanes) {
    if (!plane || planeCount == kMostPlanes) continue;
    const bool world = simulationSpace == ParticleSystemSimulationSpace::World;
    const Vector3 point = world ? plane->Position() : GetTransform().InverseTransformPoint(plane->Position());
    const Vector3 normal = world ? plane->Up() : GetTransform().InverseTransformDirection(plane->Up());
    if (normal.SqrMagnitude() > 0) planes[planeCount++] = {point, normal.Normalized()};
  }
  const float keepAcross = std::max(bounce, 0.0f);
  // With none of these in use, each particle skips the block of optional forces; gravity and drift
  // still apply.
  const bool plain =
      drag == 0 && limitVelocity <= 0 && noiseStrength == 0 && trailCount_.empty() && !windy && planeCount == 0;
  // Worked out once per step so that particles dying without a death emitter skip the event.
  const bool deaths = std::any_of(subEmitters.begin(), subEmitters.end(), [](const SubEmitter& sub) {
    return sub.type == ParticleSystemSubEmitterType::Death && sub.system;
  });
  // Must run backwards: Kill moves the last particle into slot i, and going forwards that one
  // would miss this step.
  for (size_t i = life_.size(); i-- > 0;) {
    life_[i] -= dt;
    if (life_[i] <= 0) {
      // Has to come before Kill, which overwrites the position at i.
      if (deaths) RaiseSubEmitters(ParticleSystemSubEmitterType::Death, {px_[i], py_[i], pz_[i]});
      Kill(i);
      continue;
    }
    vy_[i] += fall;
    if (!plain) {
      if (drag != 0) {
        // Floored at 0 so that strong drag on a long step stops a particle instead of reversing
        // it. Drag 2 over 0.25 seconds halves the velocity.
        const float keep = std::max(0.0f, 1 - drag * dt);
        vx_[i] *= keep, vy_[i] *= keep, vz_[i] *= keep;
      }
      if (limitVelocity > 0) {
        const float speed = std::sqrt(vx_[i] * vx_[i] + vy_[i] * vy_[i] + vz_[i] * vz_[i]);
        if (speed > limitVelocity) {
          // Removes the dampen share of the excess in each step: speed 10 with limit 4 and dampen
          // 0.5 becomes 7, then 5.5. A dampen of 1 cuts straight to the limit, and 0 leaves the
          // speed alone.
          const float wanted = limitVelocity + (speed - limitVelocity) * (1 - std::clamp(dampen, 0.0f, 1.0f));
          const float factor = wanted / speed;
          vx_[i] *= factor, vy_[i] *= factor, vz_[i] *= factor;
        }
      }
      if (windy) {
        vx_[i] += wind.x, vy_[i] += wind.y, vz_[i] += wind.z;
        for (int g = 0; g < gustCount; ++g) {
          const Vector3 away = Vector3{px_[i], py_[i], pz_[i]} - gusts[g].centre;
          const float distance = away.Magnitude();
          if (distance <= 0 || distance >= gusts[g].radius) continue;
          // The push fades linearly to 0 at the edge: at distance 5 of radius 10 it is half the
          // strength. Dividing by the distance turns away into a unit vector, which is why a
          // particle exactly at the centre was skipped.
          const Vector3 push = away * (gusts[g].strength * (1 - distance / gusts[g].radius) / distance);
          vx_[i] += push.x, vy_[i] += push.y, vz_[i] += push.z;
        }
      }
      if (noiseStrength != 0) {
        // A sine of the particle's age, shifted by its seed, so it needs no random draw and
        // repeats for the same seed. The differing factors keep the three axes from moving in
        // step.
        const float phase = (startLife_[i] - life_[i]) * noiseFrequency * 6.2831853f;
        const float s = static_cast<float>(seed_[i] & 1023) * 0.01f;
        const float push = noiseStrength * dt;
        vx_[i] += push * std::sin(phase + s);
        vy_[i] += push * std::sin(phase * 1.3f + s * 2.1f);
        vz_[i] += push * std::sin(phase * 0.7f + s * 3.7f);
      }
    }
    px_[i] += vx_[i] * dt + drift.x;
    py_[i] += vy_[i] * dt + drift.y;
    pz_[i] += vz_[i] * dt + drift.z;
    for (int k = 0; k < planeCount; ++k) {
      const Plane& plane = planes[k];
      const Vector3 at{px_[i], py_[i], pz_[i]};
      // Signed distance from the plane, negative behind it. The position has already moved by this
      // step's velocity and drift.
      const float depth = Dot(at - plane.point, plane.normal);
      if (depth >= 0) continue;
      const Vector3 velocity{vx_[i], vy_[i], vz_[i]};
      const float towards = Dot(velocity, plane.normal);
      // Only a particle that came from the front strikes; one that started behind the plane passes on.
      if (towards >= 0 || depth < towards * dt + Dot(drift, plane.normal) - 1e-4f) continue;
      // Puts the particle back on the plane, then turns its speed around. Moving in at 4 with
      // bounce 0.5 removes -4 * 1.5 along the normal, leaving 2 outwards; motion along the plane
      // is untouched.
      const Vector3 struck = at - plane.normal * depth;
      const Vector3 bounced = velocity - plane.normal * (towards * (1 + keepAcross));
      px_[i] = struck.x, py_[i] = struck.y, pz_[i] = struck.z;
      vx_[i] = bounced.x, vy_[i] = bounced.y, vz_[i] = bounced.z;
      // Loses a share of the starting life, not of what remains. A particle brought to 0 here is
      // removed on the next step, with its death event.
      life_[i] -= lifetimeLoss * startLife_[i];
      RaiseSubEmitters(ParticleSystemSubEmitterType::Collision, struck);
    }
    if (!trailCount_.empty()) {
      trailClock_[i] += dt;
      // The ring's points are spaced so that together they span trailLifetime. Between those
      // moments the head slot is rewritten with the current position, so the trail's newest point
      // stays on the particle.
      const float every = std::max(trailLifetime, 1e-3f) / kTrailPoints;
      if (trailClock_[i] >= every || trailCount_[i] == 0) {
        trailClock_[i] = 0;
        trailHead_[i] = static_cast<uint8_t>((trailHead_[i] + 1) % kTrailPoints);
        if (trailCount_[i] < kTrailPoints) ++trailCount_[i];
      }
      trail_[i * kTrailPoints + trailHead_[i]] = {px_[i], py_[i], pz_[i]};
    }
  }
  // Ends emission only; the remaining particles keep Advance stepping.
  if (!loop && time_ >= duration && playing_) playing_ = false;

  if (pendingSubs_.empty()) return;
  // Emitting may touch other systems, so it waits until this one's columns are settled.
  for (const auto& [at, which] : pendingSubs_) {
    const size_t index = which < 0 ? static_cast<size_t>(-1 - which) : static_cast<size_t>(which);
    // The queue holds indices and not pointers, so an entry whose sub-emitter has been removed
    // since is dropped here.
    if (index >= subEmitters.size()) continue;
    const SubEmitter& sub = subEmitters[index];
    if (sub.system && sub.system.Get() != this) sub.system->EmitAt(at, sub.emitCount);
  }
  pendingSubs_.clear();
}

// Queues the event in world space, whatever space this system uses, because the receiving system's
// EmitAt converts it to its own.
void ParticleSystem::RaiseSubEmitters(ParticleSystemSubEmitterType type, Vector3 at) {
  const Vector3 world =
      simulationSpace == ParticleSystemSimulationSpace::World ? at : GetTransform().TransformPoint(at);
  for (size_t s = 0; s < subEmitters.size(); ++s) {
    if (subEmitters[s].type == type && subEmitters[s].system) pendingSubs_.emplace_back(world, s);
  }
}

// A copy in simulation space; changes to it take effect only through SetParticles.
std::vector<Particle> ParticleSystem::GetParticles() const {
  std::vector<Particle> particles(life_.size());
  for (size_t i = 0; i < life_.size(); ++i) {
    Particle& p = particles[i];
    p.position = {px_[i], py_[i], pz_[i]};
    p.velocity = {vx_[i], vy_[i], vz_[i]};
    p.startLifetime = startLife_[i];
    p.remainingLifetime = life_[i];
    p.startSize = startSize_[i];
    p.rotation = rotation_[i];
    p.startColor = color_[i];
    p.randomSeed = seed_[i];
  }
  return particles;
}

// Replaces all particles. The list is cut to maxParticles first, and entries with non-finite
// positions, velocities or lifetimes are then skipped, so fewer than the limit may remain. Trails
// start afresh at the given positions.
void ParticleSystem::SetParticles(const std::vector<Particle>& particles) {
  Clear(false);
  Reserve();
  const size_t count = std::min(particles.size(), static_cast<size_t>(std::max(maxParticles, 0)));
  for (size_t i = 0; i < count; ++i) {
    const Particle& p = particles[i];
    if (!p.position.IsFinite() || !p.velocity.IsFinite() || !std::isfinite(p.remainingLifetime) ||
        !std::isfinite(p.startLifetime))
      continue;
    px_.push_back(p.position.x), py_.push_back(p.position.y), pz_.push_back(p.position.z);
    vx_.push_back(p.velocity.x), vy_.push_back(p.velocity.y), vz_.push_back(p.velocity.z);
    life_.push_back(p.remainingLifetime);
    startLife_.push_back(std::max(p.startLifetime, 1e-4f));
    size_.push_back(p.startSize);
    startSize_.push_back(p.startSize);
    rotation_.push_back(p.rotation);
    color_.push_back(p.startColor);
    seed_.push_back(p.randomSeed);
    if (trails) {
      trailCount_.push_back(0);
      trailHead_.push_back(0);
      trailClock_.push_back(0);
      for (int k = 0; k < kTrailPoints; ++k) trail_.push_back(p.position);
    }
  }
}

// Lists what reflection can reach by name. Particle files set these fields through AssignFields,
// so a field left out here cannot be set from them. Defaults belongs to the method just before it
// and covers its last arguments: Simulate still needs its seconds.
void ParticleSystem::Reflect(Class<ParticleSystem>& type) {
  type.Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startRotation", &ParticleSystem::startRotation)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("scalingMode", &ParticleSystem::scalingMode)
      .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
      .Field("randomSeed", &ParticleSystem::randomSeed)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("shapeType", &ParticleSystem::shapeType)
      .Field("radius", &ParticleSystem::radius)
      .Field("angle", &ParticleSystem::angle)
      .Field("boxSize", &ParticleSystem::boxSize)
      .Field("velocityOverLifetime", &ParticleSystem::velocityOverLifetime)
      .Field("limitVelocity", &ParticleSystem::limitVelocity)
      .Field("dampen", &ParticleSystem::dampen)
      .Field("drag", &ParticleSystem::drag)
      .Field("noiseStrength", &ParticleSystem::noiseStrength)
      .Field("noiseFrequency", &ParticleSystem::noiseFrequency)
      .Field("externalForces", &ParticleSystem::externalForces)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("endSize", &ParticleSystem::endSize)
      .Field("collisionPlanes", &ParticleSystem::collisionPlanes)
      .Field("bounce", &ParticleSystem::bounce)
      .Field("lifetimeLoss", &ParticleSystem::lifetimeLoss)
      .Field("trails", &ParticleSystem::trails)
      .Field("trailLifetime", &ParticleSystem::trailLifetime)
      .Field("trailWidth", &ParticleSystem::trailWidth)
      .Field("subEmitters", &ParticleSystem::subEmitters)
      .Method("Play", &ParticleSystem::Play)
      .Defaults({true})
      .Method("Pause", &ParticleSystem::Pause)
      .Defaults({true})
      .Method("Stop", &ParticleSystem::Stop)
      .Defaults({true, 1})
      .Method("Clear", &ParticleSystem::Clear)
      .Defaults({true})
      .Method("Simulate", &ParticleSystem::Simulate)
      .Defaults({true, true})
      .Method("Emit", &ParticleSystem::Emit)
      .Method("IsAlive", &ParticleSystem::IsAlive)
      .Defaults({true})
      .Method("GetParticles", &ParticleSystem::GetParticles)
      .Method("SetParticles", &ParticleSystem::SetParticles)
      .Property("isPlaying", &ParticleSystem::IsPlaying)
      .Property("isPaused", &ParticleSystem::IsPaused)
      .Property("isStopped", &ParticleSystem::IsStopped)
      .Property("isEmitting", &ParticleSystem::IsEmitting)
      .Property("particleCount", &ParticleSystem::ParticleCount)
      .Property("time", &ParticleSystem::Time);
}

}  // namespace engine
