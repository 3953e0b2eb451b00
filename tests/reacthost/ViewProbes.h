#pragma once

#include <string>
#include <vector>

#include "engine/base/Error.h"
#include "engine/ui/RectTransform.h"
#include "reacthost/runtime/ZevHost.h"
#include "reacthost/views/BaseViewManager.h"
#include "reacthost/views/ReactView.h"
#include "reacthost/views/ShadowNode.h"
#include "reacthost/views/UIViewOperationQueue.h"

namespace test {

/// What the probe managers saw, in order.
using ProbeLog = std::vector<std::string>;

/// "Probe": a plain view whose prop "note" and command "poke" are written to the log.
class ProbeViewManager : public reacthost::BaseViewManager {
 public:
  static void Reflect(engine::Class<ProbeViewManager>& type) {
    type.NotConstructible();
    DeclareProp(type, "note", &ProbeViewManager::setNote);
  }
  explicit ProbeViewManager(ProbeLog& log) : log(&log) {
    DeclareCommand("poke", [this](reacthost::BaseView& view, const engine::ValueList& args, auto) {
      this->log->push_back(fmt::format("poke {} {}", view.GetId(), args.empty() ? "" : args[0].ToString()));
    });
  }
  std::string GetName() const override { return "Probe"; }
  void setNote(reacthost::BaseView& view, const std::string& note) {
    log->push_back(fmt::format("note {} {}", view.GetId(), note));
  }

 protected:
  engine::Ref<reacthost::BaseView> createViewInstance() override {
    log->push_back("create");
    return engine::New<reacthost::ReactView>("Probe");
  }

  ProbeLog* log;
};

/// A leaf that lives in the shadow tree only, as raw text does.
class VirtualNode final : public reacthost::ReactSimpleShadowNode {
 public:
  using ReactSimpleShadowNode::ReactSimpleShadowNode;
  bool isVirtual() const override { return true; }
};

/// A measured node that keeps its virtual children out of the layout and asks for an extra update when they
/// change, as text does.
class MeasuredNode final : public reacthost::ReactSimpleShadowNode {
 public:
  MeasuredNode(int32_t tag, ProbeLog& log) : ReactSimpleShadowNode(tag), log(&log) {
    LayoutNode().SetMeasureFunction([this](float, engine::FlexMeasureMode, float, engine::FlexMeasureMode) {
      return engine::FlexSize{static_cast<float>(10 * ChildCount()), 10};
    });
  }
  void Insert(int index, ReactSimpleShadowNode& child) override {
    if (index < 0 || index > ChildCount()) engine::Fail("child index {} is out of range", index);
    children.insert(children.begin() + index, child.shared_from_this());
    child.parent = this;
    reacthost::ExtraUpdaterShadowNodeQueue::Add(*this);
  }
  void RemoveChildAt(int index) override {
    engine::At(children, index)->parent = nullptr;
    children.erase(children.begin() + index);
    reacthost::ExtraUpdaterShadowNodeQueue::Add(*this);
  }
  void DoExtraUpdate(reacthost::UIViewOperationQueue&) override {
    log->push_back(fmt::format("measure {}", tag));
    LayoutNode().MarkDirty();
  }

 private:
  ProbeLog* log;
};

/// "ProbeText" makes measured nodes; "ProbeRawText" virtual ones, which must never get a view. Another name stands
/// in for a text widget of that name.
class ProbeTextManager final : public ProbeViewManager {
 public:
  ProbeTextManager(ProbeLog& log, bool raw, std::string name = {})
      : ProbeViewManager(log), raw(raw), name(name.empty() ? raw ? "ProbeRawText" : "ProbeText" : std::move(name)) {}
  std::string GetName() const override { return name; }

 protected:
  engine::Ref<reacthost::BaseView> createViewInstance() override {
    if (raw) engine::Fail("a virtual node got a view");
    return ProbeViewManager::createViewInstance();
  }
  std::shared_ptr<reacthost::ReactSimpleShadowNode> CreateShadowNodeInstance(int32_t tag) override {
    if (raw) return std::make_shared<VirtualNode>(tag);
    return std::make_shared<MeasuredNode>(tag, *log);
  }

 private:
  bool raw;
  std::string name;
};

/// For ClientTest::RegisterOnce: the probe managers, whose props are found in the registry.
inline constexpr auto kRegisterViewProbes = [] {
  engine::Register<ProbeViewManager, reacthost::BaseViewManager>("test.ProbeViewManager");
  engine::Register<ProbeTextManager, ProbeViewManager>("test.ProbeTextManager");
};

/// A view's frame as its rectangle shows it: x and y of the top-left corner from the parent's, width, height.
inline engine::Vector4 FrameOf(reacthost::BaseView& view) {
  const engine::RectTransform& rect = *view.GetGameObject().GetComponent<engine::RectTransform>();
  const engine::Vector2 min = rect.OffsetMin(), max = rect.OffsetMax();
  return {min.x, -max.y, max.x - min.x, max.y - min.y};
}

/// A map from pairs, in order.
inline engine::Value MapOf(std::initializer_list<std::pair<const char*, engine::Value>> entries) {
  const engine::Value map = engine::Value::Map();
  for (const auto& [key, value] : entries) map.Set(key, value);
  return map;
}

/// A list of tags.
inline engine::Value Tags(std::initializer_list<int32_t> tags) {
  const engine::Value list = engine::Value::List();
  for (int32_t tag : tags) list.Add(tag);
  return list;
}

}  // namespace test
