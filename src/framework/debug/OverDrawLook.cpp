/*
 * Switches a camera to an additive shader over black and back again, driven by a flag that Update
 * checks each frame. StartShow saves the fog, clear mode and background before changing them, and
 * Restore writes them back. While startShowOverDrawing is set the saved values are in use, and
 * further starts do nothing.
 */
#include "framework/debug/OverDrawLook.h"

#include "engine/reflect/Class.h"
#include "engine/render/RenderSettings.h"

namespace pz::framework {
namespace {

// Each layer adds a little red, so that five layers show about as bright as one opaque red.
constexpr std::string_view kOverdraw = R"(#pragma queue 3000
#pragma pass blend=additive depthWrite=off depthTest=always cull=off
vec4 Fragment() { return vec4(0.2, 0.04, 0.02, 1.0); }
)";

}  // namespace

void OverDrawLook::AddBuiltInShader() { engine::Shader::AddBuiltIn(kShaderName, kOverdraw); }

void OverDrawLook::Awake() { m_Camera = GetComponent<engine::Camera>(); }

void OverDrawLook::Update() {
  if (openOverDrawLook) {
    StartShow();
  } else {
    StopShow();
  }
}

void OverDrawLook::StartShow() {
  // Saving again while the view is on would store its own black background and disabled fog as the
  // originals.
  if (startShowOverDrawing) return;
  savedFog_ = engine::RenderSettings::fog;
  engine::RenderSettings::fog = false;
  if (m_Camera) {
    savedClear_ = m_Camera->clearFlags;
    savedBackground_ = m_Camera->backgroundColor;
  }
  shader_ = m_OverdrawShader ? m_OverdrawShader : engine::Shader::Find(kShaderName);
  // Without a shader or a camera just the fog changes, and the shader is not looked up again until
  // the view is stopped and restarted.
  if (shader_ && m_Camera) {
    m_Camera->clearFlags = engine::ClearFlags::SolidColor;
    // Layers add up from black: three draws give 3 x 0.2 = 0.6 red. A brighter background would
    // look like extra layers.
    m_Camera->backgroundColor = engine::Color::Black();
    m_Camera->replacementShader = shader_;
  }
  startShowOverDrawing = true;
}

void OverDrawLook::StopShow() {
  if (!startShowOverDrawing) return;
  shader_ = nullptr;
  Restore();
}

void OverDrawLook::OnDisable() {
  // Only what was saved is given back: before the view ever started there is nothing of the camera's to restore.
  if (startShowOverDrawing && m_Camera) Restore();
}

void OverDrawLook::Restore() {
  engine::RenderSettings::fog = savedFog_;
  if (m_Camera) {
    m_Camera->replacementShader = nullptr;
    m_Camera->backgroundColor = savedBackground_;
    m_Camera->clearFlags = savedClear_;
  }
  startShowOverDrawing = false;
}

void OverDrawLook::Reflect(engine::Class<OverDrawLook>& type) {
  type.Field("openOverDrawLook", &OverDrawLook::openOverDrawLook)
      .Field("m_OverdrawShader", &OverDrawLook::m_OverdrawShader)
      .Field("m_Camera", &OverDrawLook::m_Camera)
      .Field("startShowOverDrawing", &OverDrawLook::startShowOverDrawing)
      .Method("MenuStartOverDraw", &OverDrawLook::MenuStartOverDraw)
      .Method("MenuStopOverDraw", &OverDrawLook::MenuStopOverDraw);
}

}  // namespace pz::framework
