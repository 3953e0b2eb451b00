#pragma once

#include <optional>
#include <vector>

#include "engine/lua/LuaState.h"
#include "framework/tween/TweenPathItems.h"

namespace pz::framework {

/// Starts tweens on scene objects; each operation starts a new item and adds it to TweenHelper. The move, rotation,
/// scale and path operations give the item, for a caller that may want to Kill it.
class TweenBindGameObject {
 public:
  static void Reflect(engine::Class<TweenBindGameObject>& type);

  using Owner = engine::Handle<engine::SceneObject>;
  using Completion = engine::Action<>;
  using Arguments = engine::Ref<engine::LuaTable>;

  static void ColorRenderTo(Owner owner, engine::Color color, float time, bool loop, TweenEaseType easeType,
                            Completion completion);
  static void ColorTo(Owner owner, engine::Color color, float time, bool loop, TweenEaseType easeType,
                      Completion completion);
  static void ColorTo(Owner owner, engine::Color color, float time, TweenEaseType easeType, Completion completion);
  static engine::Ref<TweenMoveItem> MoveTo(Owner owner, engine::Vector3 target, float time, bool loop, bool isLocal,
                                           TweenEaseType easeType, Completion completion);
  static engine::Ref<TweenRotationItem> RotaTo(Owner owner, engine::Vector3 target, float time, bool loop, bool isLocal,
                                               float delay, TweenEaseType easeType, Completion completion);
  static engine::Ref<TweenScaleItem> ScaleTo(Owner owner, engine::Vector3 target, float time, bool loop, bool isLocal,
                                             TweenEaseType easeType, Completion completion);
  /// The forms with a table of named arguments: "target", "time", "loop", "local", "delay" (rotation only),
  /// "easetype" and "completedaction". Without a table they log an error and give none.
  static engine::Ref<TweenMoveItem> MoveTo(Owner owner, const Arguments& arguments);
  static engine::Ref<TweenRotationItem> RotaTo(Owner owner, const Arguments& arguments);
  static engine::Ref<TweenScaleItem> ScaleTo(Owner owner, const Arguments& arguments);
  /// No points: one control point beside the way; one point: quadratic; two or more: cubic through the first two.
  static engine::Ref<TweenCurveItem> CurveTo(Owner owner, engine::Vector3 target, float time,
                                             const std::optional<std::vector<engine::Vector3>>& points, bool isLocal,
                                             Completion completion);
  static engine::Ref<TweenBezier> Bezier(Owner owner, engine::Handle<engine::Transform> target, float time,
                                         BezierType type, float delay, bool isLocal, Completion completion);
};

/// The same operations for scripts, with the global switches of the tween engine.
class TweenTool : public TweenBindGameObject {
 public:
  static void Reflect(engine::Class<TweenTool>& type);

  static void SetUnScale(bool unscaled);
  static void KillAll();
};

}  // namespace pz::framework
