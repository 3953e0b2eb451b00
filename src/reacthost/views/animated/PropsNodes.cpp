/*
 * Turns the values of animated nodes into view properties. When the manager's update pass reaches
 * a props node, UpdateView reads its mapped nodes, letting style nodes add their entries and those
 * in turn ask transform nodes for a "transform" list. All of them write into the one map the props
 * node keeps, and HandOver passes a copy of it on for the view. Nodes refer to each other by tag
 * and look the tag up at each use, so a mapped node may be created later or replaced.
 */
#include "reacthost/views/animated/PropsNodes.h"

#include <fmt/format.h>

#include "engine/base/Error.h"
#include "reacthost/runtime/ZevMainCore.h"
#include "reacthost/views/BaseView.h"
#include "reacthost/views/ViewManager.h"
#include "reacthost/views/animated/HostAnimatedNodesManager.h"

namespace reacthost {
namespace {

// Turns a config map of names to tags into pairs, in the map's own order. The tags are not checked
// here; a tag without a node shows up only when the props are collected.
std::vector<std::pair<std::string, int32_t>> Mapping(const engine::Value& map) {
  std::vector<std::pair<std::string, int32_t>> mapping;
  for (const auto& [name, tag] : map.AsMap()) mapping.emplace_back(name, AnimatedConfig::Int(tag));
  return mapping;
}

}  // namespace

StyleAnimatedNode::StyleAnimatedNode(const engine::Value& config, HostAnimatedNodesManager& manager)
    : AnimatedNode(Kind::Style),
      mPropNodeMapping(Mapping(AnimatedConfig::Required(config, "style"))),
      manager(manager) {}

// Writes into the caller's map: the parameter is const, but Set changes the map it refers to.
// Nodes that are neither transform nor value nodes add nothing and are not logged.
void StyleAnimatedNode::CollectViewUpdates(const engine::Value& propsMap) {
  for (const auto& [name, tag] : mPropNodeMapping) {
    AnimatedNode* node = (*manager).GetNodeById(tag);
    if (!node) {
      Util::Log("Mapped property node does not exists");
    } else if (node->kind == Kind::Transform) {
      static_cast<TransformAnimatedNode*>(node)->collectViewUpdates(propsMap);
    } else if (node->IsValue()) {
      propsMap.Set(name, static_cast<ValueAnimatedNode*>(node)->GetValue());
    }
  }
}

TransformAnimatedNode::TransformAnimatedNode(const engine::Value& config, HostAnimatedNodesManager& manager)
    : AnimatedNode(Kind::Transform), manager(manager) {
  for (const engine::Value& entry : AnimatedConfig::Required(config, "transforms").AsList()) {
    std::string property = AnimatedConfig::Required(entry, "property").AsText();
    // Every type other than "animated" is read as a fixed entry and must have a numeric "value". A
    // missing key throws, and then no node is made.
    if (AnimatedConfig::Required(entry, "type").AsText() == "animated") {
      auto animated = std::make_unique<AnimatedTransformConfig>();
      animated->mNodeTag = AnimatedConfig::Int(AnimatedConfig::Required(entry, "nodeTag"));
      mTransformConfigs.push_back(std::move(animated));
    } else {
      auto fixed = std::make_unique<StaticTransformConfig>();
      fixed->mValue = AnimatedConfig::Double(AnimatedConfig::Required(entry, "value"));
      mTransformConfigs.push_back(std::move(fixed));
    }
    // Set after the branches because both entry classes share the field; back() is the entry just
    // added.
    mTransformConfigs.back()->mProperty = std::move(property);
  }
}

// The list is built apart and set only at the end, so an early return cannot leave half a
// transform in the props.
void TransformAnimatedNode::collectViewUpdates(const engine::Value& propsMap) {
  const engine::Value transforms = engine::Value::List();
  for (const auto& config : mTransformConfigs) {
    double value = 0;
    // The name serves as the type check for the cast, so GetName in each entry class and the text
    // here must stay the same.
    if (config->GetName() == "AnimatedTransformConfig") {
      const AnimatedNode* node = (*manager).GetNodeById(static_cast<const AnimatedTransformConfig&>(*config).mNodeTag);
      if (!node) return Util::LogError("Mapped style node does not exists");
      if (!node->IsValue()) return Util::LogError("Unsupported type of node used as a transform child");
      value = static_cast<const ValueAnimatedNode*>(node)->GetValue();
    } else {
      value = static_cast<const StaticTransformConfig&>(*config).mValue;
    }
    // One map per entry keeps the config order and lets a property occur twice: a fixed translateX
    // of 10 and a scale node at 2 give [{translateX: 10}, {scale: 2}].
    transforms.Add(engine::Value::Map({{config->mProperty, value}}));
  }
  propsMap.Set("transform", transforms);
}

PropsAnimatedNode::PropsAnimatedNode(const engine::Value& config, HostAnimatedNodesManager& manager)
    : AnimatedNode(Kind::Props),
      mPropNodeMapping(Mapping(AnimatedConfig::Required(config, "props"))),
      manager(manager) {}

void PropsAnimatedNode::ConnectToView(int32_t viewTag, BaseView& view) {
  // The value -1 stands for no view. A node has to be disconnected before it can go to another
  // view, and connecting it again to the same view fails too.
  if (mConnectedViewTag != -1)
    engine::Fail("Animated node {} is already attached to a view: {}", mTag, mConnectedViewTag);
  mConnectedViewTag = viewTag;
  mView = view;
}

void PropsAnimatedNode::disconnectFromView(int32_t viewTag) {
  // A node without a view holds -1, so disconnecting it twice raises as well.
  if (mConnectedViewTag != viewTag) {
    engine::Fail(
        "Attempting to disconnect view that has not been connected with the given animated node: {} but is connected "
        "to view {}",
        viewTag, mConnectedViewTag);
  }
  // mView keeps its old value; the tag alone decides whether the node is connected, and the
  // methods that hand over test it first.
  mConnectedViewTag = -1;
}

void PropsAnimatedNode::RestoreDefaultValues() {
  if (mConnectedViewTag == -1) return;
  // Empties the values but keeps the names, as the names tell the view's manager which properties
  // to reset. The next UpdateView fills them again.
  for (auto& [name, value] : mPropMap.AsMap()) value = engine::Value();
  HandOver();
}

// With "style" mapped to node 4 and "opacity" to node 5, the view gets two hand-overs: the first
// with the style's entries, the second with those and opacity.
void PropsAnimatedNode::UpdateView() {
  if (mConnectedViewTag == -1) return;
  for (const auto& [name, tag] : mPropNodeMapping) {
    AnimatedNode* node = (*manager).GetNodeById(tag);
    if (node && node->kind == Kind::Style) {
      // The style's entries go directly into the props map under their own names; the name it is
      // mapped to here is not used.
      static_cast<StyleAnimatedNode*>(node)->CollectViewUpdates(mPropMap);
    } else if (node && node->IsValue()) {
      const auto& value = *static_cast<ValueAnimatedNode*>(node);
      // A value node that carries a text hands over the text in place of its number.
      if (value.mAnimatedObject.IsText()) {
        mPropMap.Set(name, value.mAnimatedObject);
      } else {
        mPropMap.Set(name, value.GetValue());
      }
    } else {
      // Also reached for an existing node that is neither a style nor a value node. What earlier
      // entries handed over stays in effect.
      return Util::Log("Mapped property node does not exists");
    }
    HandOver();
  }
}

// Needs a connected view; both callers return early while the tag is -1.
void PropsAnimatedNode::HandOver() {
  // The manager gets a map of its own, so that what it keeps does not change under it with the next frame.
  BaseView& view = *mView;
  view.GetVm().UpdateProperties(view, engine::Value(engine::ValueMap(mPropMap.AsMap())));
}

}  // namespace reacthost
