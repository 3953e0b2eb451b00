/*
 * Turns the particle columns of the ParticleSystem on the same object into geometry: part 0 is the
 * particles, as quads or meshes, and part 1 the trails. Vertices stay in the space the system
 * keeps its particles in, and the model matrix takes them to the world, as identity when that
 * space is the world already. Quads and ribbons fill the same two scratch arrays, so each result
 * must be used before the next is built.
 */
#include "engine/anim/ParticleSystemRenderer.h"

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

constexpr float kDegrees = 3.1415927f / 180;

// Age runs from 0 at birth to 1 at the end of life: with 1 second left of 4 it is 0.75. The blend
// starts at white, which leaves the start color of a newborn particle unchanged.
Color ColorAt(const ParticleSystem& system, size_t i) {
  const Color start = system.Colors()[i];
  if (!system.colorOverLifetime) return start;
  const float age = 1 - system.Lifetimes()[i] / system.StartLifetimes()[i];
  return start * LerpUnclamped(Color::White(), system.endColor, age);
}

// The factor goes in a straight line from 1 to endSize: with endSize 3, size 2 becomes 4 at half
// the life.
float SizeAt(const ParticleSystem& system, size_t i) {
  const float age = 1 - system.Lifetimes()[i] / system.StartLifetimes()[i];
  return system.Sizes()[i] * (1 + (system.endSize - 1) * age);
}

}  // namespace

Bounds ParticleSystemRenderer::GetBounds() {
  const Handle<ParticleSystem> system = GetSceneObject().GetComponent<ParticleSystem>();
  const Vector3 origin = GetTransform().Position();
  if (!system || system->ParticleCount() == 0) return {origin, {}};
  const bool world = system->simulationSpace == ParticleSystemSimulationSpace::World;
  Bounds box{{system->PositionsX()[0], system->PositionsY()[0], system->PositionsZ()[0]}, {}};
  float largest = 0;
  for (size_t i = 0; i < system->PositionsX().size(); ++i) {
    box.Encapsulate({system->PositionsX()[i], system->PositionsY()[i], system->PositionsZ()[i]});
    // The size factor moves between 1 and endSize, so the larger of the two covers the whole life.
    largest = std::max(largest, std::abs(system->Sizes()[i]) * std::max(1.0f, system->endSize));
  }
  // The full size is more than a quad needs at any rotation: one of size 2 has its corners 1.41
  // from its center.
  box.extents += Vector3::One() * largest;
  return world ? box : box.Transformed(GetTransform().LocalToWorld());
}

int ParticleSystemRenderer::PartCount() const {
  const Handle<ParticleSystem> system = GetSceneObject().GetComponent<ParticleSystem>();
  return std::max(Renderer::PartCount(), system && system->trails ? 2 : 1);
}

const Material* ParticleSystemRenderer::PartMaterial(int part) const {
  if (part == 1 && (SharedMaterials().size() < 2 || !SharedMaterials()[1])) return MaterialOf(0);
  return MaterialOf(part);
}

void ParticleSystemRenderer::Draw(DrawContext& context, int part) {
  const Handle<ParticleSystem> system = GetSceneObject().GetComponent<ParticleSystem>();
  if (!system || system->ParticleCount() == 0 || !context.GetCamera()) return;
  if (part == 1) {
    if (system->trails) DrawTrails(context, *system);
    return;
  }
  // The base class may count more parts than the two used here; the others draw nothing.
  if (part != 0) return;
  if (renderMode == ParticleSystemRenderMode::Mesh && mesh) {
    DrawMeshes(context, *system);
  } else {
    DrawBillboards(context, *system);
  }
}

