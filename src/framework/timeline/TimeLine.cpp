/*
 * Builds frame nodes from a JSON text and plays them against real time. LoadFromJson fills the map
 * from frame number to node, the global node, the period and the last frame; Start then sets the
 * clock, and each Update that finds a full period elapsed moves the cursor on by one and runs the
 * global node and that frame's node.
 */
#include "framework/timeline/TimeLine.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Time.h"

namespace pz::framework {

namespace {

/// A node's value, or empty.
std::string Text(const JsonObject& node, const std::string& key) {
  const engine::Ref<JsonObject> item = node.Item(key);
  return item ? item->Value : std::string();
}

int Integer(const JsonObject& node, const std::string& key) {
  const std::string text = Text(node, key);
  if (const auto number = engine::ParseInt(text)) return *number;
  engine::Fail("the timeline's \"{}\" is \"{}\", not a whole number", key, text);
}

}  // namespace

void TimeLine::Reflect(engine::Class<TimeLine>& type) {
  type.Constructor()
      .Field("PerframeTime", &TimeLine::PerframeTime)
      .Field("maxFrame", &TimeLine::maxFrame)
      .Field("startTimeLine", &TimeLine::startTimeLine)
      .Property("StartTimeLineTime", &TimeLine::StartTimeLineTime)
      .Property("CurTimeLineTime", &TimeLine::CurTimeLineTime)
      .Property("FrameCursor", &TimeLine::FrameCursor)
      .Method("LoadFromJson", &TimeLine::LoadFromJson)
      .Method("Start", &TimeLine::Start)
      .Method("Pause", &TimeLine::Pause)
      .Method("Update", &TimeLine::Update)
      .Method("RunFrame", &TimeLine::RunFrame);
}

// Until a file sets the period, it is the engine's frame time at construction.
TimeLine::TimeLine() : PerframeTime(engine::Time::DeltaTime()) {}

engine::Ref<FrameNode> TimeLine::MakeNode(std::string_view name) {
  // An empty name would be found in every class name, so it has to be turned away here.
  if (name.empty()) return nullptr;
  const engine::ClassInfo& nodeClass = engine::ClassOf<FrameNode>();
  for (const engine::ClassInfo* info : engine::Registry::Classes()) {
    // A part of the name is enough: "Plane" would match AddPlane. The first match in registry
    // order decides, even when it turns out not to be a frame node.
    if (info->name.find(name) == std::string::npos) continue;
    // This check is what makes the static_cast below valid.
    if (!info->IsA(nodeClass)) {
      engine::Log::Error(info->name + " 不是继承自 FrameNode");
      return nullptr;
    }
    return engine::Ref<FrameNode>(static_cast<FrameNode*>(info->Create().Get()));
  }
  return nullptr;
}

void TimeLine::LoadFromJson(std::string_view text) {
  mJsonObj = engine::New<JsonObject>(text);
  mMainNode = MakeNode(Text(*mJsonObj, "mGolbalScriptName"));
  const std::string period = Text(*mJsonObj, "PerFrameTime");
  const std::optional<float> seconds = engine::ParseFloat(period);
  if (!seconds) engine::Fail("the timeline's \"PerFrameTime\" is \"{}\", not a number", period);
  PerframeTime = *seconds;
  if (const engine::Ref<JsonObject> nodes = mJsonObj->Item("Nodes")) {
    for (const engine::Ref<JsonObject>& entry : nodes->mArray) {
      const int layer = Integer(*entry, "layer");
      const int frame = Integer(*entry, "frame");
      // An entry whose class can't be made still lengthens the timeline.
      maxFrame = std::max(maxFrame, frame);
      if (engine::Ref<FrameNode> node = MakeNode(Text(*entry, "scriptName"))) {
        node->SetLayer(layer);
        node->SetFrame(frame);
        // The map holds one node per frame, whatever the layer: a later entry with the same frame
        // replaces the earlier one.
        frames[frame] = std::move(node);
      }
    }
  }
  maxFrame += 30;
}

void TimeLine::Start() {
  // Setting curTime_ too makes the first frame wait a full period. The cursor is left alone, which
  // is how playing resumes after a pause.
  startTime_ = curTime_ = engine::Time::RealtimeSinceStartup();
  startTimeLine = true;
}

void TimeLine::Update() {
  if (!startTimeLine) return;
  const float now = engine::Time::RealtimeSinceStartup();
  if (!(now - curTime_ > PerframeTime)) return;
  if (mMainNode) mMainNode->Run();
  RunFrame(++cursor_);
  // Taking now, not curTime_ + PerframeTime, drops the excess, so a long stall is not followed by
  // a burst of frames.
  curTime_ = now;
  if (cursor_ >= maxFrame) startTimeLine = false;
}

void TimeLine::RunFrame(int frame) {
  const auto found = frames.find(frame);
  if (found != frames.end()) found->second->Run();
}

}  // namespace pz::framework
