#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

class Animation;
class Animator;
class ParticleSystem;
class SkeletonAnimation;
class PlayableDirector;
class Tween;
class WindZone;

/// The enabled players of one kind, each knowing its place. Removal during a walk leaves a gap that the walk skips
/// and that is closed afterwards, so nothing is visited twice or missed.
template <class T>
class PlayerList {
 public:
  void Join(T& player) {
    player.systemSlot_ = static_cast<int>(players_.size());
    players_.push_back(&player);
  }
  void Leave(T& player) {
    const int slot = player.systemSlot_;
    if (slot < 0) return;
    player.systemSlot_ = -1;
    if (walking_) {
      players_[slot] = nullptr;
      gaps_ = true;
      return;
    }
    players_[slot] = players_.back();
    if (players_[slot]) players_[slot]->systemSlot_ = slot;
    players_.pop_back();
  }
  template <class F>
  void Walk(F step) {
    walking_ = true;
    for (size_t i = 0; i < players_.size(); ++i)
      if (T* player = players_[i]) step(*player);
    walking_ = false;
    if (!gaps_) return;
    gaps_ = false;
    std::erase(players_, nullptr);
    for (size_t i = 0; i < players_.size(); ++i) players_[i]->systemSlot_ = static_cast<int>(i);
  }
  size_t Count() const { return players_.size(); }
  /// For a walk that calls nothing that could change the list.
  const std::vector<T*>& InPlace() const { return players_; }

 private:
  std::vector<T*> players_;
  bool walking_ = false;
  bool gaps_ = false;
};

/// Advances every enabled player once a frame, after the scripts' updates.
class AnimationSystem {
 public:
  static AnimationSystem& Get();
  void Step();

  PlayerList<Animation> animations;
  PlayerList<Animator> animators;
  PlayerList<ParticleSystem> particles;
  PlayerList<SkeletonAnimation> skeletons;
  PlayerList<PlayableDirector> directors;
  PlayerList<WindZone> winds;
  /// Running simple tweens; each leaves once it ends.
  std::vector<Ref<Tween>> tweens;
};

}  // namespace engine
