/*
 * Small, independent UI components that measure, resize, order or capture what is on their own
 * scene object or near it. Several of them look up their rectangle or neighbour once and keep the
 * handle, so later changes to the hierarchy are not noticed. The layout followers repeat their
 * work in Update and compare or recompute from the sizes they stored in Awake. The screen capture
 * spreads one drag over Update, LateUpdate and a routine that ends the frame, and relies on that
 * order.
 */
#include "ui/LayoutComponents.h"

#include <algorithm>
#include <cmath>

#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/window/Input.h"
#include "luahost/LuaBehaviour.h"

namespace pz::framework {

using engine::Vector2;

void ContentImmediate::Reflect(engine::Class<ContentImmediate>& type) {
  type.Method("GetPreferredSize", &ContentImmediate::GetPreferredSize)
      .Method("ForceRefreshSize", &ContentImmediate::ForceRefreshSize);
}

engine::RectTransform& ContentImmediate::rectTransform() {
  if (!m_RectTransform) m_RectTransform = GetSceneObject().GetOrAddComponent<engine::RectTransform>();
  return *m_RectTransform;
}

engine::Handle<engine::ContentSizeFitter> ContentImmediate::contentSizeFitter() {
  // The flag is set on the first call whether or not a fitter is found, so a missing one is not
  // searched for again. A fitter added after that first call is not seen.
  if (!std::exchange(fitterLooked_, true)) m_ContentSizeFitter = GetComponent<engine::ContentSizeFitter>();
  return m_ContentSizeFitter;
}

Vector2 ContentImmediate::GetPreferredSize() {
  engine::RectTransform& rect = rectTransform();
  // The rebuild has to come before the sizes are read, or they would describe the layout before
  // the latest changes.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  const engine::Handle<engine::ContentSizeFitter> fitter = contentSizeFitter();
  const auto along = [&](int axis, engine::ContentSizeFitter::FitMode mode) {
    // Axis 0 is the width and axis 1 the height. Only MinSize asks for the minimum; every other
    // mode, and having no fitter, asks for the preferred size. A fitter with MinSize across and
    // Unconstrained down therefore yields the minimum width and the preferred height.
    return mode == engine::ContentSizeFitter::FitMode::MinSize ? engine::LayoutUtility::GetMinSize(rect, axis)
                                                               : engine::LayoutUtility::GetPreferredSize(rect, axis);
  };
  using Mode = engine::ContentSizeFitter::FitMode;
  return {along(0, fitter ? fitter->horizontalFit : Mode::Unconstrained),
          along(1, fitter ? fitter->verticalFit : Mode::Unconstrained)};
}

void ContentImmediate::ForceRefreshSize() {
  // A request made while the object is inactive is dropped, not kept for when it becomes active.
  if (GetSceneObject().ActiveInHierarchy()) StartRoutine(RefreshNextFrame());
}

engine::Routine ContentImmediate::RefreshNextFrame() {
  co_await engine::NextFrame();
  // The fitters are collected after the wait, so children added in the meantime are included. Each
  // handle is tested because an element may be gone by the time its turn comes.
  for (const engine::Handle<engine::ContentSizeFitter>& fitter :
       GetSceneObject().GetComponentsInChildren<engine::ContentSizeFitter>()) {
    if (fitter)
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(
          fitter->GetSceneObject().GetOrAddComponent<engine::RectTransform>());
  }
  // The own rectangle comes last, so that it is laid out around fitters that already have their
  // new sizes.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform());
}

void AutoFiltContent::Reflect(engine::Class<AutoFiltContent>& type) {
  type.Field("target_rect", &AutoFiltContent::target_rect)
      .Field("offset", &AutoFiltContent::offset)
      .Method("EditorTestFileContent", &AutoFiltContent::EditorTestFileContent);
}

void AutoFiltContent::Awake() {
  m_rect = GetSceneObject().GetOrAddComponent<engine::RectTransform>();
  // With the same pivot, the size and anchored position copied in Pass mean the same for both
  // rectangles, provided their anchors agree.
  if (target_rect) m_rect->SetPivot(target_rect->Pivot());
  size = m_rect->SizeDelta();
}

void AutoFiltContent::EditorTestFileContent() {
  // Awake is run by hand so that the rectangle, pivot and stored size are fresh, and a single Pass
  // then works without waiting for Update.
  Awake();
  Pass();
}

void AutoFiltContent::Pass() {
  if (!m_rect || !target_rect) return;
  const bool sameOffset = offset.x == m_offset.x && offset.y == m_offset.y && offset.width == m_offset.width &&
                          offset.height == m_offset.height;
  // Compares with what the last Pass left behind, not with the size before it grew. This is what
  // stops the target from growing every frame: a width of 100 with insets x = 10 and y = 10
  // becomes 120, 120 is stored, and the next frame finds nothing to do. If other code sets the
  // width back to 100, it grows to 120 again.
  if (target_rect->SizeDelta() == size && sameOffset) return;
  target_rect->SetAnchoredPosition(target_rect->AnchoredPosition() +
                                   Vector2{offset.width - offset.height, offset.y - offset.x});
  target_rect->SetSizeDelta(target_rect->SizeDelta() + Vector2{offset.x + offset.y, offset.width + offset.height});
  m_rect->SetSizeDelta(target_rect->SizeDelta());
  m_rect->SetAnchoredPosition(target_rect->AnchoredPosition());
  // Must be read after the target has been resized; storing the earlier size would make the next
  // frame add the insets again.
  size = target_rect->SizeDelta();
  m_offset = offset;
}

void ContentFilter::Reflect(engine::Class<ContentFilter>&) {}

void ContentFilter::Awake() {
  _trans = GetSceneObject().GetOrAddComponent<engine::RectTransform>();
  size = _trans->SizeDelta();
  const engine::Transform& transform = GetSceneObject().GetTransform();
  // Without children `lastchild` stays empty and Update leaves the rectangle alone. The child is
  // chosen once, so children added later do not move the bottom edge.
  if (transform.ChildCount() > 0)
    lastchild = transform.GetChild(transform.ChildCount() - 1).GetSceneObject().GetComponent<engine::RectTransform>();
}

void ContentFilter::Update() {
  if (!lastchild || !_trans) return;
  // The width stays as it was in Awake. For a child at local y = -150 that is 40 high, the height
  // becomes 190, which is its bottom edge when both pivots lie at the top.
  _trans->SetSizeDelta({size.x, std::abs(lastchild->GetTransform().LocalPosition().y) + lastchild->Size().y});
}

void EditUIOrder::Reflect(engine::Class<EditUIOrder>& type) {
  type.Field("SortingOrder", &EditUIOrder::SortingOrder).Method("SetSortingOrder", &EditUIOrder::SetSortingOrder);
}

void EditUIOrder::SetSortingOrder() {
  // Only what is active below takes the order.
  const auto visit = [this](const auto& self, engine::SceneObject& object) -> void {
    if (!object.ActiveInHierarchy()) return;
    object.ForEach<engine::MeshRenderer>(
        [this](engine::MeshRenderer& renderer) { renderer.sortingOrder = SortingOrder; });
    object.ForEach<engine::TrailRenderer>(
        [this](engine::TrailRenderer& renderer) { renderer.sortingOrder = SortingOrder; });
    // Since this runs every frame, the test for a canvas keeps a second one from being added to
    // the same object. It also leaves objects that brought their own canvas untouched.
    if (object.GetComponent<engine::Graphic>() && !object.GetComponent<engine::Canvas>()) {
      engine::Canvas& canvas = object.AddComponent<engine::Canvas>();
      // With override sorting on, the nested canvas is sorted by its own number and not by its
      // parent canvas's.
      canvas.SetOverrideSorting(true);
      canvas.SetSortingOrder(SortingOrder);
    }
    const engine::Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) self(self, transform.GetChild(i).GetSceneObject());
  };
  visit(visit, GetSceneObject());
}

