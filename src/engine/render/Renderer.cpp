/*
 * Holds what all renderers share: the list of materials and the way into a camera's draw queue.
 * Shared and own materials live in the same list, where MakeOwn swaps an entry for a copy, so
 * SharedMaterial returns that copy from then on. Collect queues the parts and notes the frame,
 * from which IsVisible answers.
 */
#include "engine/render/Renderer.h"

#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

Ref<Material> Renderer::SharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }

// Replaces the first entry only; further materials stay.
void Renderer::SetSharedMaterial(Ref<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
  } else {
    materials_.front() = std::move(material);
  }
}

// `ownerId_` marks the copy as this renderer's, so a second call returns at once and changes made
// to the copy last. A copy that belongs to another renderer is cloned again. An empty entry gets a
// clone of the default, which itself stays unchanged for the others that use it.
void Renderer::MakeOwn(Ref<Material>& material) const {
  if (material && material->ownerId_ == InstanceId()) return;
  material = material ? material->Clone() : Material::Default(DefaultShader()).Clone();
  material->ownerId_ = InstanceId();
}

Material& Renderer::GetMaterial() {
  // Adds an empty slot for MakeOwn to fill. GetMaterials adds none, so its list may be empty.
  if (materials_.empty()) materials_.emplace_back();
  MakeOwn(materials_.front());
  return *materials_.front();
}

const std::vector<Ref<Material>>& Renderer::GetMaterials() {
  for (Ref<Material>& material : materials_) MakeOwn(material);
  return materials_;
}

// The frame before counts too, as the cameras may not have drawn yet in this one. Seen in frame
// 41, it is visible in 41 and 42 but not in 43.
bool Renderer::IsVisible() const { return seenInFrame_ >= Time::FrameCount() - 1; }

void Renderer::OnEnable() { StartDrawing(DrawStage::Cameras); }
void Renderer::OnDisable() { StopDrawing(); }

void Renderer::Collect(DrawQueue& queue) {
  // The layer is tested first because GetBounds can be costly; a Ribbon gathers its points anew
  // for it.
  if (!queue.Sees(GetSceneObject().Layer())) return;
  const Bounds bounds = GetBounds();
  if (!queue.Sees(bounds)) return;
  seenInFrame_ = Time::FrameCount();
  const int parts = PartCount();
  // The parts share one position and sorting order, so only the queue of their materials can tell
  // them apart.
  for (int part = 0; part < parts; ++part) {
    const Material* material = PartMaterial(part);
    queue.Add(*this,
              {.sortingOrder = sortingOrder,
               .queue = material ? material->Queue() : RenderQueue::kGeometry,
               .position = bounds.center},
              part);
  }
}

int Renderer::PartCount() const { return std::max<int>(1, static_cast<int>(materials_.size())); }

// Never null: a part out of range and an empty entry both get the default material.
const Material* Renderer::MaterialOf(int part) const {
  if (part >= 0 && static_cast<size_t>(part) < materials_.size() && materials_[static_cast<size_t>(part)])
    return materials_[static_cast<size_t>(part)].Get();
  return &Material::Default(DefaultShader());
}

// Reading "material" or "materials" makes the copies, hence their getters take a renderer that is
// not const. Writing either sets the shared list without copying.
void Renderer::Reflect(Class<Renderer>& type) {
  type.Property("sharedMaterial", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial)
      .Property(
          "sharedMaterials", [](const Renderer& renderer) { return renderer.SharedMaterials(); },
          &Renderer::SetSharedMaterials)
      .Stored()
      .Property(
          "material", [](Renderer& renderer) { return Ref<Material>(renderer.GetMaterial()); },
          [](Renderer& renderer, Ref<Material> material) { renderer.SetSharedMaterial(std::move(material)); })
      .Property(
          "materials", [](Renderer& renderer) { return renderer.GetMaterials(); },
          [](Renderer& renderer, std::vector<Ref<Material>> materials) {
            renderer.SetSharedMaterials(std::move(materials));
          })
      .Property("bounds", &Renderer::GetBounds)
      .Property("isVisible", &Renderer::IsVisible)
      .Field("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace engine
