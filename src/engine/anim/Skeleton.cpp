/*
 * Turns a skeleton's JSON into bones, attachments, slots and animations that refer to each other
 * by index, and plays those animations on a renderer. FromJson checks names and order as it loads,
 * and Pose relies on that when it walks the bones. Each Advance rebuilds the whole pose: the setup
 * pose first, then the tracks in order, then the bones' matrices from parent to child. Draw and
 * the bone queries read the matrices that the last Pose left, so a newly set animation shows only
 * after the next step. Event and completion handlers run in the middle of Pose and may change the
 * tracks.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/JsonFields.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

using anim::Number;
using anim::Text;

constexpr float kDegrees = 3.1415927f / 180;

/// [[time, a], ...] or [[time, a, b], ...]: the curve of part `part`.
Ref<AnimationCurve> Timeline(const Value& keys, size_t part) {
  // Throws unless the value is a list of all-number keys, each long enough to hold `part`. With
  // [[0, 5, 7], [1, 6, 8]], part 1 takes 5 and 6, and part 2 takes 7 and 8.
  if (!keys.IsList()) throw Error("a timeline should be a list of keys");
  std::vector<Keyframe> frames;
  for (const Value& key : keys.AsList()) {
    if (!key.IsList() || key.AsList().size() <= part) throw Error("a timeline key is too short");
    for (const Value& number : key.AsList())
      if (!number.IsNumber()) throw Error("a timeline key holds numbers only");
    frames.push_back({key.AsList()[0].AsFloat(), key.AsList()[part].AsFloat()});
  }
  // Bones move straight from key to key.
  for (size_t i = 0; i + 1 < frames.size(); ++i) {
    // The same slope leaves one key and enters the next, which makes the segment a straight line:
    // from (0, 0) to (2, 90) it is 45 a second. Two keys at the same time get slope 0 instead of a
    // division by zero.
    const float span = frames[i + 1].time - frames[i].time;
    const float slope = span > 0 ? (frames[i + 1].value - frames[i].value) / span : 0;
    frames[i].outTangent = frames[i + 1].inTangent = slope;
  }
  return New<AnimationCurve>(std::move(frames));
}

// A missing or null colour means white; anything else must be a list of exactly four numbers, in
// the order red, green, blue, alpha.
Color ColorFrom(const Value& json) {
  const Value* found = json.Find("color");
  if (!found || found->IsNull()) return Color::White();
  if (!found->IsList() || found->AsList().size() != 4) throw Error("a colour is [r, g, b, a]");
  const ValueList& c = found->AsList();
  return {c[0].AsFloat(), c[1].AsFloat(), c[2].AsFloat(), c[3].AsFloat()};
}

}  // namespace

// The sections are read in the order of their references: bones first, then attachments, then
// slots, which point at both, then animations, which point at bones. Names become indices into the
// vectors here, so reordering those vectors later would break the links. Any error throws before
// the data is returned, so no caller gets a half-loaded skeleton.
Ref<SkeletonData> SkeletonData::FromJson(const Value& json, const Callback<Ref<Sprite>(const std::string&)>& sprite) {
  if (!json.IsMap()) throw Error("a skeleton should be a JSON object");
  const Ref<SkeletonData> data = New<SkeletonData>();
  const Value& bones = json["bones"];
  if (!bones.IsList() || bones.AsList().empty()) throw Error("a skeleton needs \"bones\"");
  for (const Value& bone : bones.AsList()) {
    Bone made{Text(bone, "name")};
    if (made.name.empty()) throw Error("a bone needs a name");
    // Slots, timelines and parents find a bone by name, so a second bone of the same name could
    // never be reached.
    if (data->FindBone(made.name) >= 0) throw Error(fmt::format("the bone \"{}\" comes twice", made.name));
    if (const std::string parent = Text(bone, "parent"); !parent.empty()) {
      // Only the bones read so far can be found, so a parent always has a lower index than its
      // children. Pose depends on this to finish a parent's matrix before it is used. A bone
      // without a parent keeps -1 and is a root.
      made.parent = data->FindBone(parent);
      if (made.parent < 0) throw Error(fmt::format("the bone \"{}\" comes before its parent", made.name));
    }
    made.x = Number(bone, "x", 0);
    made.y = Number(bone, "y", 0);
    made.rotation = Number(bone, "rotation", 0);
    made.scaleX = Number(bone, "scaleX", 1);
    made.scaleY = Number(bone, "scaleY", 1);
    data->bones.push_back(made);
  }
  if (const Value* attachments = json.Find("attachments")) {
    if (!attachments->IsMap()) throw Error("\"attachments\" should be an object");
    for (const auto& [name, attachment] : attachments->AsMap()) {
      Attachment made{name};
      made.x = Number(attachment, "x", 0);
      made.y = Number(attachment, "y", 0);
      made.rotation = Number(attachment, "rotation", 0);
      made.width = Number(attachment, "width", 1);
      made.height = Number(attachment, "height", 1);
      made.color = ColorFrom(attachment);
      // Without an image, or without a resolver, the sprite stays null and Draw makes a plain quad
      // in the attachment's colour.
      if (const std::string image = Text(attachment, "image"); !image.empty() && sprite) made.sprite = sprite(image);
      data->attachments.push_back(made);
    }
  }
  if (const Value* slots = json.Find("slots")) {
    if (!slots->IsList()) throw Error("\"slots\" should be a list");
    for (const Value& slot : slots->AsList()) {
      Slot made{Text(slot, "name")};
      made.bone = data->FindBone(Text(slot, "bone"));
      if (made.bone < 0) throw Error(fmt::format("the slot \"{}\" names no bone", made.name));
      const std::string attachment = Text(slot, "attachment");
      // A slot that names no attachment may keep -1, and Draw passes over it. A name that is given
      // but not found is an error.
      for (size_t i = 0; i < data->attachments.size(); ++i)
        if (data->attachments[i].name == attachment) made.attachment = static_cast<int>(i);
      if (!attachment.empty() && made.attachment < 0)
        throw Error(fmt::format("the slot \"{}\" names no attachment", made.name));
      data->slots.push_back(made);
    }
  }
  if (const Value* animations = json.Find("animations")) {
    if (!animations->IsMap()) throw Error("\"animations\" should be an object");
    for (const auto& [name, animation] : animations->AsMap()) {
      Animation made{name};
      // Collects the latest key time over all curves of this animation, as the duration to use
      // when the file gives none.
      float last = 0;
      if (const Value* timelines = animation.Find("bones")) {
        if (!timelines->IsMap()) throw Error("an animation's \"bones\" should be an object");
        for (const auto& [boneName, parts] : timelines->AsMap()) {
          BoneTimeline timeline{data->FindBone(boneName)};
          if (timeline.bone < 0) throw Error(fmt::format("the animation \"{}\" moves no bone \"{}\"", name, boneName));
          // Each part is optional, and a curve left null makes Pose keep the setup value.
          // Translate and scale keys hold two values, so each list is read twice, once for x and
          // once for y.
          if (const Value* rotate = parts.Find("rotate")) timeline.rotate = Timeline(*rotate, 1);
          if (const Value* translate = parts.Find("translate")) {
            timeline.x = Timeline(*translate, 1);
            timeline.y = Timeline(*translate, 2);
          }
          if (const Value* scale = parts.Find("scale")) {
            timeline.scaleX = Timeline(*scale, 1);
            timeline.scaleY = Timeline(*scale, 2);
          }
          for (const Ref<AnimationCurve>& curve :
               {timeline.rotate, timeline.x, timeline.y, timeline.scaleX, timeline.scaleY})
            if (curve) last = std::max(last, curve->LastKeyTime());
          made.timelines.push_back(timeline);
        }
      }
      if (const Value* events = animation.Find("events")) {
        if (!events->IsList()) throw Error("an animation's \"events\" should be a list");
        for (const Value& event : events->AsList())
          made.events.emplace_back(Number(event, "time", 0), Text(event, "name"));
      }
      // A stated duration wins. Otherwise, a rotation that ends at 1.5 and a translation that ends
      // at 2 give 2; events do not count towards it.
      made.duration = Number(animation, "duration", last);
      data->animations.push_back(std::move(made));
    }
  }
  return data;
}

// A linear search that gives -1 for an unknown name. FromJson also calls it while the list is
// still growing, to see only the bones read so far.
int SkeletonData::FindBone(std::string_view name) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer goes into the `animations` vector, so it holds only while this data lives and that
// vector is unchanged. Track entries keep a reference to the data for this reason.
const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
  for (const Animation& animation : animations)
    if (animation.name == name) return &animation;
  return nullptr;
}

std::vector<std::string> SkeletonData::AnimationNames() const {
  std::vector<std::string> names;
  for (const Animation& animation : animations) names.push_back(animation.name);
  return names;
}

// Passes false so that handlers added before waking are kept.
void SkeletonAnimation::Awake() { Initialize(false); }

void SkeletonAnimation::OnEnable() {
  Renderer::OnEnable();
  AnimationSystem::Get().skeletons.Join(*this);
}

void SkeletonAnimation::OnDisable() {
  AnimationSystem::Get().skeletons.Leave(*this);
  Renderer::OnDisable();
}

// Tracks of the old data are dropped with it, since their timelines index the old bones. Handlers
// stay, and null data leaves an empty pose.
void SkeletonAnimation::SetData(Ref<SkeletonData> data) {
  skeletonData_ = std::move(data);
  Initialize(false);
}

// Clears the tracks in either case, but the handlers only when `overwrite` is true. The starting
// animation, if set, then goes on track 0.
void SkeletonAnimation::Initialize(bool overwrite) {
  tracks_.clear();
  if (overwrite) {
    completeHandlers_.clear();
    eventHandlers_.clear();
  }
  pose_.assign(skeletonData_ ? skeletonData_->bones.size() : 0, {});
  // With no tracks left, this only works out the setup pose, so bone positions can be asked for
  // before the first Advance.
  Pose(0);
  // The name is looked up first because SetAnimation throws for an unknown one; here a wrong
  // starting name is simply passed over.
  if (skeletonData_ && !startingAnimation.empty() && skeletonData_->FindAnimation(startingAnimation))
    SetAnimation(0, startingAnimation, startingLoop);
}

// Turns a name into an animation of the current data, and throws both for an unknown name and when
// there is no data.
const SkeletonData::Animation& SkeletonAnimation::Named(const std::string& name) const {
  const SkeletonData::Animation* animation = skeletonData_ ? skeletonData_->FindAnimation(name) : nullptr;
  if (!animation) throw Error(fmt::format("Animation not found: {}", name));
  return *animation;
}

// Accepts 0 to 64 and grows the list to fit, so asking for track 3 on an empty list makes four
// null slots. The reference is good only until `tracks_` is next resized or cleared.
Ref<TrackEntry>& SkeletonAnimation::Track(int trackIndex) {
  if (trackIndex < 0 || trackIndex > 64) throw Error(fmt::format("no track {}", trackIndex));
  if (tracks_.size() <= static_cast<size_t>(trackIndex)) tracks_.resize(trackIndex + 1);
  return tracks_[trackIndex];
}

Ref<TrackEntry> SkeletonAnimation::SetAnimation(int trackIndex, const std::string& name, bool loop) {
  // Looked up before the track is touched, so an unknown name throws and leaves the current
  // animation playing.
  const SkeletonData::Animation& animation = Named(name);
  Ref<TrackEntry>& track = Track(trackIndex);
  // The track lets go of the old entry and of the queue that hangs from it. No completion is
  // reported for the entry cut off.
  track = New<TrackEntry>();
  track->trackIndex = trackIndex;
  track->animation = &animation;
  // `animation` is a bare pointer into the data, so the entry holds the data as well and stays
  // valid after SetData swaps it.
  track->data = skeletonData_;
  track->loop = loop;
  return track;
}

Ref<TrackEntry> SkeletonAnimation::AddAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
  const SkeletonData::Animation& animation = Named(name);
  Ref<TrackEntry>& track = Track(trackIndex);
  // With nothing to wait for, the entry goes straight on the track and its delay counts from the
  // next step.
  if (!track) {
    const Ref<TrackEntry> entry = SetAnimation(trackIndex, name, loop);
    entry->delay = delay;
    return entry;
  }
  // The queue is a chain through `next` that starts at the playing entry, so the new entry goes
  // behind the last one queued.
  TrackEntry* last = track.Get();
  while (last->next) last = last->next.Get();
  last->next = New<TrackEntry>();
  last->next->trackIndex = trackIndex;
  last->next->animation = &animation;
  last->next->data = skeletonData_;
  last->next->loop = loop;
  last->next->delay = delay;
  return last->next;
}

// Empties the slot without erasing it, so higher tracks keep their indices. The queue behind the
// entry leaves the track too, and an index out of range does nothing.
void SkeletonAnimation::ClearTrack(int trackIndex) {
  if (trackIndex >= 0 && static_cast<size_t>(trackIndex) < tracks_.size()) tracks_[trackIndex] = nullptr;
}

void SkeletonAnimation::ClearTracks() { tracks_.clear(); }

// Null means that the track is empty or was never used; unlike Track, this does not grow the list.
Ref<TrackEntry> SkeletonAnimation::GetCurrent(int trackIndex) const {
  if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return nullptr;
  return tracks_[trackIndex];
}

// Takes out the first equal handler only, so one that was added twice has to be removed twice. A
// handler that is not found is ignored.
void SkeletonAnimation::RemoveCompleteHandler(const CompleteHandler& handler) {
  const auto found = std::find(completeHandlers_.begin(), completeHandlers_.end(), handler);
  if (found != completeHandlers_.end()) completeHandlers_.erase(found);
}

void SkeletonAnimation::RemoveEventHandler(const CompleteHandler& handler) {
  const auto found = std::find(eventHandlers_.begin(), eventHandlers_.end(), handler);
  if (found != eventHandlers_.end()) eventHandlers_.erase(found);
}

void SkeletonAnimation::Tell(const std::vector<CompleteHandler>& handlers, int track, const std::string& name) {
  // A handler may add or remove handlers.
  const std::vector<CompleteHandler> copy = handlers;
  // A handler removed by an earlier one in this round is still called, and one that was just added
  // waits for the next round.
  for (const CompleteHandler& handler : copy)
    if (handler) LogFailures([&] { handler(track, name); });
}

void SkeletonAnimation::Complete(const TrackEntry& entry) {
  // The check spares building the name string when nobody listens.
  if (!completeHandlers_.empty()) Tell(completeHandlers_, entry.trackIndex, entry.AnimationName());
}

// Tells the events whose time lies after `from` and up to and including `to`. The open start and
// closed end keep an event on the border of two steps from being told twice. A step that stands
// still or runs backwards tells nothing.
void SkeletonAnimation::FireEvents(const TrackEntry& entry, float from, float to) {
  const float duration = entry.animation->duration;
  if (eventHandlers_.empty() || entry.animation->events.empty() || !(to > from)) return;
  // The laps that the step spans, a few at the most.
  const float firstLap = entry.loop && duration > 0 ? std::floor(from / duration) : 0;
  for (int lap = 0; lap < (entry.loop && duration > 0 ? 4 : 1); ++lap) {
    // Event times count from the start of a lap, so each lap shifts them by whole durations. With
    // duration 2 and a step from 3.5 to 4.5, the first lap is 1; an event at 0.25 gives 2.25,
    // which is too early, then 4.25 in the next lap, which is told.
    const float offset = (firstLap + static_cast<float>(lap)) * duration;
    if (offset > to) break;
    for (const auto& [time, name] : entry.animation->events) {
      const float at = offset + time;
      if (at > from && at <= to) Tell(eventHandlers_, entry.trackIndex, name);
    }
  }
}

void SkeletonAnimation::Advance(float scaledDelta, float unscaledDelta) {
  if (!skeletonData_) return;
  // The component's time scale applies to whichever clock is chosen. Pose multiplies an entry's
  // own time scale on top, so 2 here and 0.5 on an entry play at normal speed.
  Pose((useUnscaledTime ? unscaledDelta : scaledDelta) * timeScale);
}

// Works in three passes: reset each bone to its setup pose, let the tracks write over it, then
// build the matrices. A step of 0 just recomputes the pose.
void SkeletonAnimation::Pose(float deltaTime) {
  if (!skeletonData_) return;
  const std::vector<SkeletonData::Bone>& bones = skeletonData_->bones;
  if (pose_.size() != bones.size()) pose_.assign(bones.size(), {});
  for (size_t i = 0; i < bones.size(); ++i) {
    const SkeletonData::Bone& bone = bones[i];
    // Starting afresh each time brings a bone back to its setup pose once no track moves it. The
    // matrix values are placeholders until the last pass.
    pose_[i] = {bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY, 1, 0, 0, 1, 0, 0};
  }
  for (size_t t = 0; t < tracks_.size(); ++t) {
    // Holds its own reference, because a handler called below may clear or replace this track
    // while the entry is still in use.
    const Ref<TrackEntry> entry = tracks_[t];
    if (!entry || !entry->animation) continue;
    // A waiting entry writes nothing, so its bones keep what lower tracks or the setup pose gave
    // them. The delay runs on the component's time and ignores the entry's own time scale.
    if (entry->delay > 0) {
      entry->delay -= deltaTime;
      if (entry->delay > 0) continue;
      deltaTime = -entry->delay;
      entry->delay = 0;
    }
    const float duration = entry->animation->duration;
    const float before = entry->trackTime;
    entry->trackTime += deltaTime * entry->timeScale;
    // Events are told before the completion below, so a listener hears an animation's last event
    // before its end.
    FireEvents(*entry, before, entry->trackTime);
    float at = entry->trackTime;
    // Completion is a crossing, not a state. A loop of duration 2 that goes from 1.9 to 2.1 moves
    // from lap 0 to lap 1 and completes; a single play completes only in the step that first
    // reaches its duration, not while it holds there.
    const bool completed =
        duration > 0 && (entry->loop ? std::floor(before / duration) < std::floor(entry->trackTime / duration)
                                     : before < duration && entry->trackTime >= duration);
    // At time 5 with duration 2, a loop samples at 1, while a single play stays at 2 and so holds
    // its last pose.
    if (duration > 0) at = entry->loop ? std::fmod(entry->trackTime, duration) : std::min(at, duration);
    for (const SkeletonData::BoneTimeline& timeline : entry->animation->timelines) {
      // Values are built from the setup pose and assigned, not added to the lower track's result,
      // so the highest track with a curve for that part wins. A setup rotation of 30 and a curve
      // value of 15 give 45; a setup scale of 2 and a curve value of 1.5 give 3.
      auto& pose = pose_[timeline.bone];
      const SkeletonData::Bone& setup = bones[timeline.bone];
      // Rotation and translation are offsets from the setup pose, scale a factor of it.
      if (timeline.rotate) pose.rotation = setup.rotation + timeline.rotate->Evaluate(at);
      if (timeline.x) pose.x = setup.x + timeline.x->Evaluate(at);
      if (timeline.y) pose.y = setup.y + timeline.y->Evaluate(at);
      if (timeline.scaleX) pose.scaleX = setup.scaleX * timeline.scaleX->Evaluate(at);
      if (timeline.scaleY) pose.scaleY = setup.scaleY * timeline.scaleY->Evaluate(at);
    }
    if (completed) {
      // The handler may have cleared the tracks or set another animation, so the size and the
      // entry are checked again before the queue moves on. The next entry first moves in the
      // following step.
      Complete(*entry);
      // A queued entry takes over at the end, or at the end of a lap.
      if (t < tracks_.size() && tracks_[t] == entry && entry->next) tracks_[t] = entry->next;
    }
  }
  // Goes up by index, which puts each parent before its children, so the parent's matrix read
  // below is already this step's.
  for (size_t i = 0; i < bones.size(); ++i) {
    auto& pose = pose_[i];
    const float r = pose.rotation * kDegrees, cs = std::cos(r), sn = std::sin(r);
    // The local matrix is the rotation times the scale. At 90 degrees and scale 1 it is [0 -1; 1
    // 0], which puts a child at x = 1 one unit above its parent.
    const float la = cs * pose.scaleX, lb = -sn * pose.scaleY, lc = sn * pose.scaleX, ld = cs * pose.scaleY;
    if (bones[i].parent < 0) {
      // A root has no parent to combine with, so its local values are already in the object's
      // space.
      pose.a = la, pose.b = lb, pose.c = lc, pose.d = ld, pose.worldX = pose.x, pose.worldY = pose.y;
      continue;
    }
    const auto& parent = pose_[bones[i].parent];
    pose.a = parent.a * la + parent.b * lc;
    pose.b = parent.a * lb + parent.b * ld;
    pose.c = parent.c * la + parent.d * lc;
    pose.d = parent.c * lb + parent.d * ld;
    pose.worldX = parent.a * pose.x + parent.b * pose.y + parent.worldX;
    pose.worldY = parent.c * pose.x + parent.d * pose.y + parent.worldY;
  }
}

// Reads the pose of the last step without recomputing it. Throws for an unknown bone and when
// there is no data.
Vector2 SkeletonAnimation::BoneWorldPosition(const std::string& bone) const {
  const int i = skeletonData_ ? skeletonData_->FindBone(bone) : -1;
  if (i < 0 || static_cast<size_t>(i) >= pose_.size()) throw Error(fmt::format("no bone \"{}\"", bone));
  return {pose_[i].worldX, pose_[i].worldY};
}

float SkeletonAnimation::BoneWorldRotation(const std::string& bone) const {
  const int i = skeletonData_ ? skeletonData_->FindBone(bone) : -1;
  if (i < 0 || static_cast<size_t>(i) >= pose_.size()) throw Error(fmt::format("no bone \"{}\"", bone));
  // The first matrix column is where the bone's x axis points, so its angle includes the rotation
  // of all parents: a = 0 and c = 1 give 90. The result lies between -180 and 180 degrees.
  return std::atan2(pose_[i].c, pose_[i].a) / kDegrees;
}

Bounds SkeletonAnimation::GetBounds() {
  // The box starts as a point at the object's origin, so it always contains the origin, even with
  // no bones. It takes in the bones' origins, and the margin below gives it some size around them.
  Bounds box{{}, {}};
  for (const auto& pose : pose_) box.Encapsulate({pose.worldX, pose.worldY, 0});
  box.extents += Vector3{1, 1, 0.1f};
  return box.Transformed(GetTransform().LocalToWorld());
}

// Builds one quad for each slot that shows something, in slot order, and issues a draw call for
// each run of quads with the same texture. The vertices stay in the object's space, and the model
// matrix places them.
void SkeletonAnimation::Draw(DrawContext& context, int part) {
  if (!skeletonData_ || part != 0) return;
  vertices_.clear();
  indices_.clear();
  struct Batch {
    Texture* texture;
    uint32_t first, count;
  };
  Batch batches[64];
  int batchCount = 0;
  for (const SkeletonData::Slot& slot : skeletonData_->slots) {
    // The cast turns a negative bone index into a huge one, so a single comparison covers both
    // ends of the range.
    if (slot.attachment < 0 || static_cast<size_t>(slot.bone) >= pose_.size()) continue;
    const SkeletonData::Attachment& attachment = skeletonData_->attachments[slot.attachment];
    const auto& bone = pose_[slot.bone];
    const float r = attachment.rotation * kDegrees, cs = std::cos(r), sn = std::sin(r);
    const float hw = attachment.width / 2, hh = attachment.height / 2;
    Rect uv{0, 0, 1, 1};
    Texture* texture = nullptr;
    if (attachment.sprite && attachment.sprite->GetTexture()) {
      uv = attachment.sprite->Uv();
      texture = attachment.sprite->GetTexture().Get();
    }
    const Color32 tint = Color32::From(attachment.color);
    const auto base = static_cast<uint32_t>(vertices_.size());
    const float corners[4][4] = {{-hw, -hh, uv.x, uv.y},
                                 {-hw, hh, uv.x, uv.y + uv.height},
                                 {hw, hh, uv.x + uv.width, uv.y + uv.height},
                                 {hw, -hh, uv.x + uv.width, uv.y}};
    for (const auto& corner : corners) {
      // Each corner is turned and shifted by the attachment first, then by the bone's matrix. A
      // corner at (1, 0.5) under an attachment rotation of 90 degrees lands at (-0.5, 1) before
      // the bone is applied.
      const float lx = attachment.x + corner[0] * cs - corner[1] * sn;
      const float ly = attachment.y + corner[0] * sn + corner[1] * cs;
      const Vector3 at{bone.a * lx + bone.b * ly + bone.worldX, bone.c * lx + bone.d * ly + bone.worldY, 0};
      vertices_.push_back({at, tint, {corner[2], corner[3]}, {}});
    }
    // Only the latest batch is compared, since merging with an earlier one would change the
    // drawing order. Textures A, A, B, A give three batches of 12, 6 and 6 indices. After 64
    // batches the remaining slots are not drawn.
    if (batchCount == 0 || batches[batchCount - 1].texture != texture) {
      if (batchCount == 64) break;
      batches[batchCount++] = {texture, static_cast<uint32_t>(indices_.size()), 0};
    }
    // Two triangles share the diagonal from the first to the third corner; the second quad, with
    // base 4, gives 4, 5, 6 and 4, 6, 7.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batches[batchCount - 1].count += 6;
  }
  if (indices_.empty()) return;
  geometry_.SetVertices(vertices_);
  geometry_.SetIndices(indices_);
  DrawCall call;
  call.material = MaterialOf(0);
  call.model = GetTransform().LocalToWorld();
  for (int i = 0; i < batchCount; ++i) {
    call.texture = batches[i].texture;
    call.firstIndex = batches[i].first;
    call.indexCount = batches[i].count;
    context.Draw(geometry_, call);
  }
}

void SkeletonData::Reflect(Class<SkeletonData>& type) {
  type.Method("FindBone", &SkeletonData::FindBone).Property("animationNames", &SkeletonData::AnimationNames);
}

// Pose reads these fields at each step, so a script's change to a playing entry takes effect at
// the next one.
void TrackEntry::Reflect(Class<TrackEntry>& type) {
  type.Field("trackIndex", &TrackEntry::trackIndex)
      .Field("loop", &TrackEntry::loop)
      .Field("trackTime", &TrackEntry::trackTime)
      .Field("timeScale", &TrackEntry::timeScale)
      .Field("delay", &TrackEntry::delay)
      .Property("animationName", &TrackEntry::AnimationName);
}

// A method pointer carries no default arguments, so the Defaults here repeat those in the header
// for Initialize and AddAnimation. Change both places together.
void SkeletonAnimation::Reflect(Class<SkeletonAnimation>& type) {
  type.Property("skeletonData", &SkeletonAnimation::Data, &SkeletonAnimation::SetData)
      .Stored()
      .Field("timeScale", &SkeletonAnimation::timeScale)
      .Field("useUnscaledTime", &SkeletonAnimation::useUnscaledTime)
      .Field("startingAnimation", &SkeletonAnimation::startingAnimation)
      .Field("startingLoop", &SkeletonAnimation::startingLoop)
      .Method("Initialize", &SkeletonAnimation::Initialize)
      .Defaults({true})
      .Method("SetAnimation", &SkeletonAnimation::SetAnimation)
      .Method("AddAnimation", &SkeletonAnimation::AddAnimation)
      .Defaults({0.0f})
      .Method("ClearTrack", &SkeletonAnimation::ClearTrack)
      .Method("ClearTracks", &SkeletonAnimation::ClearTracks)
      .Method("GetCurrent", &SkeletonAnimation::GetCurrent)
      .Method("AddCompleteHandler", &SkeletonAnimation::AddCompleteHandler)
      .Method("RemoveCompleteHandler", &SkeletonAnimation::RemoveCompleteHandler)
      .Method("AddEventHandler", &SkeletonAnimation::AddEventHandler)
      .Method("RemoveEventHandler", &SkeletonAnimation::RemoveEventHandler)
      .Method("BoneWorldPosition", &SkeletonAnimation::BoneWorldPosition)
      .Method("BoneWorldRotation", &SkeletonAnimation::BoneWorldRotation);
}

}  // namespace engine
