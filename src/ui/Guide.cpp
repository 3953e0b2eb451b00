/*
 * Drives a spotlight hole that closes on a target, a tip panel that slides in and fades, and the
 * choice of a shared font and size for a text. The spotlight measures everything once in Awake, in
 * canvas coordinates, and Update then only eases the radius and writes it to the material. The tip
 * panel registers itself in Awake, and from then on showing and hiding both cancel whatever
 * routine and fades are pending before they start their own. The font controller acts once, in
 * Start, on fonts held in static fields.
 */
#include "ui/Guide.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace pz::framework {

using engine::Vector2;
using engine::Vector3;

namespace {
// One handle for the whole program: Awake writes it and Instance reads it. It is empty until a
// panel has woken, and a panel that wakes later replaces the earlier one.
engine::Handle<TipManager>& TipInstance() { return engine::Singleton<engine::Handle<TipManager>>(); }
}  // namespace

void UIGuide::Reflect(engine::Class<UIGuide>& type) {
  type.Field("target", &UIGuide::target)
      .Field("diameter", &UIGuide::diameter)
      .Transient()
      .Field("current", &UIGuide::current)
      .Transient()
      .Static("WordToCanvasPos", &UIGuide::WordToCanvasPos);
}

Vector2 UIGuide::WordToCanvasPos(const engine::Canvas& canvas, Vector3 world) {
  const engine::Handle<engine::Camera> camera = canvas.GetComponent<engine::Camera>();
  Vector2 local;
  engine::RectTransform::ScreenPointToLocalPointInRectangle(*canvas.GetComponent<engine::RectTransform>(),
                                                            {world.x, world.y}, camera.Get(), local);
  return local;
}

void UIGuide::Awake() {
  image_ = GetComponent<engine::Image>();
  const engine::Handle<engine::SceneObject> canvasObject = engine::SceneObject::Find("Canvas");
  const engine::Handle<engine::Canvas> canvas = canvasObject ? canvasObject->GetComponent<engine::Canvas>() : nullptr;
  // Leaving here keeps `material_` null, which is also what makes Update do nothing from then on.
  if (!canvas || !target || !image_) return;
  const std::array<Vector3, 4> corners = target->GetRectTransform().WorldCorners();
  const Vector2 lowerLeft = WordToCanvasPos(*canvas, corners[0]);
  const Vector2 upperRight = WordToCanvasPos(*canvas, corners[2]);
  // Corners 0 and 2 are diagonal opposites, so this is half the diagonal, the radius of the circle
  // through all four corners. A target of 60 by 80 canvas units has a diagonal of 100 and gives
  // 50.
  diameter = engine::Distance(lowerLeft, upperRight) / 2;
  const Vector3 middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
  const Vector2 centre = WordToCanvasPos(*canvas, middle);
  material_ = image_->GetMaterial();
  if (!material_) return;
  material_->SetVector("_Center", {centre.x, centre.y, 0, 0});
  // The loop takes a maximum on top of `current`, so it has to begin at zero. The result is the
  // distance to the farthest canvas corner: with the centre at (0, 0) of an 800 by 600 canvas
  // whose corners lie at 400 and 300 either way, it is 500.
  current = 0;
  for (const Vector3& corner : canvas->GetComponent<engine::RectTransform>()->LocalCorners())
    current = std::max(current, engine::Distance(centre, Vector2{corner.x, corner.y}));
  Write(current);
}

// Both callers check the material and the image first; neither is tested here.
void UIGuide::Write(float radius) {
  material_->SetFloat("_Silder", radius);
  image_->SetMaterialDirty();
}

void UIGuide::Update() {
  if (!material_ || !image_) return;
  // `yVelocity_` carries the speed from one frame to the next, which keeps the closing smooth. The
  // smoothing time is 0.3 seconds and the speed has no limit.
  const float next = engine::SmoothDamp(current, diameter, yVelocity_, 0.3f, std::numeric_limits<float>::infinity(),
                                        engine::Time::DeltaTime());
  // Once the radius has settled, the material is no longer written and the image is not marked
  // dirty every frame.
  if (engine::Approximately(next, current)) return;
  current = next;
  Write(current);
}

void TipManager::Reflect(engine::Class<TipManager>& type) {
  type.Field("displayText", &TipManager::displayText)
      .StaticProperty("Instance", &TipManager::Instance)
      .Method("ShowMessage", &TipManager::ShowMessage)
      .Method("HideMessage", &TipManager::HideMessage);
}

