/*
 * Runs an endless strip of child cells. Each Update moves at most one cell from one end to the
 * other, takes one step of a running snap, counts the auto-advance timer, and then works out the
 * index from where the `header` cell lies. The drag handlers shift the cells directly; a release
 * or MoveToIndex only stores an offset in m_CurrentPos, which Update then works off frame by
 * frame. Sibling order is the order along the strip, so a wrap changes both a cell's sibling place
 * and its position. While contentCheckCache is false, Update and dragging leave the cells alone.
 */
#include "ui/Carousel.h"

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace pz::framework {

using engine::Vector2;
using engine::Vector3;

void Carousel::Reflect(engine::Class<Carousel>& type) {
  type.Field("mCellSize", &Carousel::mCellSize)
      .Field("mSpacing", &Carousel::mSpacing)
      .Field("MMoveAxisType", &Carousel::MMoveAxisType)
      .Field("mLoopDirType", &Carousel::mLoopDirType)
      .Field("mTweenStepNum", &Carousel::mTweenStepNum)
      .Field("mAutoLoop", &Carousel::mAutoLoop)
      .Field("mDrag", &Carousel::mDrag)
      .Field("mLoopSpaceTime", &Carousel::mLoopSpaceTime)
      .Property("CurrentIndex", &Carousel::CurrentIndex)
      .Property("CellCount", &Carousel::CellCount)
      .Property("viewRectXMin", &Carousel::viewRectXMin)
      .Property("viewRectXMax", &Carousel::viewRectXMax)
      .Property("viewRectYMin", &Carousel::viewRectYMin)
      .Property("viewRectYMax", &Carousel::viewRectYMax)
      .Method("AddChild", &Carousel::AddChild)
      .Method("MoveToIndex", &Carousel::MoveToIndex)
      .Method("AddOnIndexChange", &Carousel::AddOnIndexChange)
      .Method("setLuaDragCallback", &Carousel::setLuaDragCallback)
      .Method("EnsureListCanAdjust", &Carousel::EnsureListCanAdjust)
      .Static("GetChild", &Carousel::GetChild);
}

int Carousel::CellCount() const { return GetSceneObject().GetTransform().ChildCount(); }

float Carousel::viewRectXMin() const { return viewRectTran ? viewRectTran->WorldCorners()[0].x : 0; }
float Carousel::viewRectXMax() const { return viewRectTran ? viewRectTran->WorldCorners()[2].x : 0; }
float Carousel::viewRectYMin() const { return viewRectTran ? viewRectTran->WorldCorners()[0].y : 0; }
float Carousel::viewRectYMax() const { return viewRectTran ? viewRectTran->WorldCorners()[2].y : 0; }

// An index out of range gives null, which GetBoundaryState relies on: with no children it asks for
// index -1.
engine::Handle<engine::RectTransform> Carousel::GetChild(const engine::Transform& parent, int index) {
  if (index < 0 || index >= parent.ChildCount()) return nullptr;
  return parent.GetChild(index).GetSceneObject().GetComponent<engine::RectTransform>();
}

// The distance between neighbouring cells: 100 wide with a spacing of 10 gives (110, 0). On the
// vertical axis it points to positive y, so later children lie higher.
Vector2 Carousel::Step() const { return OnAxis(mCellSize + mSpacing); }

Vector3 Carousel::PositionOf(int child) const {
  const engine::Transform& own = GetSceneObject().GetTransform();
  return child >= 0 && child < own.ChildCount() ? own.GetChild(child).LocalPosition() : Vector3{};
}

void Carousel::Awake() {
  viewRectTran = GetSceneObject().GetOrAddComponent<engine::RectTransform>();
  header = GetChild(GetSceneObject().GetTransform(), 0);
  m_OldPos = {};
  ContentIsLongerThanRect();
  resizeChildren();
}

void Carousel::OnEnable() { mOnIndexChange.Add({this, &Carousel::OnChangeIndex}); }

// Drops the callbacks from AddOnIndexChange as well, so they have to be added again after a
// disable.
void Carousel::OnDisable() { mOnIndexChange.Clear(); }

void Carousel::AddChild(engine::Handle<engine::RectTransform> cell) {
  if (!cell) return;
  engine::Transform& own = GetSceneObject().GetTransform();
  const int count = own.ChildCount();
  // The position is set before the parenting, and the `false` there keeps it as a local position
  // under the new parent.
  if (contentCheckCache) {
    const Vector2 s = Step();
    const Vector3 at = count > 0 ? own.GetChild(count - 1).LocalPosition() + Vector3{s.x, s.y, 0} : Vector3{};
    cell->GetTransform().SetLocalPosition(at);
  }
  // The index is measured from this cell, so an empty strip takes its first cell as `header`.
  if (count == 0) header = cell;
  cell->GetTransform().SetParent(own, false);
  cell->GetTransform().SetAsLastSibling();
  ContentIsLongerThanRect();
}

void Carousel::ContentIsLongerThanRect() {
  // The last cell has no spacing after it: five cells of 100 with a spacing of 10 give 5 * 110 -
  // 10 = 540. A strip exactly as long as the rectangle counts as fitting, so it does not wrap.
  const float content = Along(Step()) * static_cast<float>(CellCount()) - Along(mSpacing);
  const Vector2 size =
      viewRectTran ? viewRectTran->GetRect().width * Vector2{1, 0} + viewRectTran->GetRect().height * Vector2{0, 1}
                   : Vector2{};
  contentCheckCache = content > Along(size);
  if (contentCheckCache) {
    resizeChildren();
  } else {
    setWholeCenter(content);
  }
}

void Carousel::CancelSnap() {
  m_IsNormalizing = false;
  m_CurrentPos = {};
  m_currentStep = 0;
}

// Lays the cells out from local 0 in sibling order, which puts child 0 in the centre, and drops a
// running snap because its offset was measured on the old layout.
void Carousel::resizeChildren() {
  const engine::Transform& own = GetSceneObject().GetTransform();
  const Vector2 s = Step();
  for (int i = 0; i < own.ChildCount(); ++i) {
    const engine::Handle<engine::RectTransform> cell = GetChild(own, i);
    if (!cell) continue;
    cell->GetTransform().SetLocalPosition({s.x * static_cast<float>(i), s.y * static_cast<float>(i), 0});
    cell->SetSizeDelta(mCellSize);
  }
  const Vector3 first = PositionOf(0);
  m_OldPos = {first.x, first.y};
  CancelSnap();
}

void Carousel::setWholeCenter(float length) {
  const engine::Transform& own = GetSceneObject().GetTransform();
  const float step = Along(Step());
  for (int i = 0; i < own.ChildCount(); ++i) {
    const engine::Handle<engine::RectTransform> cell = GetChild(own, i);
    if (!cell) continue;
    // Two cells of 100 without spacing have a length of 200 and go to -100 + 50 = -50 and to 50.
    const float at = -length / 2 + step / 2 + step * static_cast<float>(i);
    const Vector2 place = OnAxis({at, at});
    cell->GetTransform().SetLocalPosition({place.x, place.y, 0});
    cell->SetSizeDelta(mCellSize);
  }
  CancelSnap();
}

void Carousel::Update() {
  if (!contentCheckCache || CellCount() == 0) return;
  // Wrapping uses the direction left by the last movement, so it comes before this frame's step
  // changes m_orientatio.
  LoopCell(GetBoundaryState());
  if (m_IsNormalizing && EnsureListCanAdjust()) {
    // The frame after the last step ends the snap. With zero steps this holds at once and the
    // strip does not move.
    if (m_currentStep == mTweenStepNum) {
      CancelSnap();
      const Vector3 first = PositionOf(0);
      m_OldPos = {first.x, first.y};
      return;
    }
    // The offset is fixed when the snap starts, so the steps are equal: an offset of 30 over 150
    // steps moves the cells by -0.2 a frame.
    TweenToCorrect(-(m_CurrentPos / static_cast<float>(std::max(1, mTweenStepNum))));
    ++m_currentStep;
    moveOrientation();
  }
  if (mAutoLoop && !m_IsNormalizing && EnsureListCanAdjust()) {
    // Time counts only while no drag or snap runs; either one pauses the timer without resetting
    // it.
    currTimeDelta += engine::Time::DeltaTime();
    if (currTimeDelta > mLoopSpaceTime) {
      currTimeDelta = 0;
      MoveToIndex(m_index + static_cast<int>(mLoopDirType));
      moveOrientation();
    }
  }
  if (header) {
    const float length = Along(Step());
    const float p = Along(header->GetTransform().LocalPosition());
    // Cells of a unit or less have no span to count by: the index stays where it was.
    if (const float span = length - 1; span > 0) {
      // Truncation drops the fraction, so the span is one unit short to let a cell that stops just
      // before a full step still count. With a step of 110, `header` at -110 gives -110 / 109, so
      // k is -1.
      const int k = engine::TruncateToInt(p / span);
      // A header before the centre counts forward, k = -1 being index 1. A header past it counts
      // back from the end: k = 1 among five cells is index 4.
      m_index = k <= 0 ? std::abs(k) : CellCount() - k;
    }
    if (m_index != m_preIndex) mOnIndexChange(m_index);
    m_preIndex = m_index;
  }
}

// Starts a snap towards the cell that lies `index - m_index` places from the centred one. A call
// during a snap is ignored.
void Carousel::MoveToIndex(int index) {
  if (m_IsNormalizing) return;
  engine::Log::Info("ind =" + std::to_string(index) + " m_index =" + std::to_string(m_index));
  if (index == m_index) return;
  m_IsNormalizing = true;
  m_currentStep = 0;
  // Must run before m_sibling is read below, because it also sets it.
  const Vector2 nearest = CalcCorrectDeltaPos();
  const int count = CellCount();
  int target = m_sibling + (index - m_index);
  // Brings the target back among the siblings by one count at most: among five cells, sibling 4
  // plus 1 becomes 0, and the strip travels four steps back to it.
  if (target < 0) target += count;
  if (target >= count) target -= count;
  m_CurrentPos = nearest + Step() * static_cast<float>(target - m_sibling);
}

// Returns the position of the cell nearest to local (0, 0), which is also the offset the strip has
// to lose, and stores its sibling place in m_sibling.
Vector2 Carousel::CalcCorrectDeltaPos() {
  const engine::Transform& own = GetSceneObject().GetTransform();
  float best = std::numeric_limits<float>::infinity();
  Vector2 position;
  for (int i = 0; i < own.ChildCount(); ++i) {
    const Vector3 at = own.GetChild(i).LocalPosition();
    const float measure = std::abs(at.x) + std::abs(at.y);
    // On a tie the later child wins.
    if (measure <= best) {
      best = measure;
      m_sibling = i;
      position = {at.x, at.y};
    }
  }
  return position;
}

void Carousel::TweenToCorrect(Vector2 delta) {
  engine::Transform& own = GetSceneObject().GetTransform();
  for (int i = 0; i < own.ChildCount(); ++i) {
    engine::Transform& child = own.GetChild(i);
    child.SetLocalPosition(child.LocalPosition() + Vector3{delta.x, delta.y, 0});
  }
}

// Sets 1 when child 0 moved towards the negative end since m_OldPos, -1 for the positive end and 0
// for no movement.
void Carousel::moveOrientation() {
  const Vector3 first = PositionOf(0);
  const float now = Along(first);
  const float before = Along(m_OldPos);
  m_orientatio = now < before ? 1 : now > before ? -1 : 0;
  m_OldPos = {first.x, first.y};
}

// Tells which end is about to show a gap: -1 when the first cell's near corner has reached the
// view's near edge, 1 when the last cell's far corner is inside the far edge. Only the end that
// the movement uncovers is tested.
int Carousel::GetBoundaryState() {
  const engine::Transform& own = GetSceneObject().GetTransform();
  const engine::Handle<engine::RectTransform> first = GetChild(own, 0);
  const engine::Handle<engine::RectTransform> last = GetChild(own, own.ChildCount() - 1);
  if (!first || !last || !viewRectTran) return 0;
  const auto view = viewRectTran->WorldCorners();
  if (m_orientatio == -1) {
    if (Along(first->WorldCorners()[0]) >= Along(view[0])) return -1;
  } else if (m_orientatio == 1) {
    if (Along(last->WorldCorners()[2]) < Along(view[2])) return 1;
  }
  return 0;
}

void Carousel::LoopCell(int direction) {
  engine::Transform& own = GetSceneObject().GetTransform();
  const int count = own.ChildCount();
  if (direction == 0 || count == 0) return;
  const Vector2 s = Step();
  if (direction == 1) {
    engine::Transform& moved = own.GetChild(0);
    const Vector3 lastAt = own.GetChild(count - 1).LocalPosition();
    moved.SetAsLastSibling();
    moved.SetLocalPosition(lastAt + Vector3{s.x, s.y, 0});
  } else {
    engine::Transform& moved = own.GetChild(count - 1);
    const Vector3 firstAt = own.GetChild(0).LocalPosition();
    moved.SetAsFirstSibling();
    moved.SetLocalPosition(firstAt - Vector3{s.x, s.y, 0});
  }
  // Child 0 is now another cell. Without this, the next moveOrientation would take the jump of one
  // step for a movement and could turn the direction round.
  const Vector3 first = PositionOf(0);
  m_OldPos = {first.x, first.y};
}

// The point is in the strip's own local space, the space of the cells' positions, so a difference
// of two points can be added to the cells as it is.
bool Carousel::LocalPoint(const engine::PointerEventData& data, Vector2& point) const {
  if (!viewRectTran) return false;
  const engine::Handle<engine::Camera> camera = data.PressEventCamera();
  return engine::RectTransform::ScreenPointToLocalPointInRectangle(*viewRectTran, data.position, camera.Get(), point);
}

void Carousel::ReportDrag(int phase, const engine::PointerEventData& data) {
  if (m_luaDragcallback) m_luaDragcallback(phase, data.position.x, data.position.y);
}

void Carousel::OnBeginDrag(engine::PointerEventData& data) {
  // Reported before the checks, so the script callback also hears drags that do not move the
  // strip.
  ReportDrag(1, data);
  if (!mDrag || !contentCheckCache || data.button != engine::InputButton::Left || !IsActiveAndEnabled()) return;
  Vector2 point;
  if (!LocalPoint(data, point)) return;
  m_Dragging = true;
  m_PrePos = point;
}

void Carousel::OnDrag(engine::PointerEventData& data) {
  ReportDrag(2, data);
  if (!mDrag || !contentCheckCache || data.button != engine::InputButton::Left || !IsActiveAndEnabled()) return;
  Vector2 point;
  if (!LocalPoint(data, point)) return;
  // The finger overrides a running snap; the release measures a new offset.
  CancelSnap();
  TweenToCorrect(OnAxis(point - m_PrePos));
  moveOrientation();
  m_PrePos = point;
}

void Carousel::OnEndDrag(engine::PointerEventData& data) {
  ReportDrag(3, data);
  if (!mDrag || !contentCheckCache) return;
  m_Dragging = false;
  // Update does the snapping from here, starting with the offset of the cell nearest the centre.
  m_IsNormalizing = true;
  m_currentStep = 0;
  m_CurrentPos = CalcCorrectDeltaPos();
}

}  // namespace pz::framework
