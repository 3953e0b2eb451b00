#pragma once

#include <cstdint>

#include "engine/base/Object.h"

namespace engine {
template <class T>
class Class;
}

namespace pz::framework {

/// A node of the frame timeline: the timeline sets its layer and frame and runs it on that frame.
class FrameNode : public engine::Object {
 public:
  static void Reflect(engine::Class<FrameNode>& type);

  virtual void Run() = 0;

  int32_t Layer() const { return layer; }
  void SetLayer(int32_t value) { layer = value; }
  int32_t Frame() const { return frame; }
  void SetFrame(int32_t value) { frame = value; }

  int32_t layer = 0;
  int32_t frame = 0;
};

/// The node that the timeline runs every frame.
class GolbalFrame : public FrameNode {
 public:
  static void Reflect(engine::Class<GolbalFrame>&) {}
  void Run() override;
};

/// The sample node.
class AddPlane : public FrameNode {
 public:
  static void Reflect(engine::Class<AddPlane>&) {}
  void Run() override;
};

}  // namespace pz::framework