void ParticleSystemRenderer::DrawBillboards(DrawContext& context, const ParticleSystem& system) {
  const bool world = system.simulationSpace == ParticleSystemSimulationSpace::World;
  const Matrix4 model = world ? Matrix4() : GetTransform().LocalToWorld();
  // The camera's axes in the particles' space, so that each quad faces it.
  const Transform& eye = context.GetCamera()->GetTransform();
  Vector3 right = eye.Right(), up = eye.Up();
  if (!world) {
    right = GetTransform().InverseTransformDirection(right);
    up = GetTransform().InverseTransformDirection(up);
  }
  const size_t count = system.PositionsX().size();
  vertices_.resize(count * 4);
  indices_.resize(count * 6);
  for (size_t i = 0; i < count; ++i) {
    const Vector3 center{system.PositionsX()[i], system.PositionsY()[i], system.PositionsZ()[i]};
    const float half = SizeAt(system, i) / 2;
    const float turn = system.Rotations()[i] * kDegrees, c = std::cos(turn), s = std::sin(turn);
    // The camera's axes turned within the quad's plane, each half the particle's size long, so
    // that the corners are their sums and differences. At 90 degrees a points along up and b
    // against right.
    const Vector3 a = (right * c + up * s) * half, b = (up * c - right * s) * half;
    const Color32 tint = Color32::From(ColorAt(system, i));
    DrawVertex* v = &vertices_[i * 4];
    v[0] = {center - a - b, tint, {0, 0}, {}};
    v[1] = {center - a + b, tint, {0, 1}, {}};
    v[2] = {center + a + b, tint, {1, 1}, {}};
    v[3] = {center + a - b, tint, {1, 0}, {}};
    const auto base = static_cast<uint32_t>(i * 4);
    uint32_t* q = &indices_[i * 6];
    // Two triangles share the diagonal from corner 0 to corner 2; particle 2 gets 8, 9, 10 and 8,
    // 10, 11.
    q[0] = base, q[1] = base + 1, q[2] = base + 2, q[3] = base, q[4] = base + 2, q[5] = base + 3;
  }
  geometry_.SetVertices(vertices_);
  geometry_.SetIndices(indices_);
  DrawCall call;
  call.material = MaterialOf(0);
  call.model = model;
  context.Draw(geometry_, call);
}

// Each particle is a draw call with its own matrix, so its color travels as the call's tint and
// not in vertices. The rotation is about the z axis of the particles' space, whatever the camera's
// direction.
void ParticleSystemRenderer::DrawMeshes(DrawContext& context, const ParticleSystem& system) {
  const bool world = system.simulationSpace == ParticleSystemSimulationSpace::World;
  const Matrix4 base = world ? Matrix4() : GetTransform().LocalToWorld();
  DrawCall call;
  call.material = MaterialOf(0);
  for (size_t i = 0; i < system.PositionsX().size(); ++i) {
    const Vector3 at{system.PositionsX()[i], system.PositionsY()[i], system.PositionsZ()[i]};
    const float size = SizeAt(system, i);
    call.model = base * Matrix4::TRS(at, Quaternion::Euler({0, 0, system.Rotations()[i]}), Vector3::One() * size);
    call.tint = ColorAt(system, i);
    context.Draw(*mesh, 0, call);
  }
}

