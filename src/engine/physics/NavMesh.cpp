/*
 * Turns triangles into a Detour navigation mesh, answers position and path queries on it, and
 * moves agents along the paths found. Build runs Recast over the source and packs the outcome into
 * bytes; Load checks those bytes and sets up the mesh and its query object, which the queries then
 * use. An agent asks its own mesh, or else the shared current one, for corners when a destination
 * is set, and Update consumes them from the front as it walks. Corners are not computed again by
 * themselves, so a change of mesh takes effect at the next SetDestination.
 */
#include "engine/physics/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Digest.h"
#include "engine/base/Error.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Built bytes are this mark (5 bytes), the digest (16) and then Detour's data, which therefore
// starts at byte 21. Build and Load must agree on this layout.
constexpr std::string_view kMagic = "VNAV1";
constexpr size_t kDigestSize = 16;
// Bounds both the polygons and the corners of one path, whose buffers lie on the stack.
constexpr int kMaxPathPolygons = 256;
constexpr int kMaxNodes = 2048;
// A polygon flag bit: Build sets it and the filter made in Load asks for it, so the two must
// match.
constexpr unsigned short kWalkable = 1;
// Half sizes of the search box, so the ends of a path are sought 2 units to each side in x and z,
// and 4 up and down.
constexpr float kSearchExtents[3] = {2, 4, 2};

// Holds a Ref, so the active mesh stays alive until another one is activated.
struct CurrentMesh {
  Ref<NavMesh> mesh;
};

// A missing key, or a parent that is not a map, gives the fallback. A value that is present but
// not a finite number of 0 or more fails, and is not replaced by the fallback.
float Number(const Value& map, std::string_view key, float fallback) {
  const Value* value = map.IsMap() ? map.Find(key) : nullptr;
  if (!value) return fallback;
  if (!value->IsNumber() || !std::isfinite(value->AsFloat()) || value->AsFloat() < 0) {
    Fail("navigation mesh: {} must be a number of 0 or more", key);
  }
  return value->AsFloat();
}

// Lets unique_ptr release objects through the free functions of Recast and Detour, which must
// match their allocators. The function is part of the type, so the deleter holds no state.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* made) const { Free(made); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

}  // namespace

// The query keeps a plain pointer to the mesh. Members are destroyed in reverse order, so the
// query must stay declared after the mesh to go first.
struct NavMeshData {
  Owned<dtNavMesh, &dtFreeNavMesh> mesh{dtAllocNavMesh()};
  Owned<dtNavMeshQuery, &dtFreeNavMeshQuery> query{dtAllocNavMeshQuery()};
  dtQueryFilter filter;
};

void NavMesh::Reflect(Class<NavMesh>& type) {
  type.StaticProperty("current", &NavMesh::Current)
      .Method("Activate", &NavMesh::Activate)
      .Method("SamplePosition", &NavMesh::SamplePosition)
      .Method("CalculatePath", &NavMesh::CalculatePath);
}

// Defaulted below NavMeshData because destroying data_ needs the complete type. A mesh made this
// way has no data until Load fills it, which is why the queries test data_.
NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