void UIOrder::Reflect(engine::Class<UIOrder>& type) { type.Field("order", &UIOrder::order); }

void UIOrder::Start() {
  // The order is copied once; changing `order` after the start has no effect on the renderer.
  if (const engine::Handle<engine::MeshRenderer> renderer = GetComponent<engine::MeshRenderer>())
    renderer->sortingOrder = order;
}

void ImageCutScreen::Reflect(engine::Class<ImageCutScreen>& type) {
  type.Field("filePath", &ImageCutScreen::filePath)
      .Field("rect", &ImageCutScreen::rect)
      .Field("isDraw", &ImageCutScreen::isDraw)
      .Field("s_pos", &ImageCutScreen::s_pos)
      .Field("e_pos", &ImageCutScreen::e_pos)
      .Field("lineMaterial", &ImageCutScreen::lineMaterial);
}

// Replaces whatever path was set on the component before it started.
void ImageCutScreen::Start() { filePath = engine::Application::ReadOnlyFolder() + "/1.png"; }

void ImageCutScreen::Update() {
  const Vector2 pointer = engine::Input::MousePosition();
  if (engine::Input::GetMouseButtonDown(0)) s_pos = {pointer.x, pointer.y, 0};
  if (engine::Input::GetMouseButton(0)) {
    e_pos = {pointer.x, pointer.y, 0};
    isDraw = true;
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    isDraw = false;
    e_pos = {pointer.x, pointer.y, 0};
    // Minimum and absolute difference make the rectangle independent of the drag's direction: from
    // (300, 200) to (100, 50) gives x 100, y 50, width 200 and height 150.
    rect = {std::min(s_pos.x, e_pos.x), std::min(s_pos.y, e_pos.y), std::abs(s_pos.x - e_pos.x),
            std::abs(s_pos.y - e_pos.y)};
    // The path and rectangle are handed over by value, so a new drag cannot change them while the
    // routine waits.
    StartRoutine(Capsture(filePath, rect));
  }
}

