#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"
#include "framework/tween/TweenEaseAlgorithm.h"

namespace engine {
class Graphic;
class Image;
class Text;
class SpriteRenderer;
}  // namespace engine

namespace pz::framework {

/// One running tween of a scene object, advanced by TweenHelper once a frame.
///
/// Progress is the running time over `time`, shaped by the ease. A tween completes when its progress passes 1:
/// exactly 1 does not finish it, and the eased kinds apply the ease at progress 1 after their finish and after the
/// completion action. An item makes no progress while its owner is inactive or gone. A looping item starts its next
/// lap where the completed one began; only Kill ends it.
class TweenItem : public engine::Object {
 public:
  static void Reflect(engine::Class<TweenItem>& type);

  virtual void Start();
  /// The common step: delay, progress, completion, then the ease.
  virtual void Update();
  /// Puts an active owner at the end state, for the kinds that have one; never calls the completion action.
  void Kill();

  engine::Handle<engine::SceneObject> mOwner;
  bool isLoop = false;
  float time = 0;
  engine::Vector3 target;
  bool finish = false;
  TweenEaseType mEaseType = TweenEaseType::None;
  engine::Action<> OnTweenCompleted;
  bool isLocal = false;
  float delay = 0;
  engine::Color targetColor = engine::Color::White();
  float delayTime = 0;
  float runningTime = 0;
  float percentage = 0;
  engine::Vector3 start;
  EasingFunction ease = nullptr;

 protected:
  virtual void ApplyEase() {}
  virtual void Finish();

  /// The owner when it exists and is active itself.
  engine::SceneObject* ActiveOwner() const;
  engine::Vector3 OwnerPosition() const;
  void SetOwnerPosition(engine::Vector3 position) const;
  float Ease(float from, float to) const { return ease(from, to, percentage); }

 private:
  friend class TweenHelper;
  bool killed_ = false;
  bool leaving_ = false;
};

/// Moves the owner's position, local or world.
class TweenMoveItem : public TweenItem {
 public:
  static void Reflect(engine::Class<TweenMoveItem>& type);
  void Start() override;
  engine::Vector3 pos;

 protected:
  void ApplyEase() override;
  void Finish() override;
};

/// Turns the owner, easing each Euler angle on its own.
class TweenRotationItem : public TweenItem {
 public:
  static void Reflect(engine::Class<TweenRotationItem>& type);
  void Start() override;
  engine::Vector3 rotation;

 protected:
  void ApplyEase() override;
  void Finish() override;
};

/// Scales the owner locally; an axis never eases below 0.
class TweenScaleItem : public TweenItem {
 public:
  static void Reflect(engine::Class<TweenScaleItem>& type);
  void Start() override;
  engine::Vector3 scale;

 protected:
  void ApplyEase() override;
  void Finish() override;
};

/// Recolours the owner's UI image, or else its UI text, from the colour it had at the start.
class TweenColorItem : public TweenItem {
 public:
  static void Reflect(engine::Class<TweenColorItem>& type);
  void Start() override;
  engine::Color _color;
  engine::Color _curColor;
  engine::Handle<engine::Graphic> mTarget;
  engine::Handle<engine::Image> mTargetImage;
  engine::Handle<engine::Text> mTargetText;

 protected:
  void ApplyEase() override;
  void Finish() override;
};

/// Recolours the owner's sprite, each step easing from the colour the sprite has then. Progress of exactly 1 ends it.
class TweenSpriteRenderColorItem : public TweenItem {
 public:
  static void Reflect(engine::Class<TweenSpriteRenderColorItem>& type);
  void Start() override;
  engine::Color _color;
  engine::Handle<engine::SpriteRenderer> mTarget;

 protected:
  void ApplyEase() override;
};

}  // namespace pz::framework