// Checks the source, rasterizes its triangles into a grid of cells, shrinks the walkable part by
// the agent's radius, and traces what remains into polygons. Input that cannot give at least one
// polygon fails, so no empty mesh is returned.
std::string NavMesh::Build(const Value& source) {
  if (!source.IsMap()) Fail("navigation mesh: expected an object");
  const Value* vertexList = source.Find("vertices");
  const Value* triangleList = source.Find("triangles");
  if (!vertexList || !vertexList->IsList() || !triangleList || !triangleList->IsList()) {
    Fail("navigation mesh: vertices and triangles must be lists");
  }
  std::vector<float> vertices;
  for (const Value& vertex : vertexList->AsList()) {
    if (!vertex.IsList() || vertex.AsList().size() != 3) Fail("navigation mesh: a vertex is [x, y, z]");
    for (const Value& coordinate : vertex.AsList()) {
      if (!coordinate.IsNumber() || !std::isfinite(coordinate.AsFloat()))
        Fail("navigation mesh: a vertex is [x, y, z]");
      vertices.push_back(coordinate.AsFloat());
    }
  }
  const int vertexCount = static_cast<int>(vertices.size() / 3);
  std::vector<int> triangles;
  for (const Value& triangle : triangleList->AsList()) {
    if (!triangle.IsList() || triangle.AsList().size() != 3) Fail("navigation mesh: a triangle is [a, b, c]");
    int corner[3];
    for (int i = 0; i < 3; ++i) {
      const Value& index = triangle.AsList()[i];
      // The range is tested in 64 bits before the index is narrowed to int, so a huge value cannot
      // wrap into a valid one.
      if (!index.IsInteger() || index.AsInt64() < 0 || index.AsInt64() >= vertexCount) {
        Fail("navigation mesh: a triangle names a vertex that is not there");
      }
      corner[i] = index.AsInt();
    }
    // Whichever way it was wound, a triangle faces up, so that its slope alone decides whether it can be walked.
    const float* a = &vertices[corner[0] * 3];
    const float* b = &vertices[corner[1] * 3];
    const float* c = &vertices[corner[2] * 3];
    // The y part of the cross product of the edges a-b and a-c. For a (0,0,0), b (1,0,0), c
    // (0,0,1) it is 0*0 - 1*1 = -1, so b and c are swapped and the triangle faces up. A vertical
    // triangle gives 0 and keeps its order.
    const float normalY = (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]);
    if (normalY < 0) std::swap(corner[1], corner[2]);
    triangles.insert(triangles.end(), corner, corner + 3);
  }
  const int triangleCount = static_cast<int>(triangles.size() / 3);
  // This also stops an empty vertex list before the bounds are computed, which read the first
  // vertex: without vertices no index passes the check above.
  if (triangleCount == 0) Fail("navigation mesh: there are no triangles");

  const Value agent = source.Find("agent") ? *source.Find("agent") : Value::Map();
  rcConfig config{};
  // Number lets 0 through, and the sizes below are divided by the cell sizes, hence the lower
  // limit of 0.01.
  config.cs = std::max(Number(source, "cellSize", 0.2f), 0.01f);
  config.ch = std::max(Number(source, "cellHeight", 0.1f), 0.01f);
  config.walkableSlopeAngle = std::min(Number(agent, "maxSlope", 45), 89.0f);
  // Agent sizes become whole cells, rounded to the strict side: height and radius up, climb down.
  // With the defaults, height is 2 / 0.1 = 20 cells, climb 0.4 / 0.1 = 4, and radius 0.5 / 0.2 =
  // 2.5, which becomes 3, so edges are kept 0.6 away.
  config.walkableHeight = static_cast<int>(std::ceil(Number(agent, "height", 2) / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(Number(agent, "maxClimb", 0.4f) / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(Number(agent, "radius", 0.5f) / config.cs));
  config.maxEdgeLen = static_cast<int>(12 / config.cs);
  config.maxSimplificationError = 1.3f;
  config.minRegionArea = 8;
  config.mergeRegionArea = 20 * 20;
  config.maxVertsPerPoly = 6;
  config.detailSampleDist = config.cs * 6;
  config.detailSampleMaxError = config.ch;
  rcCalcBounds(vertices.data(), vertexCount, config.bmin, config.bmax);
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
  // Width and height count cells along x and z, rounded to the nearest. A source 0.08 wide with
  // cells of 0.2 gets 0 cells and ends here.
  if (config.width < 1 || config.height < 1) Fail("navigation mesh: nowhere can be walked");
  // Multiplied in 64 bits, since two large int sides could overflow. The limit is 16,777,216
  // cells.
  if (static_cast<int64_t>(config.width) * config.height > 4096 * 4096)
    Fail("navigation mesh: too large for its cells");

  rcContext context(false);
  // Owned from the start, so leaving at any later step frees what was allocated.
  Owned<rcHeightfield, &rcFreeHeightField> field(rcAllocHeightfield());
  Owned<rcCompactHeightfield, &rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
  Owned<rcContourSet, &rcFreeContourSet> contours(rcAllocContourSet());
  Owned<rcPolyMesh, &rcFreePolyMesh> polygons(rcAllocPolyMesh());
  Owned<rcPolyMeshDetail, &rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
  // 0 is Recast's null area. Marking changes just the triangles within the slope limit, so the
  // others stay unwalkable.
  std::vector<unsigned char> areas(triangleCount, 0);
  // The steps must keep this order, as each works on what earlier ones left. && stops at the first
  // that fails; steps that return nothing are joined by commas to the next one that reports
  // success.
  const bool built =
      rcCreateHeightfield(&context, *field, config.width, config.height, config.bmin, config.bmax, config.cs,
                          config.ch) &&
      (rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices.data(), vertexCount, triangles.data(),
                               triangleCount, areas.data()),
       rcRasterizeTriangles(&context, vertices.data(), vertexCount, triangles.data(), areas.data(), triangleCount,
                            *field, config.walkableClimb)) &&
      (rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *field),
       rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *field),
       rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *field),
       rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *field, *compact)) &&
      rcErodeWalkableArea(&context, config.walkableRadius, *compact) && rcBuildDistanceField(&context, *compact) &&
      rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea) &&
      rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours) &&
      rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons) &&
      rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist, config.detailSampleMaxError,
                            *detail);
  if (!built) Fail("navigation mesh: it cannot be built");
  // Recast can succeed and still leave no polygons, for example when the agent's radius erodes the
  // whole area away.
  if (polygons->npolys == 0) Fail("navigation mesh: nowhere can be walked");
  // The query filter accepts polygons by flag, so one left at 0 would never be found.
  for (int i = 0; i < polygons->npolys; ++i)
    polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? kWalkable : 0;

  dtNavMeshCreateParams parameters{};
  parameters.verts = polygons->verts;
  parameters.vertCount = polygons->nverts;
  parameters.polys = polygons->polys;
  parameters.polyAreas = polygons->areas;
  parameters.polyFlags = polygons->flags;
  parameters.polyCount = polygons->npolys;
  parameters.nvp = polygons->nvp;
  parameters.detailMeshes = detail->meshes;
  parameters.detailVerts = detail->verts;
  parameters.detailVertsCount = detail->nverts;
  parameters.detailTris = detail->tris;
  parameters.detailTriCount = detail->ntris;
  // Detour wants these in world units, unlike the cell counts in config, so they are read from the
  // source again.
  parameters.walkableHeight = Number(agent, "height", 2);
  parameters.walkableRadius = Number(agent, "radius", 0.5f);
  parameters.walkableClimb = Number(agent, "maxClimb", 0.4f);
  std::copy(polygons->bmin, polygons->bmin + 3, parameters.bmin);
  std::copy(polygons->bmax, polygons->bmax + 3, parameters.bmax);
  parameters.cs = config.cs;
  parameters.ch = config.ch;
  parameters.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&parameters, &data, &size)) Fail("navigation mesh: it has too many polygons");
  const std::string_view bytes(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
  // Detour trusts what it reads: a digest lets Load refuse bytes that were damaged on the way.
  std::string result = std::string(kMagic) + Digest::Of(Digest::Md5, bytes) + std::string(bytes);
  // Detour allocated the buffer, so Detour frees it, after the bytes were copied into the result.
  dtFree(data);
  return result;
}

