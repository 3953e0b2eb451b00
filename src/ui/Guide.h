#pragma once

#include <array>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace pz::framework {

/// A tutorial spotlight: the image beside it, whose material cuts a round hole ("_Center", "_Silder"), starts
/// uncovering the whole canvas and closes smoothly until the hole just holds `target`.
///
/// Expects an overlay canvas on the object named "Canvas", and an image stretched over it with PositionAsUV1, so
/// that its second coordinates are canvas positions (the "UI/Spotlight" shader).
class UIGuide final : public engine::Component {
 public:
  static void Reflect(engine::Class<UIGuide>& type);

  /// A world point, taken as a screen point, in the canvas's rectangle.
  static engine::Vector2 WordToCanvasPos(const engine::Canvas& canvas, engine::Vector3 world);

  engine::Handle<engine::Image> target;
  float diameter = 0;
  float current = 0;

 private:
  void Awake() override;
  void Update() override;
  void Write(float radius);

  engine::Ref<engine::Material> material_;
  engine::Handle<engine::Image> image_;
  float yVelocity_ = 0;
};

/// The one tip panel: it comes in, fades a message in and, after a while, fades it out and goes away again.
class TipManager final : public engine::Component {
 public:
  static void Reflect(engine::Class<TipManager>& type);

  static engine::Handle<TipManager> Instance();
  void ShowMessage(const std::string& message, float delayMessageTime);
  void HideMessage();

  engine::Handle<engine::Text> displayText;

 private:
  void Awake() override;
  void OnDestroy() override { KillFades(); }
  /// Fades the panel's image and the text; the text's fade, when it completes, runs `done`.
  void Fade(float alpha, engine::Action<> done);
  void KillFades();
  void Hidden();
  engine::Routine HideAfter(float seconds);

  engine::Handle<engine::RectTransform> rectTransform_;
  engine::Ref<engine::Tween> imageFade_;
  engine::Ref<engine::Tween> textFade_;
};

/// Gives a text one of the shared fonts and one of the fixed sizes when it starts.
class UIFontController final : public engine::Component {
 public:
  static void Reflect(engine::Class<UIFontController>& type);

  enum class EFontType { NONE = 1, WORD = 2, NUMBER = 3, BTN = 4, TITLE = 5 };
  enum class EFontSize {
    NONE = 0,
    WORD_FONT_14,
    WORD_FONT_16,
    WORD_FONT_18,
    WORD_FONT_20,
    WORD_FONT_22,
    WORD_FONT_24,
    WORD_FONT_26,
    WORD_FONT_28,
    WORD_FONT_30,
    WORD_FONT_32,
    WORD_FONT_34,
    WORD_FONT_50,
    WORD_FONT_120,
    WORD_FONT_36,
    WORD_FONT_42,
    WORD_FONT_60,
  };
  /// The points of a size, or 0 for one that changes nothing.
  static int PointsOf(EFontSize size);

  EFontType fontType = EFontType::NONE;
  EFontSize fontSize = EFontSize::NONE;
  engine::Handle<engine::Text> text;
  static engine::Ref<engine::Font> wordFont;
  static engine::Ref<engine::Font> numberFont;
  static engine::Ref<engine::Font> btnFont;
  static engine::Ref<engine::Font> titleFont;

 private:
  void Start() override;
};

}  // namespace pz::framework
