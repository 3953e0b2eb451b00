/*
 * Draws the mesh of a neighbouring MeshFilter, looking it up at each call, so that a changed or
 * missing filter takes effect at once.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Mesh* MeshRenderer::GetMesh() const {
  const Handle<MeshFilter> filter = GetComponent<MeshFilter>();
  return filter && filter->mesh ? filter->mesh.Get() : nullptr;
}

// Without a mesh this is an empty box at the object's position.
Bounds MeshRenderer::GetBounds() {
  const Mesh* mesh = GetMesh();
  if (!mesh) return {GetTransform().Position(), {}};
  return mesh->GetBounds().Transformed(GetTransform().LocalToWorld());
}

void MeshRenderer::Draw(DrawContext& context, int part) {
  Mesh* mesh = GetMesh();
  if (!mesh) return;
  DrawCall call;
  call.material = MaterialOf(part);
  call.model = GetTransform().LocalToWorld();
  // With two submeshes, parts 0, 1 and 2 draw submeshes 0, 1 and 1.
  context.Draw(*mesh, std::min(part, mesh->SubMeshCount() - 1), call);
}

void MeshFilter::Reflect(Class<MeshFilter>& type) {
  type.Field("sharedMesh", &MeshFilter::mesh)
      .Property(
          "mesh", [](MeshFilter& filter) { return filter.mesh; },
          [](MeshFilter& filter, Ref<Mesh> mesh) { filter.mesh = std::move(mesh); });
}

void MeshRenderer::Reflect(Class<MeshRenderer>&) {}

}  // namespace engine
