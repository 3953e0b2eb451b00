/*
 * Draws fog of war over the camera's image and answers whether a world position is visible in it.
 * Field data registered through the static functions is handed to the fog map as revealers;
 * FixedUpdate then asks the map for a fresh mask and drives the fade, and OnRenderImage gives that
 * mask to the renderer. The map's colors can also be saved as a PNG and loaded back, whole or
 * merged from pieces. All of it depends on Initialize having succeeded in Awake: until then the
 * static functions give neutral answers, loading and saving do nothing, and the camera image
 * passes through unchanged.
 */
#include "game/fog/FogOfWarEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/content/ImageCodec.h"
#include "engine/reflect/Class.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace vesk {

namespace {

using engine::Color;
using engine::Log;
using engine::Ref;
using engine::Vector3;

// Logged for a missing folder, a missing file and a file that cannot be read alike.
constexpr char kMissing[] = "[Murkel] Directory does not exist! Savegame could not be loaded.";
/// Both the fade and the pause between refreshes end at this value.
constexpr float kStepEnd = 0.1f;

struct Current {
  engine::Handle<FogOfWarEffect> instance;
};

Current& Registered() { return engine::Singleton<Current>(); }

/// The instance when it is initialised, else none.
FogOfWarEffect* Ready() {
  // The flag matters as well as the handle, since Instance can find an object whose Awake has not
  // run or whose Initialize failed, and that one has no map.
  const engine::Handle<FogOfWarEffect> effect = FogOfWarEffect::Instance();
  return effect && effect->IsInitialized() ? effect.Get() : nullptr;
}

std::string SavesFolder() { return engine::Application::PersistentFolder() + "/Saves"; }

}  // namespace

void FOWFieldData::Reflect(engine::Class<FOWFieldData>& type) {
  type.Constructor<Vector3, float>()
      .Field("position", &FOWFieldData::position)
      .Field("radius", &FOWFieldData::radius)
      .Field("radiusSquare", &FOWFieldData::radiusSquare);
}

// The square is derived once, here: a radius of 3 gives 9. Writing the radius afterwards does not
// refresh it.
FOWFieldData::FOWFieldData(Vector3 position, float radius)
    : position(position), radius(radius), radiusSquare(radius * radius) {}

void FOWMapPos::Reflect(engine::Class<FOWMapPos>& type) {
  type.Constructor([](int x, int y) { return FOWMapPos{x, y}; }).Field("x", &FOWMapPos::x).Field("y", &FOWMapPos::y);
}

void FogOfWarEffect::Reflect(engine::Class<FogOfWarEffect>& type) {
  using E = FogOfWarEffect;
  type.StaticProperty("Instance", &E::Instance)
      .Static("WorldPositionToFOW", &E::WorldPositionToFOW)
      .Static("WorldPositionTo2DLocal", &E::WorldPositionTo2DLocal)
      .Static("UpdateFOWFieldData", &E::UpdateFOWFieldData)
      .Static("ReleaseFOWFieldData", &E::ReleaseFOWFieldData)
      .Static("IsVisibleInMap", &E::IsVisibleInMap)
      .Field("m_FogMaskType", &E::m_FogMaskType)
      .Field("m_FogColor", &E::m_FogColor)
      .Field("m_XSize", &E::m_XSize)
      .Field("m_ZSize", &E::m_ZSize)
      .Field("m_TexWidth", &E::m_TexWidth)
      .Field("m_TexHeight", &E::m_TexHeight)
      .Field("m_CenterPosition", &E::m_CenterPosition)
      .Field("m_HeightRange", &E::m_HeightRange)
      .Field("m_BlurOffset", &E::m_BlurOffset)
      .Field("m_BlurInteration", &E::m_BlurInteration)
      .Field("effectShader", &E::effectShader)
      .Field("blurShader", &E::blurShader)
      .Field("minimapRenderShader", &E::minimapRenderShader)
      .Property("fogMaskType", [](const E& effect) { return effect.m_FogMaskType; })
      .Property("fogColor", [](const E& effect) { return effect.m_FogColor; })
      .Property("xSize", [](const E& effect) { return effect.m_XSize; })
      .Property("zSize", [](const E& effect) { return effect.m_ZSize; })
      .Property("texWidth", [](const E& effect) { return effect.m_TexWidth; })
      .Property("texHeight", [](const E& effect) { return effect.m_TexHeight; })
      .Property("centerPosition", [](const E& effect) { return effect.m_CenterPosition; })
      .Property("heightRange", [](const E& effect) { return effect.m_HeightRange; })
      .Property("fowMaskTexture", &E::FowMaskTexture)
      .Property("minimapMask", &E::MinimapMask)
      .Method("RefreshExplorer", &E::RefreshExplorer)
      .Method("SaveData", &E::SaveData)
      .Method("LoadData", &E::LoadData)
      .Method("LoadNewData", &E::LoadNewData);
}

