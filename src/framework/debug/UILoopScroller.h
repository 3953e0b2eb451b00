#pragma once

#include <span>
#include <string>
#include <utility>

#include "engine/ui/Layout.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Selectable.h"
#include "framework/util/BetterList.h"

namespace pz::framework {

/// The data side of a recycling list: holds the rows and hands each to a cell made from `m_ItemTemplate`.
template <class TData, class TCell>
class UILoopScrollerContent : public engine::Component, public engine::RecyclingListSource {
 public:
  engine::Handle<engine::RecyclingList> m_Scroller;
  engine::Handle<TCell> m_ItemTemplate;
  BetterList<TData> m_Datas;

  int GetNumberOfCells(engine::RecyclingList& /*list*/) override { return m_Datas.Count(); }
  /// The template's preferred width.
  float GetCellViewSize(engine::RecyclingList& /*list*/, int /*dataIndex*/) override {
    return m_ItemTemplate ? m_ItemTemplate->PreferredWidth() : 0;
  }
  engine::RecyclingListCell& GetCellView(engine::RecyclingList& list, int dataIndex, int /*cellIndex*/) override {
    auto& cell = static_cast<TCell&>(list.GetCellView(*m_ItemTemplate));
    cell.dataIndex = dataIndex;
    cell.GetSceneObject().name = "Cell " + std::to_string(dataIndex);
    cell.SetData(m_Datas[dataIndex]);
    if (!cell.GetSceneObject().ActiveSelf()) cell.GetSceneObject().SetActive(true);
    return cell;
  }

  virtual void Init() {}
  void Init(std::span<const TData> items) { SetDatas(items); }
  /// Replaces the rows and shows them from the top.
  void SetDatas(std::span<const TData> items) {
    m_Datas.Clear();
    m_Datas.AddRange(items);
    ReloadData(0);
  }
  /// These two do not reload.
  void AddData(TData item) { m_Datas.Add(std::move(item)); }
  void AddRange(std::span<const TData> items) { m_Datas.AddRange(items); }
  void ReloadData(float scrollPositionFactor) {
    if (BindScroller()) m_Scroller->ReloadData(scrollPositionFactor);
  }
  void RefreshActiveCellViews() {
    if (BindScroller()) m_Scroller->RefreshActiveCellViews();
  }

 protected:
  void Awake() override { BindScroller(); }

 private:
  /// Without a list set, the one beside it.
  bool BindScroller() {
    if (!m_Scroller) m_Scroller = GetComponent<engine::RecyclingList>();
    if (m_Scroller && !m_Scroller->dataSource) m_Scroller->dataSource = engine::Handle<engine::Component>(this);
    return static_cast<bool>(m_Scroller);
  }
};

/// The cell side: keeps its row and shows it through SetupUIByData; its button, when it has one, clicks through.
template <class TData>
class UILoopScrollerCellViewBase : public engine::RecyclingListCell {
 public:
  TData m_Data{};
  engine::Handle<engine::Button> m_ItemBtn;
  engine::Handle<engine::LayoutElement> m_LayoutElement;

  void RefreshCellView() override { SetupUIByData(m_Data); }
  void SetData(TData item) {
    m_Data = std::move(item);
    SetupUIByData(m_Data);
  }
  const TData& ItemData() const { return m_Data; }
  engine::Handle<engine::Button> ItemBtn() {
    if (!m_ItemBtn) m_ItemBtn = GetComponent<engine::Button>();
    return m_ItemBtn;
  }
  engine::Handle<engine::LayoutElement> Layout() {
    if (!m_LayoutElement) m_LayoutElement = GetComponent<engine::LayoutElement>();
    return m_LayoutElement;
  }
  float PreferredWidth() { return Layout() ? Layout()->preferredWidth : 0; }
  float PreferredHeight() { return Layout() ? Layout()->preferredHeight : 0; }

  virtual void SetupUIByData(const TData& data) = 0;
  virtual void OnItemButtonClick() = 0;

 protected:
  void Awake() override {
    if (const auto button = ItemBtn()) button->onClick.Add({this, &UILoopScrollerCellViewBase::ItemClicked});
  }

 private:
  void ItemClicked() { OnItemButtonClick(); }
};

}  // namespace pz::framework