engine::Handle<TipManager> TipManager::Instance() { return TipInstance(); }

void TipManager::Awake() {
  TipInstance() = *this;
  rectTransform_ = GetSceneObject().GetOrAddComponent<engine::RectTransform>();
  // The panel is put away by moving it to x = 1000 and keeping its y; the object itself stays
  // active.
  rectTransform_->SetAnchoredPosition({1000, rectTransform_->AnchoredPosition().y});
}

void TipManager::KillFades() {
  if (imageFade_) imageFade_->Kill();
  if (textFade_) textFade_->Kill();
  imageFade_ = textFade_ = nullptr;
}

void TipManager::Fade(float alpha, engine::Action<> done) {
  KillFades();
  if (const engine::Handle<engine::Image> image = GetComponent<engine::Image>())
    imageFade_ = engine::Tween::Fade(image, alpha, 0.5f);
  if (displayText) {
    textFade_ = engine::Tween::Fade(displayText, alpha, 0.5f);
    // Both fades last 0.5 seconds, so hanging `done` on the text's fade alone runs it once, when
    // the image is finished too.
    if (done) textFade_->OnComplete(std::move(done));
  }
}

void TipManager::ShowMessage(const std::string& message, float delayMessageTime) {
  // The pending hide goes, and so does a fade-out already under way, which would otherwise complete later and wipe
  // the new message.
  StopAllRoutines();
  rectTransform_->SetAnchoredPosition({0, rectTransform_->AnchoredPosition().y});
  if (displayText) displayText->SetText(message);
  Fade(1, nullptr);
  // The delay counts from the start of the fade-in. With a delay of 2 seconds the text is fully
  // visible from 0.5 to 2 and the panel leaves at about 2.5.
  StartRoutine(HideAfter(delayMessageTime));
}

void TipManager::HideMessage() {
  StopAllRoutines();
  Fade(0, {this, &TipManager::Hidden});
}

// Runs only at the end of the fade-out, so the old text stays in place while it is still visible.
void TipManager::Hidden() {
  rectTransform_->SetAnchoredPosition({1000, rectTransform_->AnchoredPosition().y});
  if (displayText) displayText->SetText("");
}

engine::Routine TipManager::HideAfter(float seconds) {
  co_await engine::Seconds(seconds);
  // HideMessage stops all routines, this one included, so nothing should follow this call.
  HideMessage();
}

engine::Ref<engine::Font> UIFontController::wordFont;
engine::Ref<engine::Font> UIFontController::numberFont;
engine::Ref<engine::Font> UIFontController::btnFont;
engine::Ref<engine::Font> UIFontController::titleFont;

void UIFontController::Reflect(engine::Class<UIFontController>& type) {
  type.Field("fontType", &UIFontController::fontType)
      .Field("fontSize", &UIFontController::fontSize)
      .Field("text", &UIFontController::text)
      .StaticField("wordFont", &UIFontController::wordFont)
      .StaticField("numberFont", &UIFontController::numberFont)
      .StaticField("btnFont", &UIFontController::btnFont)
      .StaticField("titleFont", &UIFontController::titleFont);
}

int UIFontController::PointsOf(EFontSize size) {
  // The table follows the declaration order of EFontSize, which is not sorted: WORD_FONT_120 is 13
  // and gives 120, while WORD_FONT_36 is 14 and gives 36. A new size needs an entry at the same
  // position here and a higher bound below.
  static constexpr int kPoints[] = {0, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 50, 120, 36, 42, 60};
  const int index = static_cast<int>(size);
  return index >= 1 && index <= 16 ? kPoints[index] : 0;
}

void UIFontController::Start() {
  if (!text) text = GetComponent<engine::Text>();
  if (!text) return;
  const engine::Ref<engine::Font>* shared = nullptr;
  switch (fontType) {
    case EFontType::WORD:
      shared = &wordFont;
      break;
    case EFontType::NUMBER:
      shared = &numberFont;
      break;
    case EFontType::BTN:
      shared = &btnFont;
      break;
    case EFontType::TITLE:
      shared = &titleFont;
      break;
    default:
      break;
  }
  // The shared font is read once, so it must be set before this component starts. A type without a
  // shared font, or a font not yet set, leaves the text's own.
  if (shared && *shared) text->SetFont(*shared);
  if (const int points = PointsOf(fontSize)) text->SetFontSize(points);
}

}  // namespace pz::framework