engine::Handle<FogOfWarEffect> FogOfWarEffect::Instance() {
  Current& current = Registered();
  // The scene is searched only while no instance is held; OnDestroy empties the handle, so the
  // next call searches again.
  if (!current.instance) current.instance = engine::SceneObject::FindObjectOfType<FogOfWarEffect>();
  return current.instance;
}

FOWMapPos FogOfWarEffect::WorldPositionToFOW(Vector3 position) {
  const FogOfWarEffect* effect = Ready();
  if (!effect) return {};
  // Flooring, not truncation, keeps positions just outside the near edge out of cell 0. With a
  // size of 100, 50 cells and the center at 0, the corner is -50 and the inverse cell size 0.5: x
  // = 49 gives 49.5 and cell 49, x = -51 gives -0.5 and cell -1. Nothing is clamped, so callers
  // can get cells outside the map.
  return {engine::FloorToInt((position.x - effect->m_BeginPos.x) * effect->m_InvDeltaX),
          engine::FloorToInt((position.z - effect->m_BeginPos.z) * effect->m_InvDeltaZ)};
}

engine::Vector2 FogOfWarEffect::WorldPositionTo2DLocal(Vector3 position) {
  const FogOfWarEffect* effect = Ready();
  if (!effect) return {};
  // A fraction of the map's extent, with world z as the second component: 0 at the corner, 0.5 at
  // the center, 1 at the far edge, and beyond that range outside the map.
  return {(position.x - effect->m_BeginPos.x) / effect->m_XSize, (position.z - effect->m_BeginPos.z) / effect->m_ZSize};
}

void FogOfWarEffect::UpdateFOWFieldData(const Ref<FOWFieldData>& data) {
  FogOfWarEffect* effect = Ready();
  if (!effect || !data) return;
  auto& list = effect->m_FieldDatas;
  // Callers may pass the same object again and again, for instance after moving it; it is listed
  // once.
  if (std::find(list.begin(), list.end(), data) == list.end()) list.push_back(data);
  // The first call after a changed mask hands over the whole list; later calls only add to it. If
  // three units report in turn, the first one's call passes everything listed so far, and what the
  // other two bring waits until FixedUpdate or RevealNextFrame lowers the flag.
  if (!effect->m_IsFieldDatasUpdated) effect->HandOver();
}

void FogOfWarEffect::ReleaseFOWFieldData(const Ref<FOWFieldData>& data) {
  FogOfWarEffect* effect = Ready();
  if (!effect || !data) return;
  // Only the list changes here; the map keeps the revealers it was last given until the next
  // HandOver.
  std::erase(effect->m_FieldDatas, data);
}

bool FogOfWarEffect::IsVisibleInMap(Vector3 position) {
  const FogOfWarEffect* effect = Ready();
  // Without a working fog nothing counts as hidden.
  if (!effect) return true;
  const FOWMapPos cell = WorldPositionToFOW(position);
  return effect->m_Map->IsVisible(cell.x, cell.y);
}

// Builds plain revealers from the shared data's present positions and radii, so later changes to
// that data reach the map only through another hand-over.
void FogOfWarEffect::HandOver() {
  std::vector<engine::FogRevealer> revealers;
  revealers.reserve(m_FieldDatas.size());
  for (const Ref<FOWFieldData>& data : m_FieldDatas) revealers.push_back({data->position, data->radius});
  m_Map->SetRevealers(std::move(revealers));
  m_IsFieldDatasUpdated = true;
}

Ref<engine::Texture> FogOfWarEffect::FowMaskTexture() const { return m_Map ? m_Map->MaskTexture() : nullptr; }

Ref<engine::Texture> FogOfWarEffect::MinimapMask() const {
  if (!m_Renderer || !m_GenerateMinimapMask) return nullptr;
  return m_Renderer->MinimapMask();
}

void FogOfWarEffect::Awake() { m_IsInitialized = Initialize(); }

