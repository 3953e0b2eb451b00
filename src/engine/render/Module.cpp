/*
 * Connects rendering to the rest of the engine in two steps. RegisterRenderTypes makes the
 * classes, enums and built-in meshes known by name, and InstallRender prepares the device and
 * hooks the work of each frame into the frame loop. There, waiting atlases are asked for in the
 * Layout phase, the cameras and the overlay are drawn in Render, and the picture is shown in
 * Present.
 */
#include "engine/render/Module.h"

#include "engine/content/AssetKind.h"
#include "engine/reflect/Class.h"
#include "engine/render/BuiltInShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/Device.h"
#include "engine/render/FogMap.h"
#include "engine/render/FogRenderer.h"
#include "engine/render/FrameSteps.h"
#include "engine/render/Graphics.h"
#include "engine/render/Lighting.h"
#include "engine/render/LineOverlay.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Pipeline.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/FrameLoop.h"

namespace engine {

// A base that is registered here comes before the types derived from it: Texture before
// RenderTexture, Renderer before MeshRenderer, Ribbon before LineRenderer. Keep that order when
// adding a type.
void RegisterRenderTypes() {
  // Templates name the primitive meshes as "builtin:Cube.mesh", and so on.
  AssetKinds::AddBuiltIn("Quad.mesh", [] { return Ref<Object>(Mesh::Primitive("Quad")); });
  // Goes through Mesh::Primitive, so templates and code that asks for "Plane" directly share one
  // mesh.
  AssetKinds::AddBuiltIn("Plane.mesh", [] { return Ref<Object>(Mesh::Primitive("Plane")); });
  AssetKinds::AddBuiltIn("Cube.mesh", [] { return Ref<Object>(Mesh::Primitive("Cube")); });
  AssetKinds::AddBuiltIn("Sphere.mesh", [] { return Ref<Object>(Mesh::Primitive("Sphere")); });
  // The registered name need not match the C++ one: ClearFlags goes by engine.CameraClearFlags,
  // and WrapMode by engine.TextureWrapMode.
  RegisterEnum<ClearFlags>(
      "engine.CameraClearFlags",
      {{"SolidColor", ClearFlags::SolidColor}, {"Depth", ClearFlags::Depth}, {"Nothing", ClearFlags::Nothing}});
  RegisterEnum<TextureFormat>("engine.TextureFormat",
                              {{"RGBA32", TextureFormat::RGBA32}, {"Alpha8", TextureFormat::Alpha8}});
  RegisterEnum<WrapMode>("engine.TextureWrapMode", {{"Repeat", WrapMode::Repeat}, {"Clamp", WrapMode::Clamp}});
  RegisterEnum<FilterMode>("engine.FilterMode", {{"Point", FilterMode::Point}, {"Bilinear", FilterMode::Bilinear}});
  RegisterEnum<LightType>("engine.LightType", {{"Directional", LightType::Directional}, {"Point", LightType::Point}});
  Register<Shader, Asset>("engine.Shader");
  RegisterEnum<FogMaskType>("engine.FogMaskType", {{"AccurateFOV", FogMaskType::AccurateFOV},
                                                   {"BasicFOV", FogMaskType::BasicFOV},
                                                   {"Circular", FogMaskType::Circular}});
  Register<FogRevealer>("engine.FogRevealer");
  Register<FogMapData, Component>("engine.FogMapData");
  Register<FogMap>("engine.FogMap");
  Register<FogRenderer>("engine.FogRenderer");
  Register<Texture, Asset>("engine.Texture");
  Register<RenderTexture, Texture>("engine.RenderTexture");
  Register<Material, Asset>("engine.Material");
  Register<Mesh, Asset>("engine.Mesh");
  Register<Sprite, Asset>("engine.Sprite");
  Register<SpriteAtlas, Asset>("engine.SpriteAtlas");
  Register<Camera, Component>("engine.Camera");
  Register<Light, Component>("engine.Light");
  // Only a base for the renderers below, which are the ones to be created; the same goes for
  // Ribbon.
  Register<Renderer, Component>("engine.Renderer").NotConstructible();
  Register<MeshFilter, Component>("engine.MeshFilter");
  Register<MeshRenderer, Renderer>("engine.MeshRenderer");
  Register<SkinnedMeshRenderer, Renderer>("engine.SkinnedMeshRenderer");
  Register<SpriteRenderer, Renderer>("engine.SpriteRenderer");
  Register<Ribbon, Renderer>("engine.Ribbon").NotConstructible();
  Register<LineRenderer, Ribbon>("engine.LineRenderer");
  Register<TrailRenderer, Ribbon>("engine.TrailRenderer");
  Register<Projector, Component>("engine.Projector");
  Register<Graphics>("engine.Graphics");
  Register<ScreenCapture>("engine.ScreenCapture");
  Register<RenderSettings>("engine.RenderSettings");
  Register<QualitySettings>("engine.QualitySettings");
  AddRenderAssetKinds();
}

void InstallRender() {
  AddBuiltInShaders();
  Device::Install();
  // The results are dropped: these calls are here so that both overlays are set up before the
  // first frame.
  LineOverlay::Screen();
  LineOverlay::World();
  FrameLoop::Add(Phase::Layout, &SpriteAtlas::AskForWaitingAtlases);
  FrameLoop::Add(Phase::Render, &Pipeline::RenderFrame);
  // The order matters. Captures are written while the finished picture is still at hand, since
  // presenting may give it up. The screen lines are cleared last, after the Render phase has had
  // its chance to draw them, so a line lasts one frame and has to be added again for the next.
  FrameLoop::Add(Phase::Present, [] {
    WritePendingCaptures();
    Pipeline::Present();
    LineOverlay::Screen().screenLines.clear();
  });
}

}  // namespace engine
