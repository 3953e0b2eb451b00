#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// A number picked evenly between two bounds; equal bounds give a constant.
struct MinMaxCurve {
  float min = 0;
  float max = 0;
};

/// One particle as scripts see it; the system keeps them column by column.
struct Particle {
  Vector3 position;
  Vector3 velocity;
  float startLifetime = 1;
  float remainingLifetime = 1;
  float startSize = 1;
  /// Degrees.
  float rotation = 0;
  Color startColor = Color::White();
  uint32_t randomSeed = 0;
};

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };
enum class ParticleSystemShapeType { Sphere = 0, Hemisphere = 1, Cone = 4, Box = 5, Circle = 10, Edge = 12 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemSubEmitterType { Birth = 0, Collision = 1, Death = 2 };

/// Another system that emits where this one's particles are born or die.
struct SubEmitter {
  Handle<ParticleSystem> system;
  ParticleSystemSubEmitterType type = ParticleSystemSubEmitterType::Death;
  int emitCount = 1;
};

/// Emits, moves and ages particles; the ParticleSystemRenderer beside it draws them.
///
/// It advances on its own once a frame while playing, on the scaled clock unless `useUnscaledTime`. Simulate moves
/// it by hand and suspends the automatic advance until Play. A stopped system keeps its particles until they die,
/// unless told to clear them. Once running it allocates nothing per frame.
class ParticleSystem final : public Component {
 public:
  static void Reflect(Class<ParticleSystem>& type);

  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  /// Advances by `seconds` at once, in steps no longer than a thirtieth of a second.
  void Simulate(float seconds, bool withChildren = true, bool restart = true);
  /// At once, from the shape.
  void Emit(int count);
  /// At a point of the world, as a sub-emitter does.
  void EmitAt(Vector3 worldPosition, int count);
  /// Playing, or still showing particles.
  bool IsAlive(bool withChildren = true) const;
  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsPaused() const { return paused_; }
  bool IsStopped() const { return !playing_ && !paused_; }
  bool IsEmitting() const { return playing_ && !paused_ && (loop || time_ < duration); }
  int ParticleCount() const { return static_cast<int>(life_.size()); }
  float Time() const { return time_; }

  std::vector<Particle> GetParticles() const;
  /// Replaces them, up to `maxParticles`.
  void SetParticles(const std::vector<Particle>& particles);

  /// One step of the given length; the engine calls it once a frame with both clocks' frame times.
  void Advance(float scaledDelta, float unscaledDelta);
  void Step(float seconds);

  /// Where the particles are, in the space they are kept in.
  const std::vector<float>& PositionsX() const { return px_; }
  const std::vector<float>& PositionsY() const { return py_; }
  const std::vector<float>& PositionsZ() const { return pz_; }
  const std::vector<float>& Sizes() const { return size_; }
  const std::vector<float>& Rotations() const { return rotation_; }
  const std::vector<float>& Lifetimes() const { return life_; }
  const std::vector<float>& StartLifetimes() const { return startLife_; }
  const std::vector<Color>& Colors() const { return color_; }

  // The main settings.
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  MinMaxCurve startLifetime{5, 5};
  MinMaxCurve startSpeed{5, 5};
  MinMaxCurve startSize{1, 1};
  MinMaxCurve startRotation{0, 0};
  Color startColor = Color::White();
  /// Times the world's gravity, 9.81 down.
  float gravityModifier = 0;
  int maxParticles = 1000;
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
  float simulationSpeed = 1;
  uint32_t randomSeed = 0;

  // Emission.
  float rateOverTime = 10;
  /// Emitted at once at the start of each cycle.
  int burstCount = 0;

  // Shape, emitting along local +y for a cone, box, circle and edge.
  ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
  float radius = 1;
  /// Degrees from the axis, for a cone.
  float angle = 25;
  Vector3 boxSize = Vector3::One();

  // Motion over the lifetime.
  Vector3 velocityOverLifetime;
  /// Speeds above it are pulled back by `dampen` of the excess per step; no limit when 0.
  float limitVelocity = 0;
  float dampen = 1;
  /// Slows every particle by this part of its speed per second.
  float drag = 0;
  float noiseStrength = 0;
  /// How much the wind zones push; they leave a system alone at 0.
  float externalForces = 1;
  float noiseFrequency = 1;

  // Appearance over the lifetime.
  Color endColor = Color::White();
  bool colorOverLifetime = false;
  /// Times the start size at the end of life, blended from 1.
  float endSize = 1;

  // Collision with planes, each through its transform's position and facing its up. A particle that crosses one from
  // the front bounces off it, keeping `bounce` of its speed across the plane, loses `lifetimeLoss` of its start
  // lifetime and raises the collision sub-emitters where it struck.
  std::vector<Handle<Transform>> collisionPlanes;
  float bounce = 1;
  float lifetimeLoss = 0;

  // Trails, drawn by the renderer with its second material, else with its first.
  bool trails = false;
  /// Seconds of path that a trail shows.
  float trailLifetime = 0.3f;
  float trailWidth = 0.1f;

  std::vector<SubEmitter> subEmitters;

  /// The samples of a trail: a ring per particle, the newest at `trailHead`.
  static constexpr int kTrailPoints = 8;
  const std::vector<Vector3>& TrailPoints() const { return trail_; }
  const std::vector<uint8_t>& TrailCounts() const { return trailCount_; }
  const std::vector<uint8_t>& TrailHeads() const { return trailHead_; }

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class F>
  void ForChildren(bool withChildren, F each);
  float Pick(const MinMaxCurve& range);
  float Unit();
  void EmitOne(Vector3 position, Vector3 direction);
  void EmitFromShape(int count);
  void Kill(size_t index);
  void RaiseSubEmitters(ParticleSystemSubEmitterType type, Vector3 at);
  void Reserve();
  Vector3 ShapeScale() const;

  std::vector<float> px_, py_, pz_, vx_, vy_, vz_, life_, startLife_, size_, startSize_, rotation_;
  std::vector<Color> color_;
  std::vector<uint32_t> seed_;
  std::vector<Vector3> trail_;
  std::vector<uint8_t> trailCount_, trailHead_;
  std::vector<float> trailClock_;
  std::vector<std::pair<Vector3, int>> pendingSubs_;

  bool playing_ = false;
  bool paused_ = false;
  bool manual_ = false;
  bool burstDone_ = false;
  float time_ = 0;
  float emitCarry_ = 0;
  uint32_t random_ = 0x9E3779B9u;
  int systemSlot_ = -1;
  friend class PlayerList<ParticleSystem>;
};

}  // namespace engine