bool FogOfWarEffect::Initialize() {
  // The sizes are checked before the divisions below, which need them above zero. The blur and
  // minimap shaders are not required here.
  if (m_XSize <= 0 || m_ZSize <= 0 || m_TexWidth <= 0 || m_TexHeight <= 0 || !effectShader ||
      !effectShader->IsSupported())
    return false;
  m_Camera = GetComponent<engine::Camera>();
  if (!m_Camera) return false;
  m_Camera->depthTexture = true;

  m_DeltaX = m_XSize / static_cast<float>(m_TexWidth);
  m_DeltaZ = m_ZSize / static_cast<float>(m_TexHeight);
  m_InvDeltaX = 1 / m_DeltaX;
  m_InvDeltaZ = 1 / m_DeltaZ;
  // The map's corner with the lowest x and z, at the center's height. The map is built from this
  // corner, the renderer from the center.
  m_BeginPos = m_CenterPosition - Vector3{m_XSize / 2, 0, m_ZSize / 2};

  m_Renderer = engine::New<engine::FogRenderer>(effectShader, blurShader, minimapRenderShader, m_CenterPosition,
                                                m_XSize, m_ZSize, m_FogColor, m_BlurOffset, m_BlurInteration);
  m_Map =
      engine::New<engine::FogMap>(m_FogMaskType, m_BeginPos, m_XSize, m_ZSize, m_TexWidth, m_TexHeight, m_HeightRange);
  // Map data stored on the same object takes precedence; it is generated only when there is none.
  if (const auto data = GetComponent<engine::FogMapData>()) {
    m_Map->SetMapData(*data);
  } else {
    m_Map->GenerateMapData();
  }
  m_GenerateMinimapMask = static_cast<bool>(minimapRenderShader);
  return true;
}

void FogOfWarEffect::FixedUpdate() {
  if (!m_IsInitialized) return;
  const float dt = engine::Time::FixedDeltaTime();
  // One branch runs per fixed step: first the fade, then the pause, then a request for a new mask.
  // With an increment of 0.04 the fade takes the values 0.04, 0.08 and 0.12, so the last one may
  // pass the end value.
  if (m_MixTime < kStepEnd) {
    m_MixTime += dt * kDispearSpeed;
    m_Renderer->SetFade(m_MixTime);
  } else if (m_RefreshTime < kStepEnd) {
    m_RefreshTime += dt * kRefreshTextureSpeed;
  } else {
    m_RefreshTime = 0;
    // When the map reports no new texture, the fade stays finished and only the pause starts over.
    // When it does, the fade restarts from 0 and the lowered flag lets the next UpdateFOWFieldData
    // hand over revealers.
    if (m_Map->RefreshTexture()) {
      m_Renderer->SetFade(0);
      m_MixTime = 0;
      m_IsFieldDatasUpdated = false;
    }
  }
}

void FogOfWarEffect::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
  const Ref<engine::Texture> from(&source);
  const Ref<engine::RenderTexture> to(&destination);
  if (m_IsInitialized && m_Camera) {
    m_Renderer->RenderFogOfWar(*m_Camera, m_Map->MaskTexture(), from, to);
  } else {
    // The destination still has to be filled when the fog is off, so the source is copied as it
    // is.
    engine::Graphics::Blit(from, to);
  }
}

void FogOfWarEffect::OnDestroy() {
  // Another instance may be the registered one, and its entry must survive this object's end.
  if (Registered().instance.Get() == this) Registered().instance = {};
  if (m_Renderer) m_Renderer->Release();
  if (m_Map) m_Map->Release();
  m_Renderer = nullptr;
  m_Map = nullptr;
  m_FieldDatas.clear();
  m_IsInitialized = false;
}

void FogOfWarEffect::RefreshExplorer(Vector3 position, float radius) {
  StartRoutine(RevealNextFrame(position, radius));
}

// The arguments are taken by value because the body resumes a frame after the caller has returned.
// Lowering the flag first makes the update hand over at once instead of waiting for the next
// changed mask.
engine::Routine FogOfWarEffect::RevealNextFrame(Vector3 position, float radius) {
  co_await engine::NextFrame();
  m_IsFieldDatasUpdated = false;
  UpdateFOWFieldData(engine::New<FOWFieldData>(position, radius));
}

