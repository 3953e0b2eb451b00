#pragma once

#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/scene/Component.h"

namespace pz::framework {

/// Shows how often each pixel of its camera's picture is drawn: while `openOverDrawLook` is set, the camera clears
/// to black and draws everything with an additive shader, so that overdrawn areas glow brighter. Clearing the flag,
/// or disabling the component, gives the camera and the fog back their own settings.
class OverDrawLook : public engine::Component {
 public:
  static void Reflect(engine::Class<OverDrawLook>& type);

  /// The shader that the view uses when `m_OverdrawShader` is not set.
  static constexpr const char* kShaderName = "Custom/Overdraw";
  /// Lets Shader::Find give the built-in overdraw shader.
  static void AddBuiltInShader();

  void MenuStartOverDraw() { StartShow(); }
  void MenuStopOverDraw() { StopShow(); }

  bool openOverDrawLook = false;
  engine::Ref<engine::Shader> m_OverdrawShader;
  engine::Handle<engine::Camera> m_Camera;
  bool startShowOverDrawing = false;

 private:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void StartShow();
  void StopShow();
  void Restore();

  bool savedFog_ = false;
  engine::ClearFlags savedClear_ = engine::ClearFlags::SolidColor;
  engine::Color savedBackground_;
  engine::Ref<engine::Shader> shader_;
};

}  // namespace pz::framework
