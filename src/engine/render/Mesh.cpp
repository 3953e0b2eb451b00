/*
 * Keeps triangle meshes as plain lists in main memory and turns them into one interleaved vertex
 * buffer and one index buffer when they are drawn. Setters write through Change(), which marks the
 * mesh stale; Bind() sees the mark and calls Upload(), so several edits between two draws cost one
 * upload. Vertices have to be set before triangles, because SetTriangles checks its indices
 * against the current vertex count. Shrinking the vertices later is allowed, and Upload checks the
 * indices again for that reason. The ready-made shapes go through the same setters and are built
 * once per name.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "engine/base/CheckedMath.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/render/Device.h"
#include "engine/render/Gl.h"

namespace engine {
namespace {

/// The vertex that meshes upload.
struct MeshVertex {
  // The initial values stand in for lists that the mesh lacks: Upload fills in only what it has,
  // so a mesh without colours is white, and one without a skin hangs with full weight on bone 0.
  Vector3 position;
  Vector3 normal{0, 0, -1};
  Color32 color{255, 255, 255, 255};
  Vector2 uv0;
  Vector2 uv1;
  uint8_t bones[4] = {};
  float weights[4] = {1, 0, 0, 0};
};

// The corners run bottom left, top left, top right, bottom right, which is clockwise for a viewer
// on the -z side looking towards +z.
Ref<Mesh> MakeQuad() {
  auto mesh = New<Mesh>();
  mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
  mesh->SetNormals(std::vector<Vector3>(4, {0, 0, -1}));
  mesh->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  return mesh;
}

/// A primitive's vertices and triangles, as they are built up.
struct Shape {
  void Add(Vector3 position, Vector3 normal, Vector2 texel) {
    vertices.push_back(position);
    normals.push_back(normal);
    uv.push_back(texel);
  }

  /// Two triangles for each cell of a grid of `rows` by `columns` cells whose corners were added row by row, from the
  /// first vertex on.
  void AddGrid(int rows, int columns) {
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        // Each row has one corner more than it has cells. With 10 columns, the cell at row 1,
        // column 2 has a = 13, b = 14, c = 24 and d = 25, giving the triangles 13, 24, 25 and 13,
        // 25, 14.
        const int a = row * (columns + 1) + column, b = a + 1, c = a + columns + 1, d = c + 1;
        triangles.insert(triangles.end(), {a, c, d, a, d, b});
      }
    }
  }

  Ref<Mesh> Make() const {
    auto mesh = New<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUv(uv);
    mesh->SetTriangles(triangles);
    return mesh;
  }

  std::vector<Vector3> vertices, normals;
  std::vector<Vector2> uv;
  std::vector<int32_t> triangles;
};

// 11 by 11 corners for 10 by 10 cells. Column 0 lies at x = -5 and column 10 at x = 5, while the
// texture spans the whole plane once.
Ref<Mesh> MakePlane() {
  constexpr int kCells = 10;
  Shape shape;
  for (int z = 0; z <= kCells; ++z) {
    for (int x = 0; x <= kCells; ++x) {
      shape.Add({static_cast<float>(x) - 5, 0, static_cast<float>(z) - 5}, Vector3::Up(),
                {static_cast<float>(x) / kCells, static_cast<float>(z) / kCells});
    }
  }
  shape.AddGrid(kCells, kCells);
  return shape.Make();
}

// Every face has four vertices of its own, 24 in all, since a shared corner could hold only one
// normal and one texture position.
Ref<Mesh> MakeCube() {
  Shape shape;
  const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& normal : axes) {
    // Two directions along the face, such that the corners run clockwise seen from outside.
    const Vector3 up = std::abs(normal.y) > 0.5f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    // The choice of up keeps it from being parallel to the normal, where the cross product would
    // be zero. For the face towards -z, up is +y and right comes out as +x.
    const Vector3 right = Cross(normal, up);
    const int base = static_cast<int>(shape.vertices.size());
    const Vector3 centre = normal * 0.5f;
    for (const Vector2 corner : {Vector2{-1, -1}, Vector2{-1, 1}, Vector2{1, 1}, Vector2{1, -1}}) {
      shape.Add(centre + right * (corner.x * 0.5f) + up * (corner.y * 0.5f), normal,
                {(corner.x + 1) / 2, (corner.y + 1) / 2});
    }
    shape.triangles.insert(shape.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return shape.Make();
}

// Rings run from the bottom pole to the top. Each ring repeats its first point as its last, so
// that u can reach 1 at the seam instead of jumping back to 0. Ring 8, segment 6 has v = 0.5 and u
// = 0.25, and so lies at about (0, 0, 0.5).
Ref<Mesh> MakeSphere() {
  constexpr int kRings = 16, kSegments = 24;
  Shape shape;
  for (int ring = 0; ring <= kRings; ++ring) {
    const float v = static_cast<float>(ring) / kRings;
    const float polar = v * kPi;
    for (int segment = 0; segment <= kSegments; ++segment) {
      const float u = static_cast<float>(segment) / kSegments;
      const float azimuth = u * 2 * kPi;
      const Vector3 normal{std::sin(polar) * std::cos(azimuth), -std::cos(polar), std::sin(polar) * std::sin(azimuth)};
      shape.Add(normal * 0.5f, normal, {u, v});
    }
  }
  shape.AddGrid(kRings, kSegments);
  return shape.Make();
}

// With std::less<> the map can be searched by string_view without building a string.
struct Primitives {
  std::map<std::string, Ref<Mesh>, std::less<>> made;
};

}  // namespace

// An unknown name gives null and is not remembered. All callers for a name get the same mesh, so a
// change to it shows wherever it is used; Clone it first.
Ref<Mesh> Mesh::Primitive(std::string_view name) {
  auto& made = Singleton<Primitives>().made;
  if (const auto found = made.find(name); found != made.end()) return found->second;
  Ref<Mesh> mesh = name == "Quad"     ? MakeQuad()
                   : name == "Plane"  ? MakePlane()
                   : name == "Cube"   ? MakeCube()
                   : name == "Sphere" ? MakeSphere()
                                      : nullptr;
  if (!mesh) return nullptr;
  mesh->name = std::string(name);
  made.emplace(std::string(name), mesh);
  return mesh;
}

// Copies only the name and the data. The copy starts stale with GPU names of its own, so it
// uploads separately when first drawn.
Ref<Mesh> Mesh::Clone() const {
  auto copy = New<Mesh>();
  copy->name = name;
  copy->data_ = data_;
  return copy;
}

// The submeshes are emptied but not removed, so SubMeshCount() stays as it was.
void Mesh::Clear() {
  Data& data = Change();
  data.vertices.clear();
  data.normals.clear();
  data.colors.clear();
  data.uv.clear();
  data.uv2.clear();
  data.boneWeights.clear();
  data.bindPoses.clear();
  for (auto& triangles : data.submeshes) triangles.clear();
  data.bounds = {};
}

void Mesh::SetVertices(const std::vector<Vector3>& vertices) {
  Change().vertices = vertices;
  RecalculateBounds();
}

// Growing adds empty submeshes; shrinking drops the last ones with their triangles. There is
// always one left, which MeshRenderer relies on when it picks the last submesh.
void Mesh::SetSubMeshCount(int count) {
  if (count < 1) Fail("a mesh has at least one submesh, not {}", count);
  const size_t size = CheckedCount(count);
  Change().submeshes.resize(size);
}

const std::vector<int32_t>& Mesh::GetTriangles(int submesh) const { return At(data_.submeshes, submesh); }

// Everything is checked before Change(), so a refused list leaves the mesh as it was. An empty
// list passes and empties the submesh.
void Mesh::SetTriangles(const std::vector<int32_t>& indices, int submesh) {
  At(data_.submeshes, submesh);
  if (indices.size() % 3 != 0) Fail("{} indices do not make whole triangles", indices.size());
  for (const int32_t index : indices) {
    if (index < 0 || index >= VertexCount())
      Fail("a triangle names vertex {}, but the mesh has {}", index, VertexCount());
  }
  Change().submeshes[static_cast<size_t>(submesh)] = indices;
}

// Only bones with a weight other than 0 are checked, so unused slots may hold any number. The
// count of weights is not compared with the vertices here; IsSkinned() does that. Two empty lists
// remove the skin.
void Mesh::SetSkin(std::vector<BoneWeight> weights, std::vector<Matrix4> bindPoses) {
  for (const BoneWeight& weight : weights) {
    for (int i = 0; i < 4; ++i) {
      if (weight.weights[i] != 0 && weight.bones[i] >= bindPoses.size())
        Fail("a vertex is weighted to bone {}, but there are {} bind poses", weight.bones[i], bindPoses.size());
    }
  }
  Data& data = Change();
  data.boneWeights = std::move(weights);
  data.bindPoses = std::move(bindPoses);
}

// Does not mark the mesh stale, as the bounds are not uploaded. Starting from the first vertex
// rather than from zero keeps the origin out of the box of a mesh that lies away from it.
void Mesh::RecalculateBounds() {
  if (data_.vertices.empty()) {
    data_.bounds = {};
    return;
  }
  Vector3 low = data_.vertices.front(), high = low;
  for (const Vector3& vertex : data_.vertices) {
    low = Min(low, vertex);
    high = Max(high, vertex);
  }
  data_.bounds = Bounds::FromCorners(low, high);
}

// Sums the cross products of the triangles around each vertex. Their length is twice the
// triangle's area, so large triangles count for more. Vertices at the same place are not merged,
// which keeps the edges of a cube hard.
void Mesh::RecalculateNormals() {
  std::vector<Vector3> normals(data_.vertices.size());
  for (const auto& triangles : data_.submeshes) {
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
      const auto a = static_cast<size_t>(triangles[i]), b = static_cast<size_t>(triangles[i + 1]),
                 c = static_cast<size_t>(triangles[i + 2]);
      // The vertices may have shrunk since the triangles were set.
      if (std::max({a, b, c}) >= normals.size()) continue;
      // Clockwise corners face the viewer in a left-handed space.
      const Vector3 face = Cross(data_.vertices[b] - data_.vertices[a], data_.vertices[c] - data_.vertices[a]);
      normals[a] += face;
      normals[b] += face;
      normals[c] += face;
    }
  }
  for (Vector3& normal : normals) normal = normal.Normalized();
  SetNormals(normals);
}

void Mesh::Upload() {
  stale_ = false;
  const size_t count = data_.vertices.size();
  drawable_ = count > 0;
  for (const auto& triangles : data_.submeshes) {
    for (const int32_t index : triangles) {
      if (index < 0 || static_cast<size_t>(index) >= count) drawable_ = false;
    }
  }
  if (!drawable_) {
    // An empty mesh is skipped without a message; broken indices are logged once per mesh, however
    // often it is drawn.
    if (count > 0 && !reported_) {
      reported_ = true;
      Log::Error("mesh \"{}\" names vertices that it does not have, and is not drawn", name);
    }
    return;
  }
  std::vector<MeshVertex> vertices(count);
  const auto has = [&](const auto& list) { return list.size() == count; };
  const bool skinned = IsSkinned();
  for (size_t i = 0; i < count; ++i) {
    MeshVertex& vertex = vertices[i];
    vertex.position = data_.vertices[i];
    if (has(data_.normals)) vertex.normal = data_.normals[i];
    if (has(data_.colors)) vertex.color = Color32::From(data_.colors[i]);
    if (has(data_.uv)) vertex.uv0 = data_.uv[i];
    if (has(data_.uv2)) vertex.uv1 = data_.uv2[i];
    if (skinned) {
      std::memcpy(vertex.bones, data_.boneWeights[i].bones, 4);
      std::memcpy(vertex.weights, data_.boneWeights[i].weights, sizeof vertex.weights);
    }
  }
  std::vector<uint32_t> indices;
  // One entry more than there are submeshes, so that each length is the difference of two
  // neighbours: submeshes of 6 and 3 indices give 0, 6, 9.
  starts_.clear();
  for (const auto& triangles : data_.submeshes) {
    starts_.push_back(static_cast<uint32_t>(indices.size()));
    indices.insert(indices.end(), triangles.begin(), triangles.end());
  }
  starts_.push_back(static_cast<uint32_t>(indices.size()));

  // The vertex array comes first, because it records the index buffer and the attributes bound
  // after it. Attributes refer to the array buffer bound at the time they are set.
  glBindVertexArray(array_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  constexpr auto kStride = static_cast<GLsizei>(sizeof(MeshVertex));
  VertexAttribute(0, 3, GL_FLOAT, false, kStride, offsetof(MeshVertex, position));
  // The bytes of a colour are scaled, so that 255 arrives as 1. Bone numbers have to stay whole,
  // hence the false further down.
  VertexAttribute(1, 4, GL_UNSIGNED_BYTE, true, kStride, offsetof(MeshVertex, color));
  VertexAttribute(2, 2, GL_FLOAT, false, kStride, offsetof(MeshVertex, uv0));
  VertexAttribute(3, 2, GL_FLOAT, false, kStride, offsetof(MeshVertex, uv1));
  VertexAttribute(4, 3, GL_FLOAT, false, kStride, offsetof(MeshVertex, normal));
  VertexAttribute(5, 4, GL_UNSIGNED_BYTE, false, kStride, offsetof(MeshVertex, bones));
  VertexAttribute(6, 4, GL_FLOAT, false, kStride, offsetof(MeshVertex, weights));
}

// Leaves the vertex array bound for the draw call that follows. Upload binds it too, so only the
// other branch has to.
bool Mesh::Bind() {
  if (!Device::Get()) return false;
  if (stale_ || !array_) {
    Upload();
  } else {
    glBindVertexArray(array_.Get());
  }
  return drawable_;
}

// If it is still drawn after this, Bind uploads again, finds no vertices and returns false.
void Mesh::OnDestroy() {
  data_ = {};
  array_.Reset();
  vertices_.Reset();
  indices_.Reset();
}

// Defaults repeats the submesh = 0 of the declarations, since a pointer to a method does not carry
// default arguments.
void Mesh::Reflect(Class<Mesh>& type) {
  type.Static("Primitive", &Mesh::Primitive)
      .Method("Clone", &Mesh::Clone)
      .Method("Clear", &Mesh::Clear)
      .Property("vertexCount", &Mesh::VertexCount)
      .Property("vertices", &Mesh::Vertices, &Mesh::SetVertices)
      .Property("normals", &Mesh::Normals, &Mesh::SetNormals)
      .Property("colors", &Mesh::Colors, &Mesh::SetColors)
      .Property("uv", &Mesh::Uv, &Mesh::SetUv)
      .Property("uv2", &Mesh::Uv2, &Mesh::SetUv2)
      .Property("subMeshCount", &Mesh::SubMeshCount, &Mesh::SetSubMeshCount)
      .Method("GetTriangles", &Mesh::GetTriangles)
      .Defaults({0})
      .Method("SetTriangles", &Mesh::SetTriangles)
      .Defaults({0})
      .Property("bounds", &Mesh::GetBounds, &Mesh::SetBounds)
      .Method("RecalculateBounds", &Mesh::RecalculateBounds)
      .Method("RecalculateNormals", &Mesh::RecalculateNormals);
}

}  // namespace engine
