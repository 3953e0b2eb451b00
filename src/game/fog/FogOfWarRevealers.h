#pragma once

#include "game/fog/FogOfWarEffect.h"

namespace vesk {

/// Uncovers the fog within `radius` around its object as it moves, telling the fog only when it enters another cell.
class FogOfWarExplorer final : public engine::Component {
 public:
  static void Reflect(engine::Class<FogOfWarExplorer>& type);

  float radius = 0;

 private:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  engine::Vector3 m_OriginPosition;
  FOWMapPos m_FowMapPos;
  engine::Ref<FOWFieldData> m_FieldData;
  bool m_IsInitialized = false;
};

/// Shows its object's children only while its position lies in an uncovered cell; it asks every 0.3 s.
class FogOfWarStalker final : public engine::Component {
 public:
  static void Reflect(engine::Class<FogOfWarStalker>& type);

  static constexpr float kRequestSeconds = 0.3f;

  bool Visible() const { return m_Visible; }

 private:
  void FixedUpdate() override;

  float m_RequestTime = 0;
  bool m_Visible = true;
};

}  // namespace vesk