// Looks at the mark alone; whether the rest is intact is for Load to find out.
bool NavMesh::IsBuilt(std::string_view bytes) { return bytes.starts_with(kMagic); }

Ref<NavMesh> NavMesh::Load(std::string_view built) {
  if (!IsBuilt(built)) Fail("not a built navigation mesh");
  built.remove_prefix(kMagic.size());
  // The length is tested first because substr throws when its start lies past the end.
  if (built.size() < kDigestSize ||
      Digest::Of(Digest::Md5, built.substr(kDigestSize)) != built.substr(0, kDigestSize)) {
    Fail("the navigation mesh is corrupt");
  }
  built.remove_prefix(kDigestSize);
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(built.size()), DT_ALLOC_PERM));
  std::memcpy(data, built.data(), built.size());
  auto made = New<NavMesh>();
  made->data_ = std::make_unique<NavMeshData>();
  NavMeshData& mesh = *made->data_;
  // With DT_TILE_FREE_DATA the mesh frees the buffer once init succeeds. If init fails, the buffer
  // is still ours and must be freed here.
  if (dtStatusFailed(mesh.mesh->init(data, static_cast<int>(built.size()), DT_TILE_FREE_DATA))) {
    dtFree(data);
    Fail("the navigation mesh is corrupt");
  }
  if (dtStatusFailed(mesh.query->init(mesh.mesh.get(), kMaxNodes))) Fail("the navigation mesh cannot be searched");
  mesh.filter.setIncludeFlags(kWalkable);
  return made;
}

