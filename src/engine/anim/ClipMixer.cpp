/*
 * Blends the curves of weighted clips and writes the result to transforms and component fields
 * below a root. After Bind, each frame runs Begin, then Add for each clip, then Apply. A clip's
 * layout maps each of its curves to a channel, which sums values and weights for one axis or
 * field, and transform channels point on to a target that gathers the axes of one transform.
 * Layouts, channels and targets refer to one another by index, so entries are appended and the
 * lists of channels and targets are emptied together.
 */
#include "engine/anim/ClipMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Text.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Registry.h"

namespace engine {
namespace {

/// The part of a vector or colour that a suffix names, or -1.
int AxisOf(std::string_view suffix) {
  // Both spellings share the four axes through the remainder: "b" stands at 6, and 6 % 4 is 2, the
  // same as "z".
  static constexpr std::string_view kNames[] = {"x", "y", "z", "w", "r", "g", "b", "a"};
  for (int i = 0; i < 8; ++i)
    if (suffix == kNames[i]) return i % 4;
  return -1;
}

}  // namespace

// All three lists go at once, since the layouts hold channel indexes and the channels hold target
// indexes.
void ClipMixer::Bind(SceneObject& root) {
  root_ = root;
  targets_.clear();
  channels_.clear();
  layouts_.clear();
}

int ClipMixer::TargetOf(Transform& transform) {
  for (size_t i = 0; i < targets_.size(); ++i)
    if (targets_[i].transform.Get() == &transform) return static_cast<int>(i);
  // The pose is captured when a curve first reaches this transform. Setters take whole vectors, so
  // a clip that drives just the x position writes y and z from this snapshot, over whatever they
  // have been set to since.
  Target target;
  target.transform = transform;
  target.position = transform.LocalPosition();
  target.euler = transform.LocalEulerAngles();
  target.scale = transform.LocalScale();
  target.rotation = transform.LocalRotation();
  targets_.push_back(target);
  return static_cast<int>(targets_.size()) - 1;
}

// Returns -1 for a curve that cannot be resolved. LayoutOf keeps that answer, so a child or
// component added later is not found until the clip's version changes or the mixer is bound again.
int ClipMixer::ChannelOf(const ClipCurve& curve) {
  Handle<Transform> node =
      curve.path.empty() ? Handle<Transform>(root_->GetTransform()) : root_->GetTransform().Find(curve.path);
  if (!node) return -1;
  // "localPosition.x" splits into "localPosition" and axis 0. Without a dot the base is the whole
  // name and the axis is -1.
  const size_t dot = curve.property.rfind('.');
  const std::string_view base = std::string_view(curve.property).substr(0, dot);
  const int axis = dot == std::string::npos ? -1 : AxisOf(std::string_view(curve.property).substr(dot + 1));
  Channel channel;
  channel.target = TargetOf(*node);
  const bool onTransform = curve.type.empty() || curve.type == "engine.Transform" || curve.type == "Transform";
  if (onTransform) {
    static constexpr std::pair<std::string_view, Kind> kProperties[] = {{"localPosition", Kind::Position},
                                                                        {"localEulerAngles", Kind::Euler},
                                                                        {"localScale", Kind::Scale},
                                                                        {"localRotation", Kind::Rotation}};
    const auto found = std::find_if(std::begin(kProperties), std::end(kProperties),
                                    [&](const auto& entry) { return entry.first == base; });
    // Transform properties need an axis, and the fourth one exists for the quaternion alone; on a
    // three-part vector it would index past the end.
    if (found == std::end(kProperties) || axis < 0 || (axis == 3 && found->second != Kind::Rotation)) return -1;
    channel.kind = found->second;
    channel.axis = axis;
  } else {
    const ClassInfo* type = Registry::FindLoosely(curve.type);
    if (!type) return -1;
    const Handle<Component> component = node->GetSceneObject().FindComponent(*type);
    if (!component) return -1;
    // A suffix that names no axis is kept as part of the field's name.
    const std::string_view fieldName = axis >= 0 ? base : std::string_view(curve.property);
    const FieldInfo* field = type->FindField(fieldName);
    if (!field || !field->CanWrite()) return -1;
    const Type* kind = field->type;
    const bool scalar = kind == &TypeOf<float>() || kind == &TypeOf<int>() || kind == &TypeOf<bool>();
    const bool parts = kind == &TypeOf<Vector2>() || kind == &TypeOf<Vector3>() || kind == &TypeOf<Vector4>() ||
                       kind == &TypeOf<Color>();
    // Scalars take no axis and vectors or colours need one. WriteField relies on this when it
    // picks its buffer by type.
    if (!(scalar && axis < 0) && !(parts && axis >= 0)) return -1;
    channel.kind = Kind::Field;
    channel.axis = axis < 0 ? 0 : axis;
    channel.component = component;
    channel.field = field;
  }
  // Curves that drive the same thing must share a channel, even from different clips, or their
  // values would overwrite each other instead of blending.
  for (size_t i = 0; i < channels_.size(); ++i) {
    const Channel& other = channels_[i];
    if (other.target == channel.target && other.kind == channel.kind && other.axis == channel.axis &&
        other.field == channel.field && other.component == channel.component)
      return static_cast<int>(i);
  }
  channels_.push_back(channel);
  return static_cast<int>(channels_.size()) - 1;
}

ClipMixer::Layout& ClipMixer::LayoutOf(const AnimationClip& clip) {
  for (Layout& layout : layouts_) {
    if (layout.clip == &clip && layout.alive) {
      // The version tells whether the curves have changed since they were resolved. Until it does,
      // the lookups by path and name are skipped.
      if (layout.version == clip.Version()) return layout;
      layout.channels.clear();
      for (const ClipCurve& curve : clip.Curves()) layout.channels.push_back(ChannelOf(curve));
      layout.version = clip.Version();
      return layout;
    }
  }
  // A destroyed clip's address may come again, so its layout is dropped.
  std::erase_if(layouts_, [](const Layout& layout) { return !layout.alive; });
  // The returned reference holds until a later call adds or drops a layout.
  Layout& layout = layouts_.emplace_back();
  layout.clip = &clip;
  layout.alive = Handle<Object>(const_cast<AnimationClip*>(&clip));
  layout.version = clip.Version();
  for (const ClipCurve& curve : clip.Curves()) layout.channels.push_back(ChannelOf(curve));
  return layout;
}

void ClipMixer::Begin() {
  // The channels themselves stay, and a weight of 0 makes Apply pass over those that no clip
  // drives in this frame.
  for (Channel& channel : channels_) channel.value = channel.weight = 0;
}

void ClipMixer::Add(const AnimationClip& clip, float time, float weight) {
  if (!root_ || weight <= 0) return;
  const Layout& layout = LayoutOf(clip);
  const std::vector<ClipCurve>& curves = clip.Curves();
  for (size_t i = 0; i < layout.channels.size(); ++i) {
    // Unresolved curves keep their place in the layout, so that index i means the same curve in
    // both lists.
    if (layout.channels[i] < 0) continue;
    Channel& channel = channels_[layout.channels[i]];
    channel.value += curves[i].curve->Evaluate(time) * weight;
    channel.weight += weight;
  }
}

void ClipMixer::WriteField(Channel& channel, float value) const {
  Component* component = channel.component.Get();
  if (!component) return;
  void* self = static_cast<Object*>(component);
  const Type* kind = channel.field->type;
  if (kind == &TypeOf<float>()) {
    channel.field->Write(self, &value);
  } else if (kind == &TypeOf<int>()) {
    // Rounded to the nearest, with halves away from zero: a blend of 2.5 writes 3.
    int whole = static_cast<int>(std::lround(value));
    channel.field->Write(self, &whole);
  } else if (kind == &TypeOf<bool>()) {
    bool on = value > 0.5f;
    channel.field->Write(self, &on);
  } else {
    // Room for the largest kind, four floats. The field is read first because one axis is replaced
    // and the others have to be written back unchanged.
    alignas(16) float parts[4] = {};
    channel.field->Read(self, parts);
    parts[channel.axis] = value;
    channel.field->Write(self, parts);
  }
}

void ClipMixer::Apply() {
  if (!root_) return;
  // The flags alone are reset; the vectors keep what was last written into them.
  for (Target& target : targets_) target.hasPosition = target.hasEuler = target.hasScale = target.hasRotation = false;
  // Each target holds its rest pose, over which the driven parts are written.
  for (Channel& channel : channels_) {
    if (channel.weight <= 0) continue;
    // Dividing by the summed weight gives 17.5 for 10 at weight 0.25 and 20 at 0.75. A channel
    // driven by a single clip gets that clip's full value however small its weight, so it does not
    // fade towards the rest pose.
    const float value = channel.value / channel.weight;
    if (channel.kind == Kind::Field) {
      WriteField(channel, value);
      continue;
    }
    Target& target = targets_[channel.target];
    switch (channel.kind) {
      case Kind::Position:
        target.hasPosition = true;
        (&target.position.x)[channel.axis] = value;
        break;
      case Kind::Euler:
        target.hasEuler = true;
        (&target.euler.x)[channel.axis] = value;
        break;
      case Kind::Scale:
        target.hasScale = true;
        (&target.scale.x)[channel.axis] = value;
        break;
      case Kind::Rotation:
        target.hasRotation = true;
        (&target.rotation.x)[channel.axis] = value;
        break;
      case Kind::Field:
        break;
    }
  }
  for (Target& target : targets_) {
    Transform* transform = target.transform.Get();
    // The transform may have been destroyed since it was bound; its entry stays, as the channels
    // count on the indexes.
    if (!transform) continue;
    if (target.hasPosition) transform->SetLocalPosition(target.position);
    // Rotation is written once per transform, and quaternion curves take precedence over Euler
    // ones.
    if (target.hasRotation) {
      const Quaternion& q = target.rotation;
      // Blending the four parts separately shortens the quaternion: halfway between (0, 0, 0, 1)
      // and (0, 0, 1, 0) its length is about 0.71. It is scaled back to 1, and at length 0 the old
      // rotation stays.
      const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
      if (length > 0) transform->SetLocalRotation({q.x / length, q.y / length, q.z / length, q.w / length});
    } else if (target.hasEuler) {
      transform->SetLocalEulerAngles(target.euler);
    }
    if (target.hasScale) transform->SetLocalScale(target.scale);
  }
}

}  // namespace engine
