/*
 * Builds clips from JSON and answers what a clip does at a given time. Parsing goes through
 * SetCurve and AddEvent, like changes made at run time, so curves stay unique by target and events
 * stay sorted. Players pass their running time to FireEvents, which works out the laps itself,
 * while a pose is made by a ClipMixer that reads the curves. Malformed input throws before a clip
 * is returned.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ClipMixer.h"
#include "engine/anim/JsonFields.h"
#include "engine/base/Error.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

using anim::Number;
using anim::Text;

// Names are matched with their exact case. "Default" becomes Once here, so a parsed clip does not
// carry the Default mode.
ClipWrapMode WrapModeNamed(const std::string& name) {
  if (name == "Once" || name == "Default") return ClipWrapMode::Once;
  if (name == "Loop") return ClipWrapMode::Loop;
  if (name == "PingPong") return ClipWrapMode::PingPong;
  if (name == "ClampForever") return ClipWrapMode::ClampForever;
  throw Error(fmt::format("unknown wrap mode \"{}\"", name));
}

Ref<AnimationCurve> CurveFrom(const Value& keys) {
  if (!keys.IsList()) throw Error("a curve's \"keys\" should be a list");
  std::vector<Keyframe> frames;
  // Stays true only while the keys seen so far have four numbers. A single key of two numbers
  // sends the whole curve through AnimationCurve::Smooth.
  bool slopes = true;
  for (const Value& key : keys.AsList()) {
    if (!key.IsList() || (key.AsList().size() != 2 && key.AsList().size() != 4))
      throw Error("a key should be [time, value] or [time, value, in, out]");
    const ValueList& parts = key.AsList();
    for (const Value& part : parts)
      if (!part.IsNumber()) throw Error("a key holds numbers only");
    Keyframe frame{parts[0].AsFloat(), parts[1].AsFloat()};
    if (!std::isfinite(frame.time) || !std::isfinite(frame.value)) throw Error("a key's time and value are finite");
    if (parts.size() == 4) {
      frame.inTangent = parts[2].AsFloat();
      frame.outTangent = parts[3].AsFloat();
    } else {
      slopes = false;
    }
    frames.push_back(frame);
  }
  return slopes ? New<AnimationCurve>(std::move(frames)) : AnimationCurve::Smooth(std::move(frames));
}

}  // namespace

Ref<AnimationClip> AnimationClip::FromJson(const Value& json) {
  if (!json.IsMap()) throw Error("a clip should be a JSON object");
  const Ref<AnimationClip> clip = New<AnimationClip>();
  const Value* length = json.Find("length");
  // A missing or null length leaves the negative start value in place, which tells Length to work
  // it out from the contents.
  if (length && !length->IsNull()) clip->SetLength(Number(json, "length", 0));
  clip->frameRate = Number(json, "frameRate", 30);
  // A boolean "loop" outranks "wrapMode", which is then not even read. With neither, the clip
  // keeps its initial mode, Once.
  if (const Value* loop = json.Find("loop"); loop && loop->IsBool()) {
    clip->wrapMode = loop->AsBool() ? ClipWrapMode::Loop : ClipWrapMode::Once;
  } else if (const std::string mode = Text(json, "wrapMode"); !mode.empty()) {
    clip->wrapMode = WrapModeNamed(mode);
  }
  if (const Value* curves = json.Find("curves")) {
    if (!curves->IsList()) throw Error("\"curves\" should be a list");
    for (const Value& curve : curves->AsList()) {
      if (!curve.IsMap()) throw Error("a curve should be an object");
      const std::string property = Text(curve, "property");
      if (property.empty()) throw Error("a curve needs a \"property\"");
      clip->SetCurve(Text(curve, "path"), Text(curve, "type"), property, CurveFrom(curve["keys"]));
    }
  }
  if (const Value* events = json.Find("events")) {
    if (!events->IsList()) throw Error("\"events\" should be a list");
    for (const Value& event : events->AsList()) {
      const std::string function = Text(event, "functionName");
      if (function.empty()) throw Error("an event needs a \"functionName\"");
      clip->AddEvent({Number(event, "time", 0), function, Text(event, "stringParameter")});
    }
  }
  return clip;
}

// A length that was set counts even when it is 0. Otherwise events extend the clip as curves do:
// with the last key at 1.5 and an event at 2, the length is 2. An empty clip has length 0. The
// result is worked out anew on each such call.
float AnimationClip::Length() const {
  if (length_ >= 0) return length_;
  float last = 0;
  for (const ClipCurve& curve : curves_)
    if (curve.curve) last = std::max(last, curve.curve->LastKeyTime());
  for (const AnimationEvent& event : events_) last = std::max(last, event.time);
  return last;
}

float AnimationClip::WrapTime(float time) const {
  const float length = Length();
  // Also keeps fmod below from dividing by zero.
  if (length <= 0) return 0;
  switch (wrapMode) {
    case ClipWrapMode::Loop: {
      // fmod keeps the sign of the time, so negative results are moved up by one length: for a
      // length of 4, -1 becomes 3.
      const float wrapped = std::fmod(time, length);
      return wrapped < 0 ? wrapped + length : wrapped;
    }
    case ClipWrapMode::PingPong: {
      // One full cycle is there and back, twice the length. For a length of 4, a time of 6 is 2
      // into the way back and gives 2.
      float wrapped = std::fmod(std::abs(time), 2 * length);
      return wrapped > length ? 2 * length - wrapped : wrapped;
    }
    default:
      return time < 0 ? 0 : time > length ? length : time;
  }
}

// Path, type and property together identify a curve. A new curve replaces the one with the same
// three; a null curve removes it, or does nothing if there is none.
void AnimationClip::SetCurve(const std::string& path, const std::string& type, const std::string& property,
                             Ref<AnimationCurve> curve) {
  // Raised on every call, even one that changes nothing; at worst that costs players a needless
  // new binding.
  ++version_;
  for (auto it = curves_.begin(); it != curves_.end(); ++it) {
    if (it->path == path && it->type == type && it->property == property) {
      if (curve) {
        it->curve = std::move(curve);
      } else {
        // The erase invalidates the iterator, so the loop must be left right after it.
        curves_.erase(it);
      }
      return;
    }
  }
  if (curve) curves_.push_back({path, type, property, std::move(curve)});
}

void AnimationClip::AddEvent(const AnimationEvent& event) {
  // Keeps the events sorted by time, which makes those of one lap fire in order. Events at the
  // same time keep the order in which they were added. The version stays as it is, because it
  // covers curves only.
  const auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                                   [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, event);
}

void AnimationClip::FireEvents(SceneObject& object, float from, float to) const {
  // Standing still or running backwards fires nothing. The negated test also turns away NaN.
  if (events_.empty() || !(to > from)) return;
  const auto fire = [&](const AnimationEvent& event) {
    // An empty parameter becomes no argument at all, not an empty string.
    const std::optional<Value> argument =
        event.stringParameter.empty() ? std::nullopt : std::optional<Value>(Value(event.stringParameter));
    object.SendMessage(event.functionName, argument);
  };
  const float length = Length();
  if (!IsLooping() || length <= 0) {
    for (const AnimationEvent& event : events_)
      if (event.time > from && event.time <= to) fire(event);
    return;
  }
  // Laps that one frame skips over entirely are counted, but each event fires at most a few times a frame.
  constexpr int kMostLaps = 4;
  // Example: with length 2 and an event at 0.5, going from 1.8 to 2.6 starts in lap 0, where 0.5
  // has passed, and fires in lap 1 at 2.5. Lap 2 starts at 4, beyond the range, and ends the loop.
  const float firstLap = std::floor(from / length);
  // Going from 0 to 10 in a clip of length 1 covers laps 0 to 3 only; the events of later laps are
  // dropped.
  for (int lap = 0; lap < kMostLaps; ++lap) {
    const float offset = (firstLap + lap) * length;
    if (offset > to) break;
    for (const AnimationEvent& event : events_) {
      const float at = offset + event.time;
      if (at > from && at <= to) fire(event);
    }
  }
}

// Binds a mixer of its own for this one call, so no player is needed. The time goes in as given,
// without WrapTime, the weight is full, and no events fire.
void AnimationClip::SampleAnimation(SceneObject& object, float time) const {
  ClipMixer mixer;
  mixer.Bind(object);
  mixer.Begin();
  mixer.Add(*this, time, 1);
  mixer.Apply();
}

void AnimationClip::Reflect(Class<AnimationClip>& type) {
  type.Property("length", &AnimationClip::Length, &AnimationClip::SetLength)
      .Field("frameRate", &AnimationClip::frameRate)
      .Field("wrapMode", &AnimationClip::wrapMode)
      .Property("isLooping", &AnimationClip::IsLooping)
      .Method("SetCurve", &AnimationClip::SetCurve)
      .Method("AddEvent", &AnimationClip::AddEvent)
      .Method("SampleAnimation", &AnimationClip::SampleAnimation);
}

}  // namespace engine
