/*
 * Two components tie scene objects to the fog: one reports the circle its object uncovers, the
 * other switches its object's children on and off by asking whether its own place is uncovered.
 * Both go through the fog effect's static operations and never refer to each other. The revealer
 * keeps one shared record for its whole life, rewrites it in place and hands it in again on
 * entering a new cell, then withdraws it when destroyed.
 */
#include "game/fog/FogOfWarRevealers.h"

#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace vesk {

void FogOfWarExplorer::Reflect(engine::Class<FogOfWarExplorer>& type) {
  type.Field("radius", &FogOfWarExplorer::radius);
}

void FogOfWarExplorer::Start() { m_FieldData = engine::New<FOWFieldData>(GetTransform().Position(), radius); }

void FogOfWarExplorer::Update() {
  if (radius <= 0 || !m_FieldData) return;
  const engine::Vector3 position = GetTransform().Position();
  // The first report does not wait for a move, so that a revealer placed where the last position is taken to be
  // still uncovers its ground.
  if (m_IsInitialized && position == m_OriginPosition) return;
  // Stored before the cell test, so an object that moved within its cell and then rests is stopped
  // by the cheaper position test from the next frame on.
  m_OriginPosition = position;
  const FOWMapPos cell = FogOfWarEffect::WorldPositionToFOW(position);
  if (m_IsInitialized && cell == m_FowMapPos) return;
  m_FowMapPos = cell;
  m_IsInitialized = true;
  // The record may already be in the effect's list, so these writes change what the next hand-over
  // sees. Radius and square are written together to keep them in step: a radius of 3 gives 9.
  m_FieldData->position = position;
  m_FieldData->radius = radius;
  m_FieldData->radiusSquare = radius * radius;
  FogOfWarEffect::UpdateFOWFieldData(m_FieldData);
}

void FogOfWarExplorer::OnDestroy() {
  if (m_FieldData) FogOfWarEffect::ReleaseFOWFieldData(m_FieldData);
  m_FieldData = nullptr;
}

void FogOfWarStalker::Reflect(engine::Class<FogOfWarStalker>& type) {
  type.Property("m_Visible", &FogOfWarStalker::Visible);
}

void FogOfWarStalker::FixedUpdate() {
  m_RequestTime += engine::Time::FixedDeltaTime();
  if (m_RequestTime <= kRequestSeconds) return;
  // Restarts from zero instead of carrying the excess over: with fixed steps of 0.25 s the query
  // runs on the second step, at 0.5 s, and the 0.2 s beyond the limit are dropped.
  m_RequestTime = 0;
  const bool visible = FogOfWarEffect::IsVisibleInMap(GetTransform().Position());
  if (visible == m_Visible) return;
  m_Visible = visible;
  engine::Transform& transform = GetTransform();
  // Only the direct children are switched. The object itself stays active because this component
  // sits on it and has to keep asking.
  for (int i = 0; i < transform.ChildCount(); ++i) transform.GetChild(i).GetSceneObject().SetActive(visible);
}

}  // namespace vesk
