/*
 * Exposes a node's layer and frame to scripts as properties, and gives two concrete nodes a Run
 * that only logs a fixed line.
 */
#include "framework/timeline/FrameNode.h"

#include <string>
#include "engine/reflect/Class.h"

#include "engine/base/Value.h"
#include "framework/log/Log.h"

namespace pz::framework {

void FrameNode::Reflect(engine::Class<FrameNode>& type) {
  type.NotConstructible()
      .Property("Layer", &FrameNode::Layer, &FrameNode::SetLayer)
      .Property("Frame", &FrameNode::Frame, &FrameNode::SetFrame)
      .Method("Run", &FrameNode::Run);
}

void GolbalFrame::Run() { Log::LogInfo(std::string(" GolbalFrame ")); }

void AddPlane::Run() { Log::LogInfo(std::string(" Hello Time line")); }

}  // namespace pz::framework