Ref<NavMesh> NavMesh::Current() { return Singleton<CurrentMesh>().mesh; }

void NavMesh::Activate() { Singleton<CurrentMesh>().mesh = this; }

// Detour searches a box, so a point in its corner can be farther than maxDistance. With 2, an
// offset of (1.5, 1.5, 1.5) fits the box but is about 2.6 away, and the distance test below
// rejects it.
std::optional<Vector3> NavMesh::SamplePosition(Vector3 point, float maxDistance) const {
  if (!data_ || !point.IsFinite() || !std::isfinite(maxDistance) || maxDistance < 0) return std::nullopt;
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef polygon = 0;
  float nearest[3];
  const float at[3] = {point.x, point.y, point.z};
  if (dtStatusFailed(data_->query->findNearestPoly(at, extents, &data_->filter, &polygon, nearest)) || !polygon) {
    return std::nullopt;
  }
  const Vector3 found{nearest[0], nearest[1], nearest[2]};
  if (Distance(found, point) > maxDistance) return std::nullopt;
  return found;
}

// Finds the polygons at both ends, then a chain of polygons between them, then the corners of the
// shortest line through that chain. Failure gives an empty list. The first corner is `from` moved
// onto the mesh, not `from` itself.
std::vector<Vector3> NavMesh::CalculatePath(Vector3 from, Vector3 to) const {
  if (!data_ || !from.IsFinite() || !to.IsFinite()) return {};
  dtNavMeshQuery& query = *data_->query;
  const float start[3] = {from.x, from.y, from.z};
  const float end[3] = {to.x, to.y, to.z};
  dtPolyRef startPolygon = 0;
  dtPolyRef endPolygon = 0;
  float startPoint[3];
  float endPoint[3];
  query.findNearestPoly(start, kSearchExtents, &data_->filter, &startPolygon, startPoint);
  query.findNearestPoly(end, kSearchExtents, &data_->filter, &endPolygon, endPoint);
  // A reference of 0 means that no walkable polygon lay within the search box of that end.
  if (!startPolygon || !endPolygon) return {};
  // An unreachable goal, or a chain longer than this buffer, still counts as success but stops
  // short of the end polygon.
  dtPolyRef path[kMaxPathPolygons];
  int pathCount = 0;
  if (dtStatusFailed(query.findPath(startPolygon, endPolygon, startPoint, endPoint, &data_->filter, path, &pathCount,
                                    kMaxPathPolygons)) ||
      pathCount == 0) {
    return {};
  }
  // A partial path ends at the nearest point of its last polygon.
  if (path[pathCount - 1] != endPolygon) {
    query.closestPointOnPoly(path[pathCount - 1], endPoint, endPoint, nullptr);
  }
  float corners[kMaxPathPolygons * 3];
  int cornerCount = 0;
  if (dtStatusFailed(query.findStraightPath(startPoint, endPoint, path, pathCount, corners, nullptr, nullptr,
                                            &cornerCount, kMaxPathPolygons))) {
    return {};
  }
  std::vector<Vector3> result;
  for (int i = 0; i < cornerCount; ++i) result.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
  return result;
}

void NavMeshAgent::Reflect(Class<NavMeshAgent>& type) {
  type.Field("navMesh", &NavMeshAgent::navMesh)
      .Field("speed", &NavMeshAgent::speed)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Field("isStopped", &NavMeshAgent::isStopped)
      .Property("destination", &NavMeshAgent::GetDestination,
                [](NavMeshAgent& agent, Vector3 destination) { agent.SetDestination(destination); })
      .Property("velocity", &NavMeshAgent::GetVelocity)
      .Property("hasPath", &NavMeshAgent::HasPath)
      .Property("remainingDistance", &NavMeshAgent::RemainingDistance)
      .Method("SetDestination", &NavMeshAgent::SetDestination)
      .Method("Warp", &NavMeshAgent::Warp)
      .Method("ResetPath", &NavMeshAgent::ResetPath)
      .Method("GetPathCorners", &NavMeshAgent::GetPathCorners);
}

