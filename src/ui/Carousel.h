#pragma once

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace pz::framework {

/// A strip of cells, the rectangle's children, that the player drags along one axis. Cells wrap from one end to the
/// other so that the strip never ends; after a drag the cell nearest the centre snaps into it, in `mTweenStepNum`
/// frames. It can step to a cell and advance by itself. Cells that do not fill the rectangle are centred and stay.
///
/// Expects the rectangle's centre at local (0, 0) and the cells' pivots at their centres.
class Carousel final : public engine::Component,
                       public engine::BeginDragHandler,
                       public engine::InitializePotentialDragHandler,
                       public engine::DragHandler,
                       public engine::EndDragHandler {
 public:
  static void Reflect(engine::Class<Carousel>& type);

  enum class AxisType { Horizontal = 0, Vertical = 1 };
  enum class LoopDirType { RightOrUp = -1, LeftOrDown = 1 };

  int CurrentIndex() const { return m_index; }
  int CellCount() const;
  float viewRectXMin() const;
  float viewRectXMax() const;
  float viewRectYMin() const;
  float viewRectYMax() const;

  void AddChild(engine::Handle<engine::RectTransform> cell);
  void MoveToIndex(int index);
  void AddOnIndexChange(engine::Action<int> callback) { mOnIndexChange.Add(callback); }
  void setLuaDragCallback(engine::Action<int, float, float> callback) { m_luaDragcallback = std::move(callback); }
  bool EnsureListCanAdjust() const { return !m_Dragging && contentCheckCache; }
  static engine::Handle<engine::RectTransform> GetChild(const engine::Transform& parent, int index);

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnInitializePotentialDrag(engine::PointerEventData&) override {}
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

  engine::Vector2 mCellSize;
  engine::Vector2 mSpacing;
  AxisType MMoveAxisType = AxisType::Horizontal;
  LoopDirType mLoopDirType = LoopDirType::LeftOrDown;
  int mTweenStepNum = 150;
  bool mAutoLoop = false;
  bool mDrag = false;
  float mLoopSpaceTime = 1;
  engine::Event<int> mOnIndexChange;
  bool contentCheckCache = true;

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  engine::Vector2 Step() const;
  bool Horizontal() const { return MMoveAxisType == AxisType::Horizontal; }
  /// The part of `v` along the axis of movement.
  float Along(engine::Vector2 v) const { return Horizontal() ? v.x : v.y; }
  float Along(engine::Vector3 v) const { return Horizontal() ? v.x : v.y; }
  /// `v` with its part across the axis of movement cleared.
  engine::Vector2 OnAxis(engine::Vector2 v) const {
    return Horizontal() ? engine::Vector2{v.x, 0} : engine::Vector2{0, v.y};
  }
  engine::Vector3 PositionOf(int child) const;
  void ContentIsLongerThanRect();
  void resizeChildren();
  void setWholeCenter(float length);
  void CancelSnap();
  int GetBoundaryState();
  void LoopCell(int direction);
  engine::Vector2 CalcCorrectDeltaPos();
  void TweenToCorrect(engine::Vector2 delta);
  void moveOrientation();
  void OnChangeIndex(int) {}
  bool LocalPoint(const engine::PointerEventData& data, engine::Vector2& point) const;
  void ReportDrag(int phase, const engine::PointerEventData& data);

  bool m_Dragging = false;
  bool m_IsNormalizing = false;
  engine::Vector2 m_CurrentPos;
  engine::Vector2 m_OldPos;
  int m_orientatio = -1;
  int m_currentStep = 0;
  engine::Handle<engine::RectTransform> viewRectTran;
  engine::Vector2 m_PrePos;
  int m_index = 0;
  int m_preIndex = 0;
  int m_sibling = 0;
  engine::Handle<engine::RectTransform> header;
  engine::Action<int, float, float> m_luaDragcallback;
  float currTimeDelta = 0;
};

}  // namespace pz::framework
