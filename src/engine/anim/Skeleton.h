#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/base/Callback.h"
#include "engine/base/Value.h"
#include "engine/render/GeometryBuffer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// A 2D skeleton: bones in a tree, slots that show one attachment each on a bone, and animations that turn, move
/// and scale the bones. Loaded from ".skeleton.json" (see the content formats).
class SkeletonData final : public Asset {
 public:
  static void Reflect(Class<SkeletonData>& type);

  struct Bone {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  };
  /// A quad, of a sprite or of a plain colour, placed on its bone.
  struct Attachment {
    std::string name;
    float x = 0, y = 0, rotation = 0, width = 1, height = 1;
    Color color = Color::White();
    Ref<Sprite> sprite;
  };
  struct Slot {
    std::string name;
    int bone = 0;
    int attachment = -1;
  };
  /// Curves by bone; a missing one leaves that part of the bone in its setup pose.
  struct BoneTimeline {
    int bone = 0;
    Ref<AnimationCurve> rotate, x, y, scaleX, scaleY;
  };
  struct Animation {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> timelines;
    std::vector<std::pair<float, std::string>> events;
  };

  /// Throws on a malformed skeleton. `sprite` resolves an attachment's "image".
  static Ref<SkeletonData> FromJson(const Value& json, const Callback<Ref<Sprite>(const std::string&)>& sprite);

  int FindBone(std::string_view name) const;
  const Animation* FindAnimation(std::string_view name) const;
  std::vector<std::string> AnimationNames() const;

  std::vector<Bone> bones;
  std::vector<Slot> slots;
  std::vector<Attachment> attachments;
  std::vector<Animation> animations;
};

/// An animation playing on a track of a SkeletonAnimation.
class TrackEntry final : public Object {
 public:
  static void Reflect(Class<TrackEntry>& type);

  std::string AnimationName() const { return animation ? animation->name : std::string(); }

  int trackIndex = 0;
  const SkeletonData::Animation* animation = nullptr;
  bool loop = false;
  float trackTime = 0;
  float timeScale = 1;
  /// Seconds to wait, for a queued entry, after the one before it completes.
  float delay = 0;
  Ref<TrackEntry> next;
  /// Keeps the animation alive for as long as the entry.
  Ref<SkeletonData> data;
};

/// Plays a SkeletonData's animations on tracks and draws the posed skeleton in its object's x-y plane. Tracks are
/// applied in order, so a higher track overrides the bones that its animation moves. Each time an entry reaches its
/// end the completion handlers hear its track and animation; a looping entry completes at every lap.
class SkeletonAnimation final : public Renderer {
 public:
  static void Reflect(Class<SkeletonAnimation>& type);

  using CompleteHandler = Action<int, const std::string&>;

  Ref<SkeletonData> Data() const { return skeletonData_; }
  /// Swaps the data and starts over in the setup pose.
  void SetData(Ref<SkeletonData> data);
  /// Back to the setup pose with no tracks; drops the completion handlers too.
  void Initialize(bool overwrite = true);

  /// Throws for an unknown name.
  Ref<TrackEntry> SetAnimation(int trackIndex, const std::string& name, bool loop);
  /// Plays after the track's last entry completes, or at once on an empty track.
  Ref<TrackEntry> AddAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
  void ClearTrack(int trackIndex);
  void ClearTracks();
  Ref<TrackEntry> GetCurrent(int trackIndex) const;

  void AddCompleteHandler(const CompleteHandler& handler) { completeHandlers_.push_back(handler); }
  void RemoveCompleteHandler(const CompleteHandler& handler);
  /// Hears the events of the animations as they pass, with their track and name; Initialize drops these too.
  void AddEventHandler(const CompleteHandler& handler) { eventHandlers_.push_back(handler); }
  void RemoveEventHandler(const CompleteHandler& handler);

  /// Where a bone is, in the object's space, after the last update.
  Vector2 BoneWorldPosition(const std::string& bone) const;
  float BoneWorldRotation(const std::string& bone) const;

  void Advance(float scaledDelta, float unscaledDelta);
  Bounds GetBounds() override;

  float timeScale = 1;
  bool useUnscaledTime = false;
  /// Played on a fresh start, when set.
  std::string startingAnimation;
  bool startingLoop = true;

 private:
  struct Pose {
    float x, y, rotation, scaleX, scaleY;
    // The world affine: [a b; c d] and the translation.
    float a, b, c, d, worldX, worldY;
  };

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Draw(DrawContext& context, int part) override;
  std::string_view DefaultShader() const override { return "Sprites/Default"; }
  const SkeletonData::Animation& Named(const std::string& name) const;
  Ref<TrackEntry>& Track(int trackIndex);
  void Pose(float deltaTime);
  void Complete(const TrackEntry& entry);
  void FireEvents(const TrackEntry& entry, float from, float to);
  void Tell(const std::vector<CompleteHandler>& handlers, int track, const std::string& name);

  Ref<SkeletonData> skeletonData_;
  std::vector<Ref<TrackEntry>> tracks_;
  std::vector<struct Pose> pose_;
  std::vector<CompleteHandler> completeHandlers_;
  std::vector<CompleteHandler> eventHandlers_;
  std::vector<DrawVertex> vertices_;
  std::vector<uint32_t> indices_;
  GeometryBuffer geometry_;
  int systemSlot_ = -1;
  friend class PlayerList<SkeletonAnimation>;
};

}  // namespace engine