void ParticleSystemRenderer::BuildTrails(const ParticleSystem& system, Vector3 forward) {
  const bool world = system.simulationSpace == ParticleSystemSimulationSpace::World;
  const Vector3 toEye = forward * -1.0f;
  const Vector3 facing = world ? toEye : GetTransform().InverseTransformDirection(toEye);
  constexpr int kPoints = ParticleSystem::kTrailPoints;
  const size_t count = system.TrailCounts().size();
  vertices_.clear();
  indices_.clear();
  for (size_t i = 0; i < count; ++i) {
    const int points = system.TrailCounts()[i];
    if (points < 2) continue;
    const Color tint = ColorAt(system, i);
    // Particles with fewer than two samples add no vertices, so the first index cannot be computed
    // from i.
    const auto first = static_cast<uint32_t>(vertices_.size());
    for (int k = 0; k < points; ++k) {
      // From the newest sample back.
      const int slot = (system.TrailHeads()[i] - k + kPoints) % kPoints;
      // The next older sample. Adding kPoints keeps the remainder from going negative: with the
      // head at 1, k = 3 gives slot (1 - 3 + 8) % 8 = 6, and this is 5.
      const int after = (slot - 1 + kPoints) % kPoints;
      const Vector3 here = system.TrailPoints()[i * kPoints + slot];
      const Vector3 along = here - system.TrailPoints()[i * kPoints + (k + 1 < points ? after : slot)];
      Vector3 side = Cross(along, facing).Normalized();
      // The cross product vanishes where two samples coincide, where the path runs along the view
      // direction, and at the oldest sample, which is subtracted from itself. There the choice of
      // side has no effect, as the width is 0.
      if (side == Vector3()) side = Vector3::Right();
      // Narrows the ribbon and fades its alpha together; 5 samples get 1, 0.75, 0.5, 0.25 and 0.
      const float fade = 1 - static_cast<float>(k) / static_cast<float>(points - 1);
      const Color32 color = Color32::From(tint.WithAlpha(tint.a * fade));
      const Vector3 offset = side * (system.trailWidth / 2 * fade);
      const float u = static_cast<float>(k) / static_cast<float>(points - 1);
      vertices_.push_back({here - offset, color, {u, 0}, {}});
      vertices_.push_back({here + offset, color, {u, 1}, {}});
      if (k == 0) continue;
      const uint32_t a = first + static_cast<uint32_t>(k - 1) * 2;
      // Joins this pair of vertices to the previous one: with first at 0, k = 1 gives 0, 1, 3 and
      // 0, 3, 2.
      indices_.insert(indices_.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
  }
}

void ParticleSystemRenderer::DrawTrails(DrawContext& context, const ParticleSystem& system) {
  BuildTrails(system, context.GetCamera()->GetTransform().Forward());
  if (indices_.empty()) return;
  trailGeometry_.SetVertices(vertices_);
  trailGeometry_.SetIndices(indices_);
  DrawCall call;
  call.material = PartMaterial(1);
  call.model =
      system.simulationSpace == ParticleSystemSimulationSpace::World ? Matrix4() : GetTransform().LocalToWorld();
  context.Draw(trailGeometry_, call);
}

void ParticleSystemRenderer::BakeTrailsMesh(Mesh& mesh, const Camera& camera) {
  // Cleared before the early return, so that an object without trails does not keep the previous
  // bake. The parameter hides the member of the same name.
  mesh.Clear();
  const Handle<ParticleSystem> system = GetSceneObject().GetComponent<ParticleSystem>();
  if (!system || !system->trails) return;
  BuildTrails(*system, camera.GetTransform().Forward());
  const bool world = system->simulationSpace == ParticleSystemSimulationSpace::World;
  baked_.positions.clear();
  baked_.colors.clear();
  baked_.uv.clear();
  for (const DrawVertex& vertex : vertices_) {
    baked_.positions.push_back(world ? GetTransform().InverseTransformPoint(vertex.position) : vertex.position);
    baked_.colors.push_back(vertex.color.ToColor());
    baked_.uv.push_back(vertex.uv0);
  }
  baked_.indices.assign(indices_.begin(), indices_.end());
  mesh.SetVertices(baked_.positions);
  mesh.SetColors(baked_.colors);
  mesh.SetUv(baked_.uv);
  mesh.SetTriangles(baked_.indices);
}

void ParticleSystemRenderer::Reflect(Class<ParticleSystemRenderer>& type) {
  type.Field("renderMode", &ParticleSystemRenderer::renderMode)
      .Field("mesh", &ParticleSystemRenderer::mesh)
      .Method("BakeTrailsMesh", &ParticleSystemRenderer::BakeTrailsMesh);
}

}  // namespace engine
