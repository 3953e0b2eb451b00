#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Value.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"

namespace engine {

struct NavMeshData;

/// Where agents may walk. The packer builds it from the walkable geometry of a ".navmesh.json" file:
///
///     { "vertices": [[x, y, z], ...], "triangles": [[a, b, c], ...],
///       "agent": { "radius": 0.5, "height": 2, "maxClimb": 0.4, "maxSlope": 45 }, "cellSize": 0.2, "cellHeight": 0.1 }
///
/// Main thread only.
class NavMesh : public Asset {
 public:
  static void Reflect(Class<NavMesh>& type);

  NavMesh();
  ~NavMesh() override;

  /// The built form of a source, as the packer stores it. Throws on bad input or geometry with nowhere to walk.
  static std::string Build(const Value& source);
  /// Whether the bytes are what Build makes, rather than a source.
  static bool IsBuilt(std::string_view bytes);
  /// Reads what Build made. Throws when it is not that.
  static Ref<NavMesh> Load(std::string_view built);
  /// The mesh that agents without one of their own use: the last one activated.
  static Ref<NavMesh> Current();
  void Activate();

  /// The nearest point of the mesh within `maxDistance`, or none.
  std::optional<Vector3> SamplePosition(Vector3 point, float maxDistance) const;
  /// The corners of the shortest path, the start and the end included; empty when there is none. When the end is
  /// out of reach the path leads as near as it can.
  std::vector<Vector3> CalculatePath(Vector3 from, Vector3 to) const;

 private:
  std::unique_ptr<NavMeshData> data_;
};

/// Walks its object along the mesh to a destination, turning it to face where it goes.
class NavMeshAgent : public Component {
 public:
  static void Reflect(Class<NavMeshAgent>& type);

  /// Works the path out at once; false when there is none.
  bool SetDestination(Vector3 destination);
  Vector3 GetDestination() const { return destination_; }
  /// Puts the object at the nearest point of the mesh and forgets the path; false when none is near.
  bool Warp(Vector3 position);
  void ResetPath();
  Vector3 GetVelocity() const { return velocity_; }
  bool HasPath() const { return !corners_.empty(); }
  /// The corners still ahead, the present position first.
  std::vector<Vector3> GetPathCorners() const;
  float RemainingDistance() const;

  /// None: the current mesh.
  Ref<NavMesh> navMesh;
  float speed = 3.5f;
  /// Degrees a second.
  float angularSpeed = 120;
  float stoppingDistance = 0;
  bool updateRotation = true;
  bool isStopped = false;

 private:
  void Update() override;
  const NavMesh* Mesh() const;

  std::vector<Vector3> corners_;
  Vector3 destination_;
  Vector3 velocity_;
};

}  // namespace engine