// The agent's own mesh wins over the current one. The plain pointer outlives the local Ref because
// the field or the singleton still holds the mesh, so use it at once and do not store it.
const NavMesh* NavMeshAgent::Mesh() const {
  if (navMesh) return navMesh.Get();
  const Ref<NavMesh> current = NavMesh::Current();
  return current ? current.Get() : nullptr;
}

// The destination is stored and the old corners are dropped even when no path is found. True means
// that at least one corner lies ahead, which may belong to a path that ends short of the
// destination.
bool NavMeshAgent::SetDestination(Vector3 destination) {
  if (!destination.IsFinite()) Fail("a destination must be finite");
  destination_ = destination;
  const NavMesh* mesh = Mesh();
  corners_ = mesh ? mesh->CalculatePath(GetTransform().Position(), destination) : std::vector<Vector3>();
  // The first corner is where the agent stands.
  if (!corners_.empty()) corners_.erase(corners_.begin());
  return mesh && !corners_.empty();
}

bool NavMeshAgent::Warp(Vector3 position) {
  if (!position.IsFinite()) Fail("a position must be finite");
  const NavMesh* mesh = Mesh();
  // Looks up to 2 units away. If nothing is found, the agent keeps its place and its path.
  const std::optional<Vector3> onMesh = mesh ? mesh->SamplePosition(position, 2) : std::nullopt;
  if (!onMesh) return false;
  GetTransform().SetPosition(*onMesh);
  ResetPath();
  return true;
}

// Leaves destination_ as it was.
void NavMeshAgent::ResetPath() {
  corners_.clear();
  velocity_ = {};
}

// Begins with the agent's present position, so the list has one entry even without a path.
std::vector<Vector3> NavMeshAgent::GetPathCorners() const {
  std::vector<Vector3> corners{GetTransform().Position()};
  corners.insert(corners.end(), corners_.begin(), corners_.end());
  return corners;
}

// The length along the corners, not the straight distance: from (0,0,0) over (3,0,0) to (3,0,4) it
// is 3 + 4 = 7. Without a path it is 0.
float NavMeshAgent::RemainingDistance() const {
  float total = 0;
  Vector3 from = GetTransform().Position();
  for (const Vector3& corner : corners_) {
    total += Distance(from, corner);
    from = corner;
  }
  return total;
}

void NavMeshAgent::Update() {
  // Cleared first, so an agent that is stopped or has no path reports no speed.
  velocity_ = {};
  if (corners_.empty() || isStopped) return;
  const float seconds = Time::DeltaTime();
  Transform& transform = GetTransform();
  Vector3 position = transform.Position();
  const Vector3 start = position;
  // The distance this frame allows. It can span several corners: with 0.5 and gaps of 0.3 and 1.0,
  // the agent reaches the first corner and goes 0.2 towards the second. A negative speed counts as
  // 0.
  float budget = std::max(speed, 0.0f) * seconds;
  while (budget > 0 && !corners_.empty()) {
    const Vector3 corner = corners_.front();
    const float gap = Distance(position, corner);
    // Breaking off keeps the last corner, so RemainingDistance goes on reporting the gap that is
    // left.
    if (corners_.size() == 1 && RemainingDistance() <= stoppingDistance) break;
    if (gap <= budget) {
      position = corner;
      budget -= gap;
      corners_.erase(corners_.begin());
    } else {
      // Here gap is greater than budget, which is above 0, so the divisor is never 0 and the step
      // cannot pass the corner.
      position = position + (corner - position) * (budget / gap);
      budget = 0;
    }
  }
  transform.SetPosition(position);
  // The straight displacement over the frame, so it falls below speed when a corner was rounded or
  // the path ended. A frame of no length leaves it at zero.
  if (seconds > 0) velocity_ = (position - start) * (1 / seconds);
  // Height is dropped so that the agent stays upright on slopes. Moves of 0.0001 or less give no
  // usable direction and leave the rotation alone.
  const Vector3 heading{position.x - start.x, 0, position.z - start.z};
  if (updateRotation && heading.SqrMagnitude() > 1e-8f) {
    transform.SetRotation(
        RotateTowards(transform.Rotation(), Quaternion::LookRotation(heading), angularSpeed * seconds));
  }
}

}  // namespace engine
