#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/FogMap.h"
#include "engine/render/FogRenderer.h"
#include "engine/scene/Component.h"

namespace vesk {

/// What one revealer uncovers: a circle on the ground plane. The revealer and the effect's list share it, so a
/// revealer that moves while a hand-over is blocked is seen at its new place by the next one.
class FOWFieldData : public engine::Record {
 public:
  static void Reflect(engine::Class<FOWFieldData>& type);

  FOWFieldData() = default;
  FOWFieldData(engine::Vector3 position, float radius);

  engine::Vector3 position;
  float radius = 0;
  float radiusSquare = 0;
};

/// A cell of the fog: `x` counts along the world's x, `y` along its z.
struct FOWMapPos {
  static void Reflect(engine::Class<FOWMapPos>& type);

  int x = 0;
  int y = 0;
  bool operator==(const FOWMapPos&) const = default;
};

/// The fog of war over what a camera shows: it owns the fog map that revealers uncover and the renderer that draws
/// it over the camera's picture, and saves and loads what has been uncovered as PNG images. The first active one in
/// the scene serves the static operations; without an initialised one they answer as if nothing were fogged.
class FogOfWarEffect final : public engine::Component, public engine::ImageEffect {
 public:
  static void Reflect(engine::Class<FogOfWarEffect>& type);

  /// How long the fade from the last mask to the new one takes, and how often the mask is refreshed after it, in
  /// steps of 0.1 at these speeds a second.
  static constexpr float kDispearSpeed = 3;
  static constexpr float kRefreshTextureSpeed = 4;

  /// The registered instance, or the first active one in the scene, which then becomes it.
  static engine::Handle<FogOfWarEffect> Instance();
  static FOWMapPos WorldPositionToFOW(engine::Vector3 position);
  /// (0, 0) to (1, 1) inside the fog's rectangle.
  static engine::Vector2 WorldPositionTo2DLocal(engine::Vector3 position);
  /// Adds the revealer to the list and, unless one is already pending, hands the whole list to the map.
  static void UpdateFOWFieldData(const engine::Ref<FOWFieldData>& data);
  /// The map learns of it at the next hand-over.
  static void ReleaseFOWFieldData(const engine::Ref<FOWFieldData>& data);
  static bool IsVisibleInMap(engine::Vector3 position);

  /// Uncovers a circle for the life of the effect, from the next frame on.
  void RefreshExplorer(engine::Vector3 position, float radius);
  /// Writes what has been uncovered to the persistent folder's "Saves" under `name`, as it stands.
  void SaveData(const std::string& name);
  /// Takes back what `SaveData` wrote; a missing, unreadable or wrong-sized image changes nothing.
  void LoadData(const std::string& name);
  /// Puts together pieces `name`_0 to `name`_(n-1) of the "MapData" folder, n being the length of `pieces`; a
  /// piece's covered pixels overwrite those of the pieces before it, on an empty mask.
  void LoadNewData(const std::string& name, const std::vector<int>& pieces);

  bool IsInitialized() const { return m_IsInitialized; }
  /// None without a map.
  engine::Ref<engine::Texture> FowMaskTexture() const;
  /// None without a minimap shader.
  engine::Ref<engine::Texture> MinimapMask() const;
  const engine::Ref<engine::FogMap>& Map() const { return m_Map; }
  const engine::Ref<engine::FogRenderer>& Renderer() const { return m_Renderer; }

  engine::FogMaskType m_FogMaskType = engine::FogMaskType::AccurateFOV;
  engine::Color m_FogColor = engine::Color::Black();
  float m_XSize = 0;
  float m_ZSize = 0;
  int m_TexWidth = 0;
  int m_TexHeight = 0;
  engine::Vector3 m_CenterPosition;
  float m_HeightRange = 0;
  float m_BlurOffset = 0;
  int m_BlurInteration = 0;
  engine::Ref<engine::Shader> effectShader;
  engine::Ref<engine::Shader> blurShader;
  engine::Ref<engine::Shader> minimapRenderShader;

 private:
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;

  bool Initialize();
  void HandOver();
  engine::Routine RevealNextFrame(engine::Vector3 position, float radius);
  /// The mask image at the path, or none after a warning.
  std::optional<std::vector<engine::Color>> ReadMask(const std::string& path) const;

  engine::Ref<engine::FogMap> m_Map;
  engine::Ref<engine::FogRenderer> m_Renderer;
  bool m_IsInitialized = false;
  bool m_GenerateMinimapMask = false;
  float m_MixTime = 0;
  float m_RefreshTime = 0;
  float m_DeltaX = 0, m_DeltaZ = 0, m_InvDeltaX = 0, m_InvDeltaZ = 0;
  engine::Handle<engine::Camera> m_Camera;
  engine::Vector3 m_BeginPos;
  std::vector<engine::Ref<FOWFieldData>> m_FieldDatas;
  bool m_IsFieldDatasUpdated = false;
};

}  // namespace vesk
