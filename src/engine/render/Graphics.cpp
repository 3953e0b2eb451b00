/*
 * Draws full-target blits and line overlays, and answers questions about the device. A blit draws
 * one shared quad at once, under a temporary view. Lines take the queued way instead: Collect adds
 * the overlay when it has something to show, and Draw later builds the vertices from the lines
 * held at that moment. Screen lines wait in the overlay's own list, while the world overlay reads
 * those of DebugLines.
 */
#include "engine/render/Graphics.h"

#include "engine/base/Error.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/render/Device.h"
#include "engine/render/Drawable.h"
#include "engine/render/GeometryBuffer.h"
#include "engine/render/Gl.h"
#include "engine/render/LineOverlay.h"
#include "engine/scene/Application.h"
#include "engine/scene/DebugLines.h"

namespace engine {
namespace {

/// The square that blits cover their target with.
struct BlitQuad {
  // Texture coordinates equal positions, so the picture spans the square exactly once. The
  // triangles 0, 1, 2 and 0, 2, 3 share the diagonal from (0, 0) to (1, 1).
  BlitQuad() {
    const DrawVertex vertices[4] = {{{0, 0, 0}, {255, 255, 255, 255}, {0, 0}, {0, 0}},
                                    {{0, 1, 0}, {255, 255, 255, 255}, {0, 1}, {0, 1}},
                                    {{1, 1, 0}, {255, 255, 255, 255}, {1, 1}, {1, 1}},
                                    {{1, 0, 0}, {255, 255, 255, 255}, {1, 0}, {1, 0}}};
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    geometry.SetVertices(vertices);
    geometry.SetIndices(indices);
  }
  GeometryBuffer geometry;
};

}  // namespace

// A queue with a camera stands for debug lines, one without for screen lines. Adding nothing when
// there are no lines spares an empty draw.
void LineOverlay::Collect(DrawQueue& queue) {
  if (queue.GetCamera()) {
    if (queue.GetCamera() != Camera::Main().Get() || !Application::IsEditor() || DebugLines::Current().empty()) return;
  } else if (screenLines.empty()) {
    return;
  }
  // The highest sorting order in the transparent queue puts the lines after the rest.
  queue.Add(*this, {.sortingOrder = INT32_MAX, .queue = RenderQueue::kTransparent});
}

// Rebuilds the geometry at each call; clearing the vectors keeps their memory for the next one.
// Each line gets two vertices of its own, so the second line has vertices 2 and 3 and the indices
// 2 and 3.
void LineOverlay::Draw(DrawContext& context, int) {
  vertices_.clear();
  indices_.clear();
  const auto add = [&](Vector3 from, Vector3 to, Color color) {
    const Color32 tint = Color32::From(color);
    // The index is taken before its vertex is added, when the size is still that vertex's
    // position.
    indices_.push_back(static_cast<uint32_t>(vertices_.size()));
    vertices_.push_back({from, tint, {}, {}});
    indices_.push_back(static_cast<uint32_t>(vertices_.size()));
    vertices_.push_back({to, tint, {}, {}});
  };
  if (context.GetCamera()) {
    for (const DebugLines::Line& line : DebugLines::Current()) add(line.from, line.to, line.color);
  } else {
    for (const ScreenLine& line : screenLines) add(ToVector3(line.from), ToVector3(line.to), line.color);
  }
  geometry_.SetVertices(vertices_);
  geometry_.SetIndices(indices_);
  DrawCall call;
  call.material = &Material::Default("Sprites/Default");
  call.topology = Topology::Lines;
  call.testDepth = false;
  context.Draw(geometry_, call);
}

// The singleton is found by type, so two overlays of the same class need a wrapper type each.
struct ScreenLineOverlay {
  LineOverlay overlay{DrawStage::Overlay};
};
struct WorldLineOverlay {
  LineOverlay overlay{DrawStage::Cameras};
};

LineOverlay& LineOverlay::Screen() { return Singleton<ScreenLineOverlay>().overlay; }
LineOverlay& LineOverlay::World() { return Singleton<WorldLineOverlay>().overlay; }

bool Graphics::HasDevice() { return Device::Get() != nullptr; }
std::string Graphics::DeviceName() { return Device::Get() ? Device::Get()->Name() : "None"; }
std::string Graphics::DeviceVendor() { return Device::Get() ? Device::Get()->Vendor() : "None"; }
std::string Graphics::DeviceVersion() { return Device::Get() ? Device::Get()->Version() : "None"; }
int Graphics::DeviceMemorySize() { return Device::Get() ? Device::Get()->MemoryMegabytes() : 0; }
int Graphics::DrawCallCount() { return Device::Get() ? Device::Get()->DrawCalls() : 0; }

void Graphics::Finish() {
  if (Device::Get()) glFinish();
}

// The destination becomes the active render texture even without a device, and stays so
// afterwards; only the view is put back.
void Graphics::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination, const Ref<Material>& material,
                    int pass) {
  if (!source) Fail("a blit needs a source texture");
  // Compares the objects themselves, as the two references have different types. A null
  // destination means the screen and skips the test.
  if (destination && source.GetObject() == destination.GetObject()) Fail("a blit cannot draw a texture into itself");
  Device* device = Device::Get();
  RenderTexture::SetActive(destination);
  if (!device) return;
  RenderTexture* target = destination ? destination.Get() : &device->Screen();
  if (target->Width() == 0 || target->Height() == 0) return;
  const ViewState saved = device->View();
  device->UseTarget(target);
  // Keeps what an image effect may read of its camera.
  ViewState view = saved;
  // With no camera transform and a projection of the unit square, the quad's corner (0, 0) lands
  // on one corner of the target and (1, 1) on the opposite one.
  view.view = Matrix4();
  view.projection = OrthographicProjection({0, 0, 1, 1}, -1, 1);
  view.depth = false;
  // A replacement set for the camera must not take the place of the blit's own material.
  view.replacement = nullptr;
  device->SetView(view);
  BlitQuad& quad = Singleton<BlitQuad>();
  DrawCall call;
  call.material = material ? material.Get() : &Material::Default("Hidden/Blit");
  call.texture = source.Get();
  call.testDepth = false;
  device->Draw(quad.geometry, call, pass);
  device->SetView(saved);
}

void Graphics::DrawScreenLine(Vector2 from, Vector2 to, Color color) {
  LineOverlay::Screen().screenLines.push_back({from, to, color});
}

// A function pointer carries no default arguments, so those of Blit are given again here: no
// material and pass -1.
void Graphics::Reflect(Class<Graphics>& type) {
  type.StaticProperty("hasDevice", &Graphics::HasDevice)
      .StaticProperty("graphicsDeviceName", &Graphics::DeviceName)
      .StaticProperty("graphicsDeviceVendor", &Graphics::DeviceVendor)
      .StaticProperty("graphicsDeviceVersion", &Graphics::DeviceVersion)
      .StaticProperty("graphicsMemorySize", &Graphics::DeviceMemorySize)
      .StaticProperty("drawCallCount", &Graphics::DrawCallCount)
      .Static("Finish", &Graphics::Finish)
      .Static("Blit", &Graphics::Blit)
      .Defaults({Value(), -1})
      .Static("DrawScreenLine", &Graphics::DrawScreenLine);
}

}  // namespace engine
