#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "reacthost/views/animated/AnimatedNode.h"

namespace reacthost {

class BaseView;

/// Gathers values into style props: "style" maps each prop name to a node tag.
class StyleAnimatedNode final : public AnimatedNode {
 public:
  StyleAnimatedNode(const engine::Value& config, HostAnimatedNodesManager& manager);
  /// A value node gives its value, a transform node its "transform" list; a missing node is logged and passed.
  void CollectViewUpdates(const engine::Value& propsMap);

  std::vector<std::pair<std::string, int32_t>> mPropNodeMapping;

 private:
  engine::Handle<HostAnimatedNodesManager> manager;
};

/// Builds the "transform" prop from static entries and entries that follow value nodes, in config order.
class TransformAnimatedNode final : public AnimatedNode {
 public:
  class TransformConfig {
   public:
    virtual ~TransformConfig() = default;
    virtual std::string GetName() const { return "TransformConfig"; }
    std::string mProperty;
  };
  class AnimatedTransformConfig final : public TransformConfig {
   public:
    std::string GetName() const override { return "AnimatedTransformConfig"; }
    int32_t mNodeTag = 0;
  };
  class StaticTransformConfig final : public TransformConfig {
   public:
    std::string GetName() const override { return "StaticTransformConfig"; }
    double mValue = 0;
  };

  TransformAnimatedNode(const engine::Value& config, HostAnimatedNodesManager& manager);
  /// Sets "transform" to a list of one-entry maps; an entry whose node is missing or not a value node is logged
  /// and leaves the props untouched.
  void collectViewUpdates(const engine::Value& propsMap);

  std::vector<std::unique_ptr<TransformConfig>> mTransformConfigs;

 private:
  engine::Handle<HostAnimatedNodesManager> manager;
};

/// Binds the gathered props to one view and hands them to the view's manager. The props it has collected stay,
/// so each hand-over carries the earlier ones too.
class PropsAnimatedNode final : public AnimatedNode {
 public:
  PropsAnimatedNode(const engine::Value& config, HostAnimatedNodesManager& manager);

  /// Throws when the node is connected already.
  void ConnectToView(int32_t viewTag, BaseView& view);
  /// Throws when the node is connected to another view.
  void disconnectFromView(int32_t viewTag);
  /// Hands every prop collected so far to the view's manager, emptied, so that each takes its default.
  void RestoreDefaultValues();
  /// Collects from the mapped nodes in order, handing the props over after each; a missing node ends it.
  void UpdateView();

  int32_t mConnectedViewTag = -1;
  std::vector<std::pair<std::string, int32_t>> mPropNodeMapping;
  /// A map, kept between updates.
  engine::Value mPropMap = engine::Value::Map();
  engine::Handle<BaseView> mView;

 private:
  void HandOver();

  engine::Handle<HostAnimatedNodesManager> manager;
};

}  // namespace reacthost
