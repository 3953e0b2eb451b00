/*
 * Timed scene changes run on frame countdowns: a trigger waits, draws a random work time and fires
 * the groups registered under its id; a group applies its change, counts down `rebackTime` and
 * returns to rest. Items hand their object and renderers to their groups in Awake, which must come
 * before a group can take effect, since the rest values are stored there. The trigger's pool
 * refers to the same group instances that the items advance. The grass component works on its own
 * and swings a texture scale back and forth.
 */
#include "game/scenefx/SceneEvents.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Singleton.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace vesk {

namespace {

using engine::Color;
using engine::Vector4;

struct CurrentTrigger {
  engine::Handle<SceneEventConfigTrigger> trigger;
};

// The latest trigger to run Awake, held in one shared slot that Awake fills and OnDestroy empties.
CurrentTrigger& Current() { return engine::Singleton<CurrentTrigger>(); }

constexpr Vector4 Mix(Vector4 from, Vector4 to, float t) {
  return {engine::LerpUnclamped(from.x, to.x, t), engine::LerpUnclamped(from.y, to.y, t),
          engine::LerpUnclamped(from.z, to.z, t), engine::LerpUnclamped(from.w, to.w, t)};
}

/// Four numbers separated by ",", or none.
std::optional<Vector4> ParseFour(std::string_view text) {
  float parts[4];
  for (int i = 0; i < 4; ++i) {
    // The last part takes whatever remains, as npos makes substr run to the end. With "1,2,3" the
    // third round finds no comma and the result is empty.
    const size_t comma = i < 3 ? text.find(',') : std::string_view::npos;
    if (i < 3 && comma == std::string_view::npos) return std::nullopt;
    const std::optional<float> number = engine::ParseFloat(text.substr(0, comma));
    if (!number) return std::nullopt;
    parts[i] = *number;
    if (i < 3) text.remove_prefix(comma + 1);
  }
  return Vector4{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace

void SceneEventGroup::Reflect(engine::Class<SceneEventGroup>& type) {
  using G = SceneEventGroup;
  type.Field("id", &G::id)
      .Field("mode", &G::mode)
      .Field("m_type", &G::m_type)
      .Field("tween", &G::tween)
      .Field("key", &G::key)
      .Field("value", &G::value)
      .Field("rebackTime", &G::rebackTime)
      .Field("tweenTime", &G::tweenTime)
      .Property("m_curTime", [](const G& group) { return group.m_curTime; })
      .Property("cur_tweenTime", [](const G& group) { return group.cur_tweenTime; })
      .Property("tween_dir", [](const G& group) { return group.tween_dir; })
      .Method("Init", &G::Init)
      .Method("EventStart", &G::EventStart)
      .Method("EventEnd", &G::EventEnd)
      .Method("Update", &G::Update);
}

void SceneEventGroup::Init(engine::Handle<engine::SceneObject> object,
                           std::vector<engine::Handle<engine::MeshRenderer>> renders) {
  m_obj = object;
  m_renders = std::move(renders);
  // With `save` true a shader group just reads its rest values, while a visibility group is
  // switched at once: ObjVisibleTrue starts hidden and ObjVisibleFalse starts shown.
  EventStart(true);
}

// A tween of no time would never run, so the change would never be made: it is made at once instead.
bool SceneEventGroup::Tweens() const { return tween && tweenTime > 0; }

bool SceneEventGroup::ChangesShader() const {
  return mode == SceneEventMode::ShaderValue && !key.empty() && !value.empty() && !m_renders.empty();
}

// The rest value is stored in the form of each data type, whatever `m_type` is, so Apply can pick
// the array it needs. A missing renderer gets default values and keeps its slot, so an index means
// the same renderer here and in `m_renders`.
void SceneEventGroup::Store(size_t i) {
  const engine::Handle<engine::MeshRenderer>& renderer = m_renders[i];
  const engine::Material* material = renderer ? &renderer->GetMaterial() : nullptr;
  const Vector4 rest = material ? material->GetVector(key) : Vector4{};
  m_shader_float.resize(m_renders.size());
  m_shader_int.resize(m_renders.size());
  m_shader_vec4.resize(m_renders.size());
  m_shader_color.resize(m_renders.size());
  m_shader_float[i] = rest.x;
  m_shader_int[i] = engine::TruncateToInt(rest.x);
  m_shader_vec4[i] = rest;
  m_shader_color[i] = material ? material->GetColor(key) : Color{};
}

void SceneEventGroup::EventStart(bool save) {
  tween_dir = true;
  if (mode != SceneEventMode::ShaderValue) {
    if (m_obj) m_obj->SetActive(mode == SceneEventMode::ObjVisibleFalse);
    return;
  }
  if (!ChangesShader()) return;
  if (save) {
    for (size_t i = 0; i < m_renders.size(); ++i) Store(i);
  } else if (Tweens()) {
    // Starts the way back without touching the materials; Update moves them, reading a true
    // `tween_dir` as from target to rest.
    cur_tweenTime = tweenTime;
  } else {
    for (size_t i = 0; i < m_renders.size(); ++i) Apply(i, 0);
  }
}

bool SceneEventGroup::ParseTarget() {
  switch (m_type) {
    case ShaderDataType::Float:
      // The comma expression assigns first and then yields true. A failed parse leaves the earlier
      // target in place and falls out to the warning.
      if (const auto number = engine::ParseFloat(value)) return m_target_float = *number, true;
      break;
    case ShaderDataType::Int:
      if (const auto number = engine::ParseInt(value)) return m_target_int = *number, true;
      break;
    case ShaderDataType::Vector4:
      if (const auto four = ParseFour(value)) return m_target_vec4 = *four, true;
      break;
    case ShaderDataType::Color:
      if (const auto four = ParseFour(value)) return m_target_color = {four->x, four->y, four->z, four->w}, true;
      break;
  }
  engine::Log::Warning("the scene event {} cannot read \"{}\" as the value of {}; the group is passed over", id, value,
                       key);
  return false;
}

void SceneEventGroup::EventEnd() {
  // Init sets `m_obj`, so a group whose item has not run Awake yet does nothing here.
  if (!m_obj) return;
  if (mode != SceneEventMode::ShaderValue) {
    tween_dir = false;
    m_curTime = rebackTime;
    m_obj->SetActive(mode == SceneEventMode::ObjVisibleTrue);
    return;
  }
  // Parsing comes before the state changes, so an unreadable `value` neither starts a countdown
  // nor disturbs one already running. A successful firing during a running event restarts the
  // countdown and the tween.
  if (!ChangesShader() || !ParseTarget()) return;
  tween_dir = false;
  m_curTime = rebackTime;
  if (Tweens()) {
    cur_tweenTime = tweenTime;
  } else {
    for (size_t i = 0; i < m_renders.size(); ++i) Apply(i, 1);
  }
}

void SceneEventGroup::Apply(size_t i, float t) {
  const engine::Handle<engine::MeshRenderer>& renderer = m_renders[i];
  // The arrays stay empty if the group had no key, value or renderers at Init, so the index is
  // checked before rest values are read.
  if (!renderer || i >= m_shader_vec4.size()) return;
  engine::Material& material = renderer->GetMaterial();
  switch (m_type) {
    case ShaderDataType::Float:
      material.SetFloat(key, engine::LerpUnclamped(m_shader_float[i], m_target_float, t));
      break;
    case ShaderDataType::Int:
      // Truncated after mixing, so the property moves in whole steps: from 0 to 5 at t = 0.5 gives
      // 2.5, which is set as 2.
      material.SetInt(key, engine::TruncateToInt(engine::LerpUnclamped(static_cast<float>(m_shader_int[i]),
                                                                       static_cast<float>(m_target_int), t)));
      break;
    case ShaderDataType::Vector4:
      material.SetVector(key, Mix(m_shader_vec4[i], m_target_vec4, engine::Clamp01(t)));
      break;
    case ShaderDataType::Color:
      material.SetColor(key, engine::Lerp(m_shader_color[i], m_target_color, t));
      break;
  }
}

void SceneEventGroup::Update() {
  const float dt = engine::Time::DeltaTime();
  if (m_curTime > 0) {
    m_curTime -= dt;
    if (m_curTime <= 0) {
      // Runs before the tween step below, so the way back takes its first step in this same frame.
      EventStart(false);
      m_curTime = 0;
    }
  }
  if (cur_tweenTime > 0) {
    cur_tweenTime = std::max(0.0f, cur_tweenTime - dt);
    // Key, value, renderers or `tweenTime` may have changed since the tween began; the check also
    // keeps the division below from a zero.
    if (!ChangesShader() || tweenTime <= 0) return;
    // With `tweenTime` 2 and 1.5 seconds left, t is 0.25: a group heading for its target applies
    // 0.25, one heading back applies 0.75. The clamp to 0 above makes the last step use t = 1.
    const float t = 1 - cur_tweenTime / tweenTime;
    for (size_t i = 0; i < m_renders.size(); ++i) Apply(i, tween_dir ? 1 - t : t);
  }
}

void SceneEventConfigItem::Reflect(engine::Class<SceneEventConfigItem>& type) {
  type.Field("groups", &SceneEventConfigItem::groups).Property("fullPath", [](const SceneEventConfigItem& item) {
    return item.fullPath;
  });
}

void SceneEventConfigItem::Awake() {
  std::vector<std::string> names;
  // Names are gathered from the object up to its root and joined in reverse, so leaf, mid, root
  // becomes "root/mid/leaf".
  for (engine::Handle<engine::Transform> at(&GetTransform()); at; at = at->Parent())
    names.push_back(at->GetSceneObject().name);
  fullPath.clear();
  for (auto name = names.rbegin(); name != names.rend(); ++name) fullPath += (fullPath.empty() ? "" : "/") + *name;
  m_renders = GetComponentsInChildren<engine::MeshRenderer>(false);
  for (const engine::Ref<SceneEventGroup>& group : groups) {
    if (group) group->Init(GetSceneObject(), m_renders);
  }
}

void SceneEventConfigItem::UpdateGroups() {
  for (const engine::Ref<SceneEventGroup>& group : groups) {
    if (group) group->Update();
  }
}

void SceneEventConfigTrigger::Reflect(engine::Class<SceneEventConfigTrigger>& type) {
  using T = SceneEventConfigTrigger;
  type.StaticProperty("Inst", &T::Inst)
      .Field("maxTime", &T::maxTime)
      .Field("minTime", &T::minTime)
      .Field("waitTime", &T::waitTime)
      .Field("id", &T::id)
      .Method("TriggerEvent", &T::TriggerEvent);
}

engine::Handle<SceneEventConfigTrigger> SceneEventConfigTrigger::Inst() { return Current().trigger; }

void SceneEventConfigTrigger::Awake() {
  Current().trigger = engine::Handle<SceneEventConfigTrigger>(this);
  m_cur_waitTime = waitTime;
  items_ = GetComponentsInChildren<SceneEventConfigItem>(true);
  engine::Log::Info(" 获取子元素 " + std::to_string(items_.size()));
  eventPool.clear();
  for (const auto& item : items_) {
    for (const engine::Ref<SceneEventGroup>& group : item->groups) {
      // Empty entries are left out here, which lets TriggerEvent call the pooled groups without a
      // check.
      if (group) eventPool[group->id].push_back(group);
    }
  }
}

void SceneEventConfigTrigger::OnDestroy() {
  // A later trigger may have taken the slot, and the one going away must not clear it.
  if (Current().trigger.Get() == this) Current().trigger = {};
}

void SceneEventConfigTrigger::TriggerEvent(int eventId) {
  // A lookup with find adds no empty entry to the pool for an unknown id.
  const auto found = eventPool.find(eventId);
  if (found == eventPool.end()) return;
  for (const engine::Ref<SceneEventGroup>& group : found->second) group->EventEnd();
}

void SceneEventConfigTrigger::Update() {
  const float dt = engine::Time::DeltaTime();
  // Wait and work time run one after the other: with `waitTime` 8 and a drawn time of 3, the event
  // fires about 11 seconds after Awake.
  if (m_cur_waitTime > 0) {
    m_cur_waitTime -= dt;
    if (m_cur_waitTime <= 0) {
      m_cur_workTime = engine::Random::Range(minTime, maxTime);
      m_cur_waitTime = 0;
    }
  }
  if (m_cur_workTime > 0) {
    m_cur_workTime -= dt;
    if (m_cur_workTime <= 0) {
      // The cycle goes on before the groups run, so that none of them can stop it.
      m_cur_waitTime = waitTime;
      m_cur_workTime = 0;
      TriggerEvent(id);
    }
  }
  // An item that an event hid cannot advance itself; its groups still come back on time.
  for (const auto& item : items_) {
    // The check keeps the groups of an active item, advanced by its own Update, from counting the
    // same frame twice.
    if (item && !item->GetSceneObject().ActiveInHierarchy()) item->UpdateGroups();
  }
}

void SceneGrassMove::Reflect(engine::Class<SceneGrassMove>& type) {
  using G = SceneGrassMove;
  type.Field("minTime", &G::minTime)
      .Field("maxTime", &G::maxTime)
      .Field("targetScale", &G::targetScale)
      .Field("targetOffset", &G::targetOffset)
      .Property("moveTime", [](const G& grass) { return grass.moveTime; })
      .Property("curMoveTime", [](const G& grass) { return grass.curMoveTime; })
      .Method("SetScale", &G::SetScale)
      .Method("SetOffset", &G::SetOffset);
}

void SceneGrassMove::Awake() {
  moveTime = engine::Random::Range(minTime, maxTime);
  mRender = GetComponent<engine::MeshRenderer>();
  if (!mRender) return;
  // Without a renderer this stays empty, and Update and both setters do nothing.
  mRenderMat = engine::Ref<engine::Material>(&mRender->GetMaterial());
  startScale = mRenderMat->GetTextureScale(engine::kMainTexture);
}

void SceneGrassMove::Update() {
  if (!mRenderMat) return;
  curMoveTime += engine::Time::DeltaTime() * static_cast<float>(dir);
  // The direction is set from the end that was passed, not flipped, so an overshoot lasting
  // several frames keeps heading back instead of jittering.
  if (curMoveTime >= moveTime || curMoveTime <= 0) dir = curMoveTime <= 0 ? 1 : -1;
  // The clamp hides the overshoot. With `moveTime` 8 and `curMoveTime` 2, t is 0.25, so a scale
  // going from 1 to 3 is set to 1.5. A `moveTime` of 0 skips the division and holds `targetScale`.
  const float t = moveTime > 0 ? engine::Clamp01(curMoveTime / moveTime) : 1;
  mRenderMat->SetTextureScale(engine::kMainTexture, {engine::LerpUnclamped(startScale.x, targetScale.x, t),
                                                     engine::LerpUnclamped(startScale.y, targetScale.y, t)});
}

// Lasts until the next Update, which writes the scale again; Update leaves the texture offset
// alone.
void SceneGrassMove::SetScale(float x, float y) {
  if (mRenderMat) mRenderMat->SetTextureScale(engine::kMainTexture, {x, y});
}

void SceneGrassMove::SetOffset(float x, float y) {
  if (mRenderMat) mRenderMat->SetTextureOffset(engine::kMainTexture, {x, y});
}

}  // namespace vesk
