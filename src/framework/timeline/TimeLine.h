#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "framework/data/JsonObject.h"
#include "framework/timeline/FrameNode.h"

namespace pz::framework {

/// Plays the frame nodes of a timeline file, one frame of `PerframeTime` seconds of real time per engine frame at
/// most, from frame 1 to 30 frames past the last node; a global node runs in each.
class TimeLine : public engine::Object {
 public:
  static void Reflect(engine::Class<TimeLine>& type);

  TimeLine();

  /// Builds the timeline from the file's text. Classes that are not frame nodes are logged and left out; names that
  /// match no class are passed over.
  void LoadFromJson(std::string_view text);
  void Start();
  /// Start goes on from the present frame.
  void Pause() { startTimeLine = false; }
  void Update();
  void RunFrame(int frame);

  float StartTimeLineTime() const { return startTime_; }
  float CurTimeLineTime() const { return curTime_; }
  int FrameCursor() const { return cursor_; }

  std::map<int, engine::Ref<FrameNode>> frames;
  engine::Ref<FrameNode> mMainNode;
  engine::Ref<JsonObject> mJsonObj;
  float PerframeTime = 0;
  int maxFrame = 0;
  bool startTimeLine = false;

 private:
  /// The first registered class whose name holds `name`, made, when it is a frame node.
  static engine::Ref<FrameNode> MakeNode(std::string_view name);

  float startTime_ = 0;
  float curTime_ = 0;
  int cursor_ = 0;
};

}  // namespace pz::framework