void ImageCutScreen::LateUpdate() {
  if (!isDraw) return;
  const auto text = [](engine::Vector3 v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); };
  engine::Log::Info(text(s_pos));
  if (const engine::Handle<engine::Camera> camera = engine::Camera::Main()) {
    const engine::Vector3 from = camera->ScreenToWorldPoint({s_pos.x, s_pos.y, 10});
    const engine::Vector3 to = camera->ScreenToWorldPoint({e_pos.x, e_pos.y, 10});
    engine::Log::Info(fmt::format("GL.....{0},  {1}", text(from), text(to)));
  }
  // The corners 10 units before the camera show where the pointer was, so the outline is drawn between those points.
  const engine::Color color = lineMaterial ? lineMaterial->GetColor(engine::kMainColor) : engine::Color::White();
  // The corners are listed in order around the rectangle, from the start point `a` to the opposite
  // corner `c`, so the fourth line closes the outline.
  const Vector2 a{s_pos.x, s_pos.y}, b{e_pos.x, s_pos.y}, c{e_pos.x, e_pos.y}, d{s_pos.x, e_pos.y};
  engine::Graphics::DrawScreenLine(a, b, color);
  engine::Graphics::DrawScreenLine(b, c, color);
  engine::Graphics::DrawScreenLine(c, d, color);
  engine::Graphics::DrawScreenLine(d, a, color);
}

engine::Routine ImageCutScreen::Capsture(std::string path, engine::Rect area) {
  // The frame has to be drawn before its pixels are read. The release cleared `isDraw` in Update,
  // before LateUpdate of that frame, so the outline is not drawn into the picture.
  co_await engine::EndOfFrame();
  // A click without a drag gives an area of 0 by 0 and writes no file.
  if (area.width < 1 || area.height < 1) co_return;
  const engine::Bitmap pixels = engine::ScreenCapture::Read(area);
  const std::string folder = engine::Application::ReadOnlyFolder();
  if (!engine::FolderExists(folder)) engine::CreateFolder(folder);
  engine::WriteFile(path, engine::EncodePng(pixels));
}

void ShowPoint::Reflect(engine::Class<ShowPoint>& type) {
  type.Field("gizmoColor", &ShowPoint::gizmoColor).Field("size", &ShowPoint::size).Field("shape", &ShowPoint::shape);
}

void SkillButton::Reflect(engine::Class<SkillButton>& type) {
  type.Method("SkillButtonSetSprite", &SkillButton::SkillButtonSetSprite)
      .Method("SkillButtonBackSprite", &SkillButton::SkillButtonBackSprite)
      .Method("PlayerInjureHandler", &SkillButton::PlayerInjureHandler);
}

// Looked up once; without a Lua behaviour on the object both sprite calls do nothing.
void SkillButton::Awake() { luaBe = GetComponent<LuaBehaviour>(); }

void SkillButton::SkillButtonSetSprite() {
  if (luaBe) luaBe->CommonCallBack("SetSprite");
}

void SkillButton::SkillButtonBackSprite() {
  if (luaBe) luaBe->CommonCallBack("BackSprite");
}

void VindictiveUI::Reflect(engine::Class<VindictiveUI>& type) { type.Method("IsActive", &VindictiveUI::IsActive); }

// Switches the object off and returns nothing; despite its name it does not report a state.
void VindictiveUI::IsActive() { GetSceneObject().SetActive(false); }

void CountDownNumber::Reflect(engine::Class<CountDownNumber>& type) {
  type.Field("maxNunber", &CountDownNumber::maxNunber);
}

}  // namespace pz::framework