void FogOfWarEffect::SaveData(const std::string& name) {
  if (!m_IsInitialized) return;
  const std::optional<std::string> path = engine::Confine(SavesFolder(), name);
  if (!path) {
    Log::Warning("the fog's save name \"{}\" leads out of its folder; nothing is saved", name);
    return;
  }
  engine::Bitmap image{.width = m_TexWidth, .height = m_TexHeight};
  const std::vector<Color>& colors = m_Map->ColorBuffer();
  image.pixels.resize(static_cast<size_t>(m_TexWidth) * static_cast<size_t>(m_TexHeight), engine::Color32{0, 0, 0, 0});
  // Pixels beyond the end of the color buffer stay fully transparent.
  for (size_t i = 0; i < image.pixels.size() && i < colors.size(); ++i)
    image.pixels[i] = engine::Color32::From(colors[i]);
  engine::CreateFolder(SavesFolder());
  engine::WriteFile(*path, engine::EncodePng(image));
  Log::Info("File saved to: " + SavesFolder() + "/" + name);
}

// Gives colors only for an image of exactly the fog's texture size; any failure is logged and
// returns none, so callers can index the result by the fog's own pixel count.
std::optional<std::vector<Color>> FogOfWarEffect::ReadMask(const std::string& path) const {
  const std::optional<std::string> bytes = engine::TryReadFile(path);
  if (!bytes) {
    Log::Warning(kMissing);
    return std::nullopt;
  }
  engine::Bitmap image;
  try {
    image = engine::DecodeImage(*bytes);
  } catch (const std::exception& error) {
    Log::Warning("the fog mask {} is no image ({}); it is passed over", engine::FileName(path), error.what());
    return std::nullopt;
  }
  if (image.width != m_TexWidth || image.height != m_TexHeight) {
    Log::Warning("the fog mask {} has {} by {} pixels, the fog {} by {}; it is passed over", engine::FileName(path),
                 image.width, image.height, m_TexWidth, m_TexHeight);
    return std::nullopt;
  }
  std::vector<Color> colors(image.pixels.size());
  std::transform(image.pixels.begin(), image.pixels.end(), colors.begin(),
                 [](engine::Color32 pixel) { return pixel.ToColor(); });
  return colors;
}

void FogOfWarEffect::LoadData(const std::string& name) {
  if (!m_IsInitialized) return;
  const std::optional<std::string> path = engine::Confine(SavesFolder(), name);
  if (!path) {
    Log::Warning("the fog's save name \"{}\" leads out of its folder; nothing is loaded", name);
    return;
  }
  if (!engine::FolderExists(SavesFolder()) || !engine::FileExists(*path)) {
    Log::Warning(kMissing);
    return;
  }
  // A mask that was refused leaves the map's present colors untouched.
  if (std::optional<std::vector<Color>> colors = ReadMask(*path)) m_Map->SetColorBuffer(std::move(*colors));
}

void FogOfWarEffect::LoadNewData(const std::string& name, const std::vector<int>& pieces) {
  if (!m_IsInitialized) return;
  // The pieces come with the game; a download may place newer ones in the persistent folder.
  const std::string roots[] = {engine::Application::PersistentFolder() + "/MapData",
                               engine::Application::ReadOnlyFolder() + "/MapData"};
  std::vector<std::string> paths;
  // Files are numbered by place in the list, from 0: three entries for "a" give a_0, a_1 and a_2.
  // All paths are settled before any file is read, so a refused name leaves the map as it was.
  for (size_t piece = 0; piece < pieces.size(); ++piece) {
    const std::string file = name + "_" + std::to_string(piece);
    const std::optional<std::string> confined = engine::Confine(roots[0], file);
    if (!confined) {
      Log::Warning("the fog's piece name \"{}\" leads out of its folder; nothing is loaded", name);
      return;
    }
    std::string path = *confined;
    if (!engine::FileExists(path)) path = *engine::Confine(roots[1], file);
    paths.push_back(std::move(path));
  }
  std::vector<Color> buffer(static_cast<size_t>(m_TexWidth) * static_cast<size_t>(m_TexHeight), Color::Clear());
  for (const std::string& path : paths) {
    const std::optional<std::vector<Color>> colors = ReadMask(path);
    // A missing or unfit piece is skipped and the others still count. If none can be read, or the
    // list is empty, the map receives an entirely clear buffer.
    if (!colors) continue;
    for (size_t i = 0; i < buffer.size(); ++i) {
      // Clear pixels never overwrite, so pieces add up, and where two overlap the later one wins:
      // red in piece 0 stays red under a clear pixel of piece 1 but turns blue under a blue one.
      if ((*colors)[i] != Color::Clear()) buffer[i] = (*colors)[i];
    }
  }
  m_Map->SetColorBuffer(std::move(buffer));
}

}  // namespace vesk
